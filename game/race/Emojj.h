#pragma once
// Emojj: the emoji over the player. A bot leaving the zone around the player starts an episode: 1 s later
// a happy icon if the player is more than 3 ahead of that bot, a sad one if more than 3 behind; an icon
// shows for 2 s, then 3 s of quiet end the episode. The finish shows one too. The instance lives with the
// race scene.
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Scene;
}

namespace sb {

class Emojj : public eng::Component {
public:
    static Emojj* Ins;
    // Tag of the bots' objects; each such object's name ends in its bot number 1 to 3.
    inline static const std::string BotTag = "bot";

    bool Check = false;                                // an episode is under way; overtakes are ignored
    eng::Handle<eng::GameObject> icon;                 // the frame shown with any icon
    eng::Handle<eng::GameObject> Player;               // the player's racer
    std::vector<eng::Handle<eng::GameObject>> Bots;    // entry k - 1 is bot k
    std::vector<eng::Handle<eng::GameObject>> Icons1;  // happy icons
    std::vector<eng::Handle<eng::GameObject>> Icons2;  // sad icons, as many as Icons1
    int index = 0;                                     // the icon shown last

    // Builds "Emojj": a root with its trigger zone (a static box across all lanes, 6 long) and a
    // FollowTarget, and as hidden children the frame and iconsPerMood happy and as many sad icons 5 units
    // above it. The composer sets Player and Bots and points the FollowTarget at the player, so the zone
    // travels with the player without being part of its body.
    static Emojj& Create(eng::Scene& scene, int iconsPerMood = 4);

    // Shows a random happy (sad) icon for 2 s, replacing any icon at once. Also the finish emoji.
    void HappyIcons();
    void SadIcons();
    // Hides every icon (not the frame).
    void ResetIcon();
    // The 1 s gap check of an episode for bot number `bot` (1 to 3).
    eng::Routine SetIcon(int bot);
    // 2 s of icon, then 3 s until a new episode may start.
    eng::Routine SetOff();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // A bot leaving the zone starts an episode when none is under way.
    void OnTriggerExit(eng::GameObject& other) override;

private:
    void ShowIcon(const std::vector<eng::Handle<eng::GameObject>>& icons, const char* field);
};

}  // namespace sb
