#include "engine/app/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <exception>

#include "engine/app/Log.h"
#include "engine/app/internal/web/WebFiles.h"
#include "engine/app/internal/web/WebProbe.h"
#endif

namespace eng {

#ifdef __EMSCRIPTEN__
// engine/app/internal/web/library.js: brings in the page functions SDL's audio needs.
extern "C" void switchback_web_audio_support();

namespace {

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

void Stop() {
    emscripten_cancel_main_loop();
    // What the last frames saved still reaches the browser's storage.
    web::SyncFilesIfChanged();
}

void RunFrame() {
    static bool first = true;
    const double start = emscripten_get_now();
    try {
        if (!Frame()()) {
            Stop();
            return;
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("the game stopped: ") + e.what());
        Stop();
        return;
    }
    web::RecordFrameTime(emscripten_get_now() - start);
    // Writes of this frame (saved progress) go to the browser's storage now, in the background.
    web::SyncFilesIfChanged();
    if (first) {
        first = false;
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }
}

}  // namespace

void RunMainLoop(std::function<bool()> frame) {
    switchback_web_audio_support();
    Frame() = std::move(frame);
    // 0: the browser's own frame rate (requestAnimationFrame); true: main's caller never continues.
    emscripten_set_main_loop(RunFrame, 0, true);
}
#else
void RunMainLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}
#endif

}  // namespace eng
