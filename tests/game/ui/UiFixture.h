#pragma once
// The race scene as the game starts it, on a chosen display and template level, with handles on its
// screens and a clock for timing them: Until() steps frames and says when a condition first held.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioSystem.h"
#include "game/core/Pref.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/ManagerAds.h"
#include "game/services/OfflineAdMediation.h"
#include "game/services/OfflineAppOpenAds.h"
#include "game/ui/CanvaManagers.h"
#include "game/ui/EventUi.h"
#include "support/RaceFixture.h"

struct UiRace : testing_support::RaceFixture {
    static constexpr float kDt = 1.0f / 60.0f;

    UiRace(const std::string& tag, int displayLevel, int templateLevel, std::function<void()> prepare = {})
        : RaceFixture(tag, [=] {
              sb::Pref::SetLevel(templateLevel);
              sb::Pref::SetCurrentLevel(displayLevel);
              if (prepare) prepare();
          }) {}

    // Into the started race scene, with the first race's app-open ad closed.
    bool Enter() {
        if (!EnterRace()) return false;
        if (sb::AppOpenAdManager* open = sb::AppOpenAdManager::ins)
            if (auto* house = dynamic_cast<sb::OfflineAppOpenAds*>(open->sdk.get())) house->Dismiss();
        test.Frame();
        return sb::CanvaManagers::ins != nullptr;
    }

    sb::CanvaManagers& screens() const { return *sb::CanvaManagers::ins; }
    sb::EventUi& ui() const { return *screens().GetComponent<sb::EventUi>(); }
    sb::OfflineAdMediation& ads() const {
        return dynamic_cast<sb::OfflineAdMediation&>(*sb::ManagerAds::ins->sdk);
    }

    // Seconds of game time until pred first holds (0 if it holds now), stepping frames; -1 if it does not
    // within `seconds`.
    float Until(const std::function<bool()>& pred, float seconds) {
        const int n = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i <= n; ++i) {
            if (pred()) return static_cast<float>(i) * kDt;
            if (i < n) test.Frame(kDt);
        }
        return -1;
    }
    void Run(float seconds) { test.Run(seconds, kDt); }

    // One-shots of `clip` on the effects source since the last ClearSounds.
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const eng::AudioEvent& e : test.engine->audio().events())
            if (e.action == eng::AudioEvent::OneShot && e.clip == clip) ++n;
        return n;
    }
    void ClearSounds() { test.engine->audio().ClearEvents(); }
};
