#pragma once
// MainLoop: runs the program's frames. On the desktop it is a plain loop that returns when `frame` says
// stop. In the browser the page owns the loop: each frame is one of its animation frames, so RunMainLoop
// hands `frame` to the browser and does not return; `frame` (with whatever it owns) then lives as long as
// the page, and the program's stack is gone, so it must own everything the frames use.
#include <functional>

namespace eng {

// `frame` runs one frame and returns false to stop.
void RunMainLoop(std::function<bool()> frame);

}  // namespace eng
