/*
 * Stands in for a social SDK inside the process: Init only stores its callbacks, and the next Poll
 * marks the service initialised before calling back.
 */
#include "game/services/LocalSocial.h"

#include "engine/app/Log.h"

namespace sb {

void LocalSocial::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    onInit_ = std::move(onInitComplete);
    onHide_ = std::move(onHideUnity);
    initPending_ = true;
}

void LocalSocial::ActivateApp() {
    if (!initialized_) {
        eng::Log::Warning("social: app activation before initialisation is dropped");
        return;
    }
    ++activations_;
    eng::Log::Info("social: app activated (" + std::to_string(activations_) + " this run)");
}

void LocalSocial::Poll() {
    if (!initPending_) return;
    initPending_ = false;
    initialized_ = true;
    eng::Log::Info("social: initialised");
    // Called through a copy, since the callback may call Init again and replace onInit_ while it
    // is still running.
    auto done = onInit_;
    if (done) done();
}

void LocalSocial::SetGameShown(bool shown) {
    eng::Log::Info(shown ? "social: the overlay gives the game back" : "social: the overlay hides the game");
    auto handler = onHide_;
    if (handler) handler(shown);
}

}  // namespace sb
