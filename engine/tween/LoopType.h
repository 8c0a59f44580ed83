#pragma once
// LoopType: how a looping tween starts each new loop (TweenHandle::SetLoops). A plain value.
namespace eng {

// Restart jumps back to the start value at each new loop; Yoyo plays every second loop backwards.
enum class LoopType { Restart, Yoyo };

}  // namespace eng
