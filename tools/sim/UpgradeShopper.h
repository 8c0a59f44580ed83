#pragma once
// UpgradeShopper: the upgrade offers of the start screen used as a player uses them: coins are there to be
// spent, so offers are bought while the coins last (the level's own vehicles first, then the cheapest
// offer), and when the coins run short the player may watch a video for one more upgrade.
#include <array>
#include <string>

namespace sb {
class EventUi;
}

namespace sb::sim {

class SimSession;

class UpgradeShopper {
public:
    struct Bought {
        int withCoins = 0;
        int withVideos = 0;
    };
    static constexpr int kMostPerVisit = 3;  // purchases per start screen, all kinds together

    // Buys on the start screen of `ui` (nothing when it shows no upgrade offers); `video` allows one
    // video-paid upgrade once the coins are short.
    static Bought Shop(SimSession& s, EventUi& ui, const std::array<std::string, 3>& buttons, bool video);
};

}  // namespace sb::sim
