/*
 * Opens an SDL window with an OpenGL ES context, passes SDL's events to the game and swaps the
 * buffers, calling SDL through the table from Sdl(). The constructor brings up the subsystems, the
 * window and the context in that order, and the destructor takes them down in reverse. PumpEvents
 * drains the event queue and uses BackgroundChange to turn some events into the app's paused
 * state.
 */
#include "engine/app/Platform.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/app/internal/SdlLibrary.h"
#include "engine/input/Input.h"

// No high-DPI drawable: pointer events and the drawable then share one pixel grid.

namespace eng {

namespace {
const SdlLibrary& Sdl() { return SdlLibrary::Get(); }
}  // namespace

Platform::Platform(const std::string& title, int width, int height) {
    // Has to come first: without the library the table's function pointers are null.
    if (!Sdl().ok()) throw std::runtime_error(Sdl().error);
    if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL video init failed: ") + Sdl().SDL_GetError());
    // SDL reads these attributes while creating the window and context, so they have to be set
    // before both.
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    Sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Sdl().SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    window_ = Sdl().SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        // The message is copied first because the clean-up calls may replace SDL's error text. A
        // constructor that throws never gets its destructor run, so what was already set up is
        // released by hand here and in the context failure below.
        std::string err = Sdl().SDL_GetError();
        Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + err);
    }
    context_ = Sdl().SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string err = Sdl().SDL_GetError();
        Sdl().SDL_DestroyWindow(window_);
        Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot create an OpenGL ES 3.0 context: " + err);
    }
    Sdl().SDL_GL_MakeCurrent(window_, context_);
    Sdl().SDL_GL_SetSwapInterval(1);
}

Platform::~Platform() {
    if (context_) Sdl().SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) Sdl().SDL_DestroyWindow(window_);
    Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Platform::PumpEvents(Input& input, Application& app) {
    input.SetWindowSize(drawableWidth(), drawableHeight());
    SDL_Event ev;
    bool open = true;
    while (Sdl().SDL_PollEvent(&ev)) {
        // The loop goes on after a quit, so the events queued behind it still reach input and app.
        if (ev.type == SDL_QUIT) open = false;
        // The condition tests whether there is a value, not what it is: a return to the foreground
        // holds false and still gets through to unpause the app.
        if (std::optional<bool> paused = BackgroundChange(ev)) app.SetPaused(*paused);
        input.HandleSdlEvent(ev);
    }
    return open;
}

std::optional<bool> Platform::BackgroundChange(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            return false;
        case SDL_WINDOWEVENT:
            // A desktop's nearest thing to a phone's background: the window minimised and brought back.
            if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) return true;
            if (ev.window.event == SDL_WINDOWEVENT_RESTORED) return false;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

void Platform::SwapBuffers() { Sdl().SDL_GL_SwapWindow(window_); }

int Platform::drawableWidth() const {
    int w = 0, h = 0;
    Sdl().SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}
int Platform::drawableHeight() const {
    int w = 0, h = 0;
    Sdl().SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

bool Platform::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // These drivers need no display server, so they count even when neither display variable is
    // set.
    if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) return true;
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as absent.
    return (x && *x) || (w && *w);
}

}  // namespace eng
