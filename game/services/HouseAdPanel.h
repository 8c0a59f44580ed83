#pragma once
// HouseAdPanel: a full-screen house ad the game draws over every scene: a backdrop that takes every press,
// a card with the ad, a countdown and a close button. An interstitial or app-open ad can be closed once its
// countdown has run out; a rewarded video can be closed at any moment and has paid out when its countdown
// reaches zero. Counts real (unscaled) time, so a stopped game clock does not hold it. The panel's object
// lives in the persistent scene; whoever opens it removes it with Dismiss.
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class Button;
class Engine;
class Text;
}  // namespace eng

namespace sb {

class HouseAdPanel : public eng::Component {
public:
    enum class Kind { Interstitial, RewardedVideo, AppOpen };
    static constexpr int kSortingOrder = 30000;

    Kind kind = Kind::Interstitial;
    float seconds = 5;                 // length of the countdown
    float left = 5;                    // seconds still to count
    std::function<void()> onFinished;  // the countdown reached zero
    std::function<void()> onClose;     // the close button was pressed

    eng::Text* countdown = nullptr;
    eng::Button* closeButton = nullptr;

    bool finished() const { return left <= 0; }
    // Builds a panel in the engine's persistent scene; `testMode` marks it as a test ad.
    static HouseAdPanel& Open(eng::Engine& engine, Kind kind, float seconds, bool testMode = false);
    // Removes the panel (its object goes at the end of the frame); no callback runs.
    void Dismiss();

    void Update() override;

private:
    void ShowState();
};

}  // namespace sb
