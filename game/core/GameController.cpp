/*
 * Runs one race scene from loading to the result. Awake builds the level's content and collects
 * failures, and Start shows them, switches on the pooled level and resets the race state. PlayGame
 * releases the racers. At the finish AudioFinish must run before SetFinish, because it stores the
 * place that SetFinish reads back to choose between the win and lose screens. NextLv and TryAgian
 * then load the next scene, and the saved level counters carry progress across that load.
 */
#include "game/core/GameController.h"

#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/AudioManager.h"
#include "game/bots/BotController.h"
#include "game/core/Const.h"
#include "game/core/PathManagerInLevel.h"
#include "game/core/PoolLevel.h"
#include "game/core/Pref.h"
#include "game/player/MoveController.h"
#include "game/race/EffectsManager.h"
#include "game/race/Emojj.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/ManagerAds.h"
#include "game/services/RunInter.h"
#include "game/ui/CanvaManagers.h"
#include "game/ui/ContentErrorPanel.h"
#include "game/vehicles/InforPlayer.h"

namespace sb {

namespace {

void Show(const eng::Handle<eng::GameObject>& object) {
    if (eng::GameObject* o = object.get()) o->SetActive(true);
}

}  // namespace

GameController::~GameController() {
    // The check matters when another controller has already taken over ins: the old one going away
    // must not clear the new one's pointer.
    if (ins == this) ins = nullptr;
}

void GameController::OnDestroy() {
    if (ins == this) ins = nullptr;
}

// The returned template holds a copy of the path but only a reference to the engine's resources,
// so it must not be used after they are gone.
std::optional<eng::Resources::Template> GameController::LoadRess(const std::string& s) {
    eng::Resources& resources = engine().resources();
    if (!resources.Has(s)) {
        eng::Log::Error("GameController: no resource template \"" + s + "\"");
        return std::nullopt;
    }
    // Resources builds templates only through Instantiate, so the loaded template forwards to it.
    return [&resources, s](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
        eng::GameObject* root = resources.Instantiate(s, scene, parent);
        // A null result becomes an exception, so Instantiate handles this and errors thrown during
        // the build in one place.
        if (!root) throw std::runtime_error(resources.lastError());
        return *root;
    };
}

// Failures are recorded and not passed on, so Awake still tries the remaining content and Start
// can report all the reasons together.
void GameController::Instantiate(const std::string& path) {
    std::optional<eng::Resources::Template> t = LoadRess(path);
    if (!t) {
        contentErrors_.push_back("no content \"" + path + "\"");
        return;
    }
    try {
        (*t)(scene(), nullptr);
    } catch (const std::exception& e) {
        eng::Log::Error("GameController: \"" + path + "\" could not be built: " + e.what());
        contentErrors_.push_back(e.what());
    }
}

void GameController::Awake() {
    // Set before any content is built, so objects created below can already find the controller.
    ins = this;
    RegisterOperation("PlayGame", [this] { PlayGame(); });
    RegisterOperation("NextLv", [this] { NextLv(); });
    Instantiate("Nui");
    Instantiate("Waypoint_Manager");
    Instantiate("Level/Level " + std::to_string(Pref::GetLevel()));
}

void GameController::Start() {
    // Broken content stops here with its reason on screen; the race is not started on half a level.
    if (InforPlayer::Instance && !InforPlayer::Instance->Error().empty())
        contentErrors_.push_back(InforPlayer::Instance->Error());
    if (!contentErrors_.empty()) {
        std::string text;
        for (const std::string& e : contentErrors_) text += (text.empty() ? "" : "\n\n") + e;
        ContentErrorPanel::Show(scene(), text);
    }
    PoolLevel* pool = PoolLevel::Instance;
    // Levels count from 1 and pool entries from 0, so level 1 uses entry 0. A level outside the
    // pool or an empty entry is logged below.
    const int slot = Pref::GetLevel() - 1;
    if (pool && slot >= 0 && slot < static_cast<int>(pool->levels.size()) &&
        pool->levels[static_cast<size_t>(slot)]) {
        pool->levels[static_cast<size_t>(slot)]->gameObject().SetActive(true);
    } else {
        eng::Log::Error("GameController: the level pool has no entry for template level " +
                        std::to_string(Pref::GetLevel()));
    }

    if (AppOpenAdManager* open = AppOpenAdManager::ins) {
        // The flag lives on the ad manager, not here, so a new controller does not ask for the ad
        // again while it stays set.
        if (open->showAppOpen == 0) {
            open->ShowAppOpenAds();
            open->showAppOpen = 1;
        }
    } else {
        eng::Log::Error("GameController: no AppOpenAdManager");
    }
    if (ManagerAds* ads = ManagerAds::ins) {
        ads->ShowBanner();
    } else {
        eng::Log::Error("GameController: no ManagerAds");
    }

    AudioManager* audio = AudioManager::instance;
    if (audio) {
        audio->SetMussic(Pref::GetMussic() == 1);
        audio->SetSfx(Pref::GetSfx() == 1);
    } else {
        eng::Log::Error("GameController: no AudioManager");
    }
    Pref::Reset();
    isWin = false;
    doladWin = 0;
    indexWin = 0;
    if (audio) audio->Mussic(audio->Home, 1);
    // AudioFinish takes this count as the player's place, so a value left from the last race would
    // give a wrong result.
    Pref::SetCountWin(0);
}

void GameController::PlayGame() {
    // Set before the racers are released, so code they run at once already sees RaceRunning() as
    // true.
    raceRunning_ = true;
    if (AudioManager* audio = AudioManager::instance) audio->Sfx(audio->Step, 1);
    // The member has the same name as its class and hides it here, so the type has to be written
    // with ::sb::.
    if (::sb::BotController* b = BotController.get()) b->PlayBot();
    if (::sb::MoveController* m = MoveController.get()) m->Continute();
}

void GameController::AudioFinish() {
    raceRunning_ = false;
    // The count starts at 0 and a win is 1, so the player must have been counted before this call.
    const int place = Pref::GetCountWin();
    Pref::SetWin(place, 0);
    AudioManager* audio = AudioManager::instance;
    eng::AudioSource* source = au.get();
    // The setting silences only the sounds; the happy or sad icons appear either way.
    const bool sfx = Pref::GetSfx() == 1;
    if (place == 1) {
        if (sfx && audio && source) {
            source->PlayOneShot(audio->audioWin, 1);
            source->PlayOneShot(audio->Cheer, 1);
        }
        if (Emojj* e = Emojj::Ins) e->HappyIcons();
    } else {
        if (sfx && audio && source) source->PlayOneShot(audio->audioLose, 1);
        if (Emojj* e = Emojj::Ins) e->SadIcons();
    }
}

void GameController::SetFinish() {
    const int place = Pref::GetWin(0);
    const int level = Pref::GetCurrentLevel();
    if (AudioManager* audio = AudioManager::instance) audio->SetOffMussic();
    // Level 4 gives 600 and level 12 gives 800. Reward and place are set before SetGameWin, which
    // hands both to the result screen.
    doladWin = RewardOf(level);
    indexWin = place;
    std::string event;
    if (place == 1) {
        SetGameWin();
        isWin = true;
        event = Const::WIN_LEVEL_;
    } else {
        SetGameOver();
        event = Const::LOSE_LEVEL_;
    }
    AnalyticsEvents::LogLevelEvent(event + std::to_string(Pref::GetCurrentLevel()));
}

void GameController::SetGameWin() {
    // The camera sequence and the result screen run as separate routines, so neither waits for the
    // other to end.
    StartRoutine(FinishCamera());
    if (::sb::CanvaManagers* c = CanvaManagers.get()) StartRoutine(c->SetLuckyUi(doladWin, indexWin));
}

void GameController::SetGameOver() {
    if (::sb::CanvaManagers* c = CanvaManagers.get()) c->GameOver();
}

// The waits add up: camera3 appears after 1 second, camera2 after 2.5, and the effect and its
// sound after 4.5. Cameras and managers are looked up after each wait, so one that is gone by then
// is skipped.
eng::Routine GameController::FinishCamera() {
    co_await eng::WaitForSeconds(1.0f);
    Show(camera3);
    co_await eng::WaitForSeconds(1.5f);
    Show(camera2);
    co_await eng::WaitForSeconds(2.0f);
    if (EffectsManager* effects = EffectsManager::instance) effects->CreateEffWin();
    if (AudioManager* audio = AudioManager::instance) audio->Sfx(audio->PhaoGiay, 1);
}

void GameController::NextLv() {
    // Display levels 1 to 3 move straight on to the next race. From 4 on this leaves for the
    // mini-game without changing either counter.
    if (Pref::GetCurrentLevel() >= kFirstMiniGameLevel) {
        engine().scenes().LoadScene(Const::MiniGame);
        return;
    }
    if (RunInter* pacing = RunInter::ins) pacing->RunInterIn();
    {
        // Both counters or neither: a kill between them would leave the template one level ahead for good.
        Pref::Transaction together;
        Pref::SetLevel(Pref::GetLevel() + 1);
        Pref::SetCurrentLevel(Pref::GetCurrentLevel() + 1);
    }
    // The counters are raised before this load, since the new scene's Awake picks its content by
    // the saved level.
    engine().scenes().LoadScene(Const::Playing);
}

// Leaves the level counters alone, so the reloaded scene builds the same level again.
void GameController::TryAgian() { engine().scenes().LoadScene(Const::Playing); }

void GameController::SetScene() { engine().scenes().LoadScene(1); }

}  // namespace sb
