#pragma once
// LocalSocial: the local social SDK: initialisation completes on the next Poll, the app-activation event is
// written to the log, and SetGameShown plays the SDK's overlay hiding or showing the game.
#include <functional>

#include "game/services/SocialService.h"

namespace sb {

class LocalSocial : public SocialService {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete,
              std::function<void(bool isGameShown)> onHideUnity) override;
    void ActivateApp() override;
    void Poll() override;

    // The overlay hides the game (false) or gives it back (true).
    void SetGameShown(bool shown);
    int activations() const { return activations_; }

private:
    bool initialized_ = false;
    bool initPending_ = false;
    std::function<void()> onInit_;
    std::function<void(bool)> onHide_;
    int activations_ = 0;
};

}  // namespace sb
