#pragma once
// SocialService: what the game asks of the social SDK: initialisation, the app-activation event, and word
// when the SDK's overlay hides or shows the game. LocalSocial serves locally.
#include <functional>

namespace sb {

class SocialService {
public:
    virtual ~SocialService() = default;

    virtual bool IsInitialized() const = 0;
    // onInitComplete runs later, on the main thread (from Poll); onHideUnity whenever the SDK hides the game
    // (false) or shows it again (true).
    virtual void Init(std::function<void()> onInitComplete,
                      std::function<void(bool isGameShown)> onHideUnity) = 0;
    virtual void ActivateApp() = 0;
    virtual void Poll() = 0;
};

}  // namespace sb
