/*
 * Runs the player's emoji as a chain of timed routines. A bot leaving the trigger zone sets Check
 * and starts SetIcon, which waits, compares z positions and may call a mood method; ShowIcon then
 * picks a face and starts SetOff, which hides it and finally clears Check. Check is the gate that
 * keeps further exits out meanwhile, and index tells SetOff which face to hide. Player and Bots
 * must be filled before the first bot leaves the zone.
 */
#include "game/race/Emojj.h"

#include "engine/app/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Const.h"
#include "game/race/Billboard.h"
#include "game/race/FollowTarget.h"

namespace sb {

Emojj* Emojj::Ins = nullptr;

namespace {

constexpr float kGapCheckDelay = 1.0f;
constexpr float kClearLead = 3.0f;
constexpr float kIconTime = 2.0f;
constexpr float kQuietTime = 3.0f;
// The depth of 6 gives the 3 units before and behind. In height the box is centred at 20 / 2 - 2 =
// 8, so it reaches from 2 below the root to 18 above it.
const glm::vec3 kZoneSize{40.0f, 20.0f, 6.0f};

const char* const kHappySprites[] = {"emoji/grin",      "emoji/laugh", "emoji/cool",
                                     "emoji/star_eyes", "emoji/wink",  "emoji/party"};
const char* const kSadSprites[] = {"emoji/cry",   "emoji/frown", "emoji/angry",
                                   "emoji/sweat", "emoji/dizzy", "emoji/sob"};
// Has to match the length of both sprite arrays, as it is the modulus that keeps their index in
// range: icon 7 reuses sprite 1.
constexpr int kSpriteCount = 6;

void SetShown(const eng::Handle<eng::GameObject>& h, bool shown) {
    if (eng::GameObject* go = h.get()) go->SetActive(shown);
}

void HideAt(const std::vector<eng::Handle<eng::GameObject>>& icons, int i) {
    if (i >= 0 && i < static_cast<int>(icons.size())) SetShown(icons[static_cast<size_t>(i)], false);
}

}  // namespace

Emojj& Emojj::Create(eng::Scene& scene, int iconsPerMood) {
    eng::GameObject& root = scene.CreateObject("Emojj");
    root.AddComponent<FollowTarget>();
    // The zone spans every lane and 3 units before and behind the player: a bot leaves it by pulling
    // ahead or dropping behind (or by flying off).
    root.AddComponent<eng::BoxCollider>(kZoneSize, glm::vec3(0.0f, kZoneSize.y / 2 - 2.0f, 0.0f), true);
    auto& e = root.AddComponent<Emojj>();
    eng::GameObject& frame = scene.CreateObject("EmojiFrame", &root.transform());
    frame.transform().setLocalPosition({0.0f, 5.0f, 0.0f});
    frame.AddComponent<Billboard>("emoji/bubble", glm::vec4(1.0f), 2.4f);
    frame.SetActive(false);
    e.icon = &frame;
    for (int i = 0; i < iconsPerMood; ++i) {
        for (bool happy : {true, false}) {
            const char* sprite = happy ? kHappySprites[i % kSpriteCount] : kSadSprites[i % kSpriteCount];
            eng::GameObject& go = scene.CreateObject(
                std::string(happy ? "EmojiHappy " : "EmojiSad ") + std::to_string(i), &root.transform());
            // Just in front of the frame, so the face sits inside the bubble.
            go.transform().setLocalPosition({0.0f, 5.0f, -0.05f});
            go.AddComponent<Billboard>(
                sprite, happy ? glm::vec4(1.0f, 0.9f, 0.3f, 1.0f) : glm::vec4(0.55f, 0.7f, 1.0f, 1.0f), 1.8f);
            go.SetActive(false);
            (happy ? e.Icons1 : e.Icons2).emplace_back(&go);
        }
    }
    return e;
}

void Emojj::Awake() {
    Ins = this;
    // Equal lengths matter because ResetIcon walks both lists by the indices of Icons1. Two empty
    // lists pass here; ShowIcon reports those.
    if (Icons1.size() != Icons2.size())
        eng::Log::Error("Emojj: Icons1 has " + std::to_string(Icons1.size()) + " icons and Icons2 has " +
                        std::to_string(Icons2.size()) + "; they must have the same length");
}

void Emojj::Start() { Check = false; }

void Emojj::OnDestroy() {
    if (Ins == this) Ins = nullptr;
}

void Emojj::OnTriggerExit(eng::GameObject& other) {
    if (!other.CompareTag(BotTag) || Check) return;
    const std::string& name = other.name();
    // The last character alone gives the number: '2' - '0' is 2, which selects Bots[1]. A letter
    // lands outside 1 to 3 and is rejected below, as is the -1 of an empty name.
    int bot = name.empty() ? -1 : name.back() - '0';
    if (bot < 1 || bot > 3 || bot > static_cast<int>(Bots.size()) || !Bots[static_cast<size_t>(bot - 1)]) {
        eng::Log::Error("Emojj: bot object \"" + name + "\" does not end in a bot number of Bots (1 to " +
                        std::to_string(Bots.size() < 3 ? Bots.size() : 3) + ")");
        return;
    }
    // Set before the routine starts, so a second bot leaving during the one second wait cannot
    // open another episode.
    Check = true;
    StartRoutine(SetIcon(bot));
}

eng::Routine Emojj::SetIcon(int bot) {
    co_await eng::WaitForSeconds(kGapCheckDelay);
    // The objects are looked up after the wait, not before it, so one that vanished in that second
    // is noticed here.
    eng::GameObject* player = Player.get();
    eng::GameObject* b =
        bot >= 1 && bot <= static_cast<int>(Bots.size()) ? Bots[static_cast<size_t>(bot - 1)].get() : nullptr;
    if (!player || !b) {
        eng::Log::Error("Emojj: Player or bot " + std::to_string(bot) + " is missing");
        co_return;
    }
    float pz = player->transform().position().z;
    float bz = b->transform().position().z;
    // Both comparisons are strict. With the player at z 50, a bot at 46 gives 50 > 49 and a happy
    // face, one at 54 gives 50 < 51 and a sad one, and one at 47 or 53 gives neither.
    if (pz > bz + kClearLead)
        HappyIcons();
    else if (pz < bz - kClearLead)
        SadIcons();
    // Otherwise nothing shows and the episode stays open until the next icon's SetOff closes it.
}

void Emojj::HappyIcons() { ShowIcon(Icons1, "Icons1"); }

void Emojj::SadIcons() { ShowIcon(Icons2, "Icons2"); }

void Emojj::ShowIcon(const std::vector<eng::Handle<eng::GameObject>>& icons, const char* field) {
    // Clears the faces of both moods first, so a face still on show cannot overlap the new one.
    ResetIcon();
    if (icons.empty()) {
        eng::Log::Error(std::string("Emojj: ") + field + " is empty");
        return;
    }
    SetShown(icon, true);
    // The result is used as a subscript without another check, so it must stay below the list
    // size; the empty list has already returned.
    index = Const::RandomInt2(0, static_cast<int>(icons.size()));
    SetShown(icons[static_cast<size_t>(index)], true);
    StartRoutine(SetOff());
}

eng::Routine Emojj::SetOff() {
    co_await eng::WaitForSeconds(kIconTime);
    // index does not say which mood was shown, so that entry is hidden in both lists; HideAt skips
    // a list too short to have it.
    HideAt(Icons1, index);
    HideAt(Icons2, index);
    SetShown(icon, false);
    // Check stays set through this pause, so a new episode can begin 5 s after the icon appeared
    // at the earliest.
    co_await eng::WaitForSeconds(kQuietTime);
    Check = false;
}

void Emojj::ResetIcon() {
    for (size_t k = 0; k < Icons1.size(); ++k) {
        SetShown(Icons1[k], false);
        if (k < Icons2.size()) SetShown(Icons2[k], false);
    }
}

}  // namespace sb
