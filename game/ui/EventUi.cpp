/*
 * Turns button presses and keys into the steps of a race. The start press spins the reels, runs
 * the count-down and schedules the game controller's PlayGame; a vehicle press then goes through
 * the label lookup to the move controller and starts a short cool-down. Work spread over time uses
 * routines, tweens and delayed calls by name, which rely on the operations registered in Awake.
 * Start must have read the levels and the track length before these steps make sense. The
 * result-screen handlers hand the reward to the screen switcher and then move the game controller
 * on.
 */
#include "game/ui/EventUi.h"

#include <SDL_keycode.h>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/bots/BotController.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"
#include "game/core/GameController.h"
#include "game/core/PathManagerInLevel.h"
#include "game/core/PoolLevel.h"
#include "game/core/Pref.h"
#include "game/player/MoveController.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FullScreenAd.h"
#include "game/services/ManagerAds.h"
#include "game/services/RunInter.h"
#include "game/ui/CanvaManagers.h"
#include "game/ui/ManagerRandomRotation.h"
#include "game/ui/WheelLucky.h"
#include "game/vehicles/InforPlayer.h"

namespace sb {

namespace {

// An empty handle is skipped, so a scene may leave out optional objects.
void Show(const eng::Handle<eng::GameObject>& h, bool shown) {
    if (eng::GameObject* o = h.get()) o->SetActive(shown);
}

void SetInteractableOf(const eng::Handle<eng::Button>& b, bool on) {
    if (eng::Button* button = b.get()) button->interactable = on;
}

// Takes a pointer to member, so the clip is read from the audio manager only once that is known to
// exist; callers can name a clip without checking.
void Play(AudioManager::Clip AudioManager::*clip) {
    if (AudioManager* audio = AudioManager::instance) audio->Sfx(audio->*clip, 1);
}

// Reels 0 and 1 take 2 s and 2.5 s, the third one 3 s.
constexpr float kReelTimes[3] = {2.0f, 2.5f, 3.0f};
constexpr float kReelGap = 0.2f;
constexpr float kRunDelay = 3.5f, kRunDelayLevel1Buttons = 3.7f;
// A count-down step lasts about 1 s (0.7 s growing, 0.3 s fading). Started at 3 s, it shows 3, 2,
// 1 and then "Start" at about 6 s, which has faded by 7 s, when the race begins. Changing a tween
// length means changing these times too.
constexpr float kCountDownAt = 3.0f, kRaceAt = 7.0f, kButtonsAt = 7.2f;

}  // namespace

// These names must match the strings given to Invoke, including "SetInteractable1" to
// "SetInteractable3", which UpgradeClick puts together from a number.
void EventUi::Awake() {
    RegisterOperation("StartGame", [this] { StartGame(); });
    RegisterOperation("RunTimesUp", [this] { RunTimesUp(); });
    RegisterOperation("SetAudioStart", [this] { SetAudioStart(); });
    RegisterOperation("SetInteractable", [this] { SetInteractable(); });
    RegisterOperation("SetInteractable1", [this] { SetInteractable1(); });
    RegisterOperation("SetInteractable2", [this] { SetInteractable2(); });
    RegisterOperation("SetInteractable3", [this] { SetInteractable3(); });
}

void EventUi::Start() {
    currentLevel = Pref::GetLevel();
    Level = Pref::GetCurrentLevel();
    index = 3;

    // Bots the scene left out of GameRun are the ones the bot controller starts.
    if (::sb::GameController* gc = GameController.get())
        if (BotController* bc = gc->BotController.get())
            for (size_t i = 1; i < GameRun.size() && i - 1 < bc->bots.size(); ++i)
                if (!GameRun[i])
                    if (Bots* bot = bc->bots[i - 1].get()) GameRun[i] = &bot->gameObject();

    // All four racers are later measured from the player's start, so this must be set before the
    // distance is worked out from it.
    if (eng::GameObject* player = GameRun[0].get()) PosStart = player->transform().position().z;
    const PoolLevel* pool = PoolLevel::Instance;
    // Template levels count from 1 and the pool from 0, so level 1 uses slot 0. A level outside
    // the pool gives a null path and leaves the distance at 0, which updateSlider takes as a sign
    // to skip the bars.
    const int slot = currentLevel - 1;
    const PathManagerInLevel* paths = pool && slot >= 0 && slot < static_cast<int>(pool->levels.size())
                                          ? pool->levels[static_cast<size_t>(slot)]
                                          : nullptr;
    if (paths && paths->targetFinish[0]) {
        distance = paths->targetFinish[0]->position().z - PosStart;
    } else {
        eng::Log::Error("EventUi: no finish point for template level " + std::to_string(currentLevel) +
                        "; the progress bars stay empty");
    }

    // Display level 1 hides the upgrade panel; levels 2 and 3 show the third vehicle button but
    // still hide the panel; from level 4 on the panel stays as the scene set it.
    if (Level < 2) {
        Show(UpgradeUi, false);
    } else {
        Show(button3, true);
        if (Level <= 3) Show(UpgradeUi, false);
    }
    StartRoutine(updateSlider());
}

void EventUi::Update() {
    // A full-screen ad is modal: its keys go nowhere (its backdrop already takes the presses).
    if (FullScreenAd::OnScreen()) return;
    const eng::Input& in = engine().input();
    const std::array<const eng::Handle<eng::Button>*, 3> vehicleButtons{&btn1, &btn2, &btn3};
    const SDL_Keycode keys[3] = {SDLK_1, SDLK_2, SDLK_3};
    for (size_t k = 0; k < 3; ++k)
        if (in.GetKeyDown(keys[k]))
            if (eng::Button* b = vehicleButtons[k]->get()) b->Click();
    if (in.GetKeyDown(SDLK_SPACE) || in.GetKeyDown(SDLK_RETURN) || in.GetKeyDown(SDLK_KP_ENTER)) {
        // Stops at the first button that accepts the click, so one key press never triggers two
        // screens' buttons.
        for (auto& h : mainButtons)
            if (eng::Button* b = h.get(); b && b->Click()) break;
    }
}

// Runs for as long as the component's routines do. With a start at z 10 and a finish at z 210 the
// distance is 200, so a racer at z 60 sets its bar to 0.25. A racer or bar that is missing is
// skipped without affecting the others.
eng::Routine EventUi::updateSlider() {
    co_await eng::WaitForSeconds(kSliderFirst);
    co_await eng::WaitForSeconds(kSliderPeriod);
    for (;;) {
        // Guards the division below when no finish point was found.
        if (distance != 0) {
            for (size_t i = 0; i < GameRun.size(); ++i) {
                eng::GameObject* racer = GameRun[i].get();
                eng::Slider* bar = slider[i].get();
                if (racer && bar) bar->setValue((racer->transform().position().z - PosStart) / distance);
            }
        }
        co_await eng::WaitForSeconds(kSliderPeriod);
    }
}

// Hiding the settings button and logging the level belong to the press alone; the registered
// StartGame operation does neither.
void EventUi::Btn_StartGame() {
    Play(&AudioManager::Tap);
    Show(Btn_setting, false);
    StartGame();
    AnalyticsEvents::SetStartLv(Level);
    AnalyticsEvents::SetplayLv(Level);
}

void EventUi::StartGame() {
    ::sb::GameController* gc = GameController.get();
    // Display level 1 has no long spin, so the count-down starts at once and PlayGame follows at
    // 3.5 s, about half a second after "Start" appears. Other levels wait 3 s for the reels first.
    // In both cases the vehicle buttons open 0.2 s after PlayGame.
    if (Level == 1) {
        StartRoutine(RunButtonVehicle(0));
        SetAudioStart();
        RunTimesUp();
        if (gc) gc->Invoke("PlayGame", kRunDelay);
        Invoke("SetInteractable", kRunDelayLevel1Buttons);
    } else {
        StartRoutine(RunButtonVehicle());
        Invoke("SetAudioStart", kCountDownAt);
        Invoke("RunTimesUp", kCountDownAt);
        if (gc) gc->Invoke("PlayGame", kRaceAt);
        Invoke("SetInteractable", kButtonsAt);
    }
    if (!gc) eng::Log::Error("EventUi: no game controller to start the race");
    if (::sb::CanvaManagers* screens = CanvaManagers.get()) screens->StartGame();
}

void EventUi::SetAudioStart() { Play(&AudioManager::TimeCD); }

// Shows one count-down step and lets the end of its animation call the next. With index 3 it shows
// "3" and leaves 2; with index 0 it shows "Start" and the replay button and leaves -1, which ends
// the chain.
void EventUi::RunTimesUp() {
    Show(timesUp, true);
    eng::Text* label = timesUpTxt.get();
    if (label) label->text = std::to_string(index);
    if (index == 0) {
        Show(Btn_replay, true);
        if (label) label->text = "Start";
    }
    --index;
    eng::GameObject* display = timesUp.get();
    if (!display) return;
    if (eng::CanvasGroup* g = timesUpGroup.get()) g->alpha = 1;
    display->transform().setLocalScale(glm::vec3(0.8f));

    // The tween callbacks hold handles instead of raw pointers, because the scene may be unloaded
    // while the animation runs; an expired handle then ends the chain quietly.
    eng::Handle<EventUi> self(this);
    eng::Handle<eng::CanvasGroup> group = timesUpGroup;
    eng::Handle<eng::GameObject> target(display);
    eng::Tweens::Scale(display->transform(), 1.2f, 0.7f).OnComplete([self, group, target] {
        eng::CanvasGroup* g = group.get();
        eng::GameObject* t = target.get();
        // The next step is started only by the fade below, so the count-down goes no further
        // without both the group and the display.
        if (!g || !t) return;
        eng::Tweens::To(
            t->scene().engine().tweens(), [group] { return group ? group->alpha : 0.0f; },
            [group](float a) {
                if (eng::CanvasGroup* cg = group.get()) cg->alpha = a;
            },
            0.0f, 0.3f)
            .SetTarget(*t)
            .OnComplete([self] {
                if (EventUi* e = self.get(); e && e->index >= 0) e->RunTimesUp();
            });
    });
}

void EventUi::SetReel(int k, float v) const {
    if (eng::Scrollbar* s = Scrollbar[static_cast<size_t>(k)].get()) s->setValue(v);
}

// Runs reel k (0 to 2) from 1 to 0. On arrival it plays the stop sound and has the matching
// picture component set its image; the last reel also calls SetOffMussic.
void EventUi::TweenReel(int k, float duration, bool last) {
    eng::Scrollbar* reel = Scrollbar[static_cast<size_t>(k)].get();
    if (!reel) return;
    eng::Handle<eng::Scrollbar> h(reel);
    eng::Handle<ManagerRandomRotation> pictures = managerRandomRotations[static_cast<size_t>(k)];
    eng::Tweens::Float(engine().tweens(), 1.0f, 0.0f, duration,
                       [h](float v) {
                           if (eng::Scrollbar* s = h.get()) s->setValue(v);
                       })
        .SetEase(eng::Ease::InOutCubic)
        .SetTarget(reel->gameObject())
        .OnComplete([pictures, last] {
            Play(&AudioManager::ting);
            if (last)
                if (AudioManager* audio = AudioManager::instance) audio->SetOffMussic();
            if (ManagerRandomRotation* m = pictures.get()) m->SetImage();
        });
}

// Staggers the reels so that they stop one after another: at about 2.1 s (0.1 + 2.0), 2.8 s (0.3 +
// 2.5) and 3.5 s (0.5 + 3.0). All are put at 1 first so that none shows its resting picture before
// its own tween starts.
eng::Routine EventUi::RunButtonVehicle() {
    co_await eng::WaitForSeconds(0.1f);
    for (int k = 0; k < 3; ++k) SetReel(k, 1);
    TweenReel(0, kReelTimes[0], false);
    co_await eng::WaitForSeconds(kReelGap);
    TweenReel(1, kReelTimes[1], false);
    co_await eng::WaitForSeconds(kReelGap);
    Play(&AudioManager::spin);
    TweenReel(2, kReelTimes[2], true);
}

// The int only selects this overload; its value is ignored. Scroll1 goes from its current value to
// 0 in 0.01 s, practically a jump, and only reels 0 and 1 follow it. No stop sound is played and
// no picture is set here.
eng::Routine EventUi::RunButtonVehicle(int) {
    co_await eng::NextFrame();
    eng::Handle<EventUi> self(this);
    eng::Tweens::To(
        engine().tweens(), [self] { return self ? self->Scroll1 : 0.0f; },
        [self](float v) {
            if (EventUi* e = self.get()) e->Scroll1 = v;
        },
        0.0f, 0.01f)
        .SetEase(eng::Ease::InOutCubic)
        .SetTarget(gameObject())
        .OnUpdate([self] {
            if (EventUi* e = self.get()) {
                e->SetReel(0, e->Scroll1);
                e->SetReel(1, e->Scroll1);
            }
        });
}

std::string EventUi::LabelOf(int k) const {
    const ::sb::InforPlayer* info = InforPlayer.get();
    // The list is indexed from 0 by template level, and any k other than 1 or 2 reads the third
    // vehicle.
    const int entry = currentLevel - 1;
    if (!info || entry < 0 || entry >= static_cast<int>(info->LevelPlayer().size())) return "";
    const ButtonLevel& level = info->LevelPlayer()[static_cast<size_t>(entry)];
    return k == 1 ? level.vehicle1 : k == 2 ? level.vehicle2 : level.vehicle3;
}

void EventUi::VehicleClick(int k) {
    Play(&AudioManager::Tap);
    const std::string label = LabelOf(k);
    if (label.empty()) {
        eng::Log::Error("EventUi: template level " + std::to_string(currentLevel) + " gives button " +
                        std::to_string(k) + " no vehicle");
        return;
    }
    // A press on the vehicle already in use, or one during the cool-down, does nothing beyond the
    // tap sound, so it doesn't restart the cool-down.
    if (label != Pref::GetVehiclePref() && setClick) SetClick(label);
}

void EventUi::Btn_click1() { VehicleClick(1); }
void EventUi::Btn_click2() { VehicleClick(2); }
void EventUi::Btn_click3() { VehicleClick(3); }

// Passes the new vehicle together with the stored terrain preference, then closes the gate that
// VehicleClick checks. Fn_SetClick reopens it after 0.7 s, while the overlay drains until about 1
// s.
void EventUi::SetClick(const std::string& player) {
    if (::sb::MoveController* m = MoveController.get()) m->ProccessMove(player, Pref::GetTopographicPref());
    SetFillAmount();
    setClick = false;
    StartRoutine(Fn_SetClick());
}

void EventUi::SetFillAmount() {
    for (auto& h : Images)
        if (eng::Image* i = h.get()) i->setFillAmount(1);
    StartRoutine(ResetTimeClick());
}

// Keeps the overlays full for 0.1 s, then empties all of them together over 0.9 s.
eng::Routine EventUi::ResetTimeClick() {
    co_await eng::WaitForSeconds(0.1f);
    eng::Handle<EventUi> self(this);
    eng::Tweens::Float(engine().tweens(), 1.0f, 0.0f, 0.9f, [self](float v) {
        if (EventUi* e = self.get())
            for (auto& h : e->Images)
                if (eng::Image* i = h.get()) i->setFillAmount(v);
    }).SetTarget(gameObject());
}

eng::Routine EventUi::Fn_SetClick() {
    co_await eng::WaitForSeconds(kClickBlock);
    setClick = true;
}

// Expects k from 1 to 3. For k = 2 it calls "Btn_UpdateVehicle2", disables Btn_Update[1] and
// schedules "SetInteractable2" 1.1 s later. The button is blocked even when no offer took the
// call.
void EventUi::UpgradeClick(int k) {
    const std::string op = "Btn_UpdateVehicle" + std::to_string(k);
    eng::Component* offers = UpdateVehicle.get();
    if (!offers || !offers->CallOperation(op)) eng::Log::Error("EventUi: no upgrade offers take " + op);
    SetInteractableOf(Btn_Update[static_cast<size_t>(k - 1)], false);
    Invoke("SetInteractable" + std::to_string(k), kUpgradeBlock);
}

void EventUi::UpdateVehicleClick1() { UpgradeClick(1); }
void EventUi::UpdateVehicleClick2() { UpgradeClick(2); }
void EventUi::UpdateVehicleClick3() { UpgradeClick(3); }

void EventUi::SetInteractable() {
    SetInteractableOf(btn1, true);
    SetInteractableOf(btn2, true);
    SetInteractableOf(btn3, true);
}

void EventUi::SetInteractable1() { SetInteractableOf(Btn_Update[0], true); }
void EventUi::SetInteractable2() { SetInteractableOf(Btn_Update[1], true); }
void EventUi::SetInteractable3() { SetInteractableOf(Btn_Update[2], true); }

void EventUi::Btn_TryLevelAgain() {
    if (::sb::MoveController* m = MoveController.get()) m->SetPauseAudio();
    if (RunInter* pacing = RunInter::ins) pacing->RunInterIn();
    if (::sb::GameController* gc = GameController.get()) gc->TryAgian();
    AnalyticsEvents::LogLevelEvent(Const::BTN_TRYAGAIN + std::to_string(Pref::GetCurrentLevel()));
}

void EventUi::Btn_NextLv() {
    if (::sb::MoveController* m = MoveController.get()) m->SetPauseAudio();
    ManagerAds* ads = ManagerAds::ins;
    if (!ads) {
        eng::Log::Error("EventUi: no ManagerAds for the next-level video");
        return;
    }
    // The video's callback may come after this screen is gone, so it captures handles and looks
    // the objects up again instead of using this component.
    eng::Handle<::sb::GameController> gcHandle = GameController;
    eng::Handle<::sb::CanvaManagers> screens = CanvaManagers;
    ads->ShowRewarded([gcHandle, screens](bool) {
        ::sb::GameController* gc = gcHandle.get();
        // The reward goes to SetDolad before NextLv is called, as in the other result handlers;
        // without a game controller it is 0. The callback ignores its bool, so the level changes
        // whether or not the video was granted.
        if (::sb::CanvaManagers* c = screens.get()) c->SetDolad(gc ? gc->doladWin : 0);
        if (gc) gc->NextLv();
        AnalyticsEvents::LogLevelEvent(Const::WATCHADS_NEXTLV + std::to_string(Pref::GetCurrentLevel()));
    });
}

void EventUi::Btn_WatchAdsLuckyUi() {
    if (::sb::MoveController* m = MoveController.get()) m->SetPauseAudio();
    if (AudioManager* audio = AudioManager::instance) {
        audio->SetOffMussic();
        audio->SetSfx();
    }
    WheelLucky* wheel = WheelLucky::ins;
    if (wheel) wheel->PauseAni();
    // Read after the wheel is paused and before the video opens, so the amount is the one on the
    // wheel at the press. Without a wheel it is 0.
    const int x = wheel ? wheel->DoladCoin : 0;
    ManagerAds* ads = ManagerAds::ins;
    if (!ads) {
        eng::Log::Error("EventUi: no ManagerAds for the lucky video");
        return;
    }
    eng::Handle<::sb::GameController> gcHandle = GameController;
    eng::Handle<::sb::CanvaManagers> screens = CanvaManagers;
    ads->ShowRewarded([gcHandle, screens, x](bool granted) {
        // A video that was not granted books nothing and leaves the result screen as it is.
        if (!granted) return;
        ::sb::GameController* gc = gcHandle.get();
        // The wheel's amount replaces the race reward, so later reads of doladWin agree with what
        // SetDolad was given.
        if (gc) gc->doladWin = x;
        if (::sb::CanvaManagers* c = screens.get()) c->SetDolad(x);
        if (AudioManager* audio = AudioManager::instance) {
            // The effects source was paused for the video; lift the pause so the claim is heard.
            audio->SetSfx(Pref::GetSfx() == 1);
            audio->Sfx(audio->Claim, 1);
        }
        // The one-second delay leaves time for the claim sound before the level changes.
        if (gc) gc->Invoke("NextLv", 1.0f);
    });
}

// Declines the wheel: it is paused, but its amount is not read, and the race's own doladWin is
// booked before going on.
void EventUi::Btn_noThanks() {
    if (RunInter* pacing = RunInter::ins) pacing->RunInterIn();
    if (AudioManager* audio = AudioManager::instance) audio->SetAduioTap();
    if (::sb::MoveController* m = MoveController.get()) m->SetPauseAudio();
    if (WheelLucky* wheel = WheelLucky::ins) wheel->PauseAni();
    ::sb::GameController* gc = GameController.get();
    if (::sb::CanvaManagers* c = CanvaManagers.get()) c->SetDolad(gc ? gc->doladWin : 0);
    if (gc) gc->NextLv();
}

void EventUi::Btn_RePlay() {
    if (RunInter* pacing = RunInter::ins) pacing->RunInterIn();
    engine().scenes().LoadScene(1);
}

void EventUi::SettingOn() {
    Play(&AudioManager::Tap);
    Show(SettingUi, true);
}

void EventUi::SettingOff() {
    Play(&AudioManager::Tap);
    Show(SettingUi, false);
}

}  // namespace sb
