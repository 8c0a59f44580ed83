#pragma once
// FullScreenAd: whether a full-screen ad (an interstitial, a rewarded video or the app-open ad) is on screen.
// Such an ad is modal: the screens under it take no input, keys included, and no other full-screen ad is
// asked for while it shows.
namespace sb {

class FullScreenAd {
public:
    static bool OnScreen();
};

}  // namespace sb
