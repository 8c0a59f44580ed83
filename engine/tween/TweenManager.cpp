#include "engine/tween/TweenManager.h"
namespace eng {
void TweenManager::Advance(float) {}
}  // namespace eng
