#pragma once
// WebProbe: what the page (and the browser test) may ask the running engine: the screen's widgets
// (UiSnapshot), where the camera or a named object is, what a settings file holds (and a write to one, to
// prepare a save), the sounds started and the frame timings, as JSON through exported functions. Browser
// build only.

namespace eng {
class Engine;
}

namespace eng::web {

// The engine the page asks about; nullptr clears it.
void SetProbedEngine(Engine* engine);
// One frame's work took `milliseconds` (the engine's frame, without the browser's own work).
void RecordFrameTime(double milliseconds);

}  // namespace eng::web
