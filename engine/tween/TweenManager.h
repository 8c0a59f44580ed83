#pragma once
// TweenManager: runs every tween of the app on scaled time. Owned by Engine.
namespace eng {
class TweenManager {
public:
    void Advance(float scaledDelta);
};
}  // namespace eng
