#pragma once
// Platform: the SDL2 window with its OpenGL ES 3.0 context, and the event pump. Owned by Engine.
#include <string>

struct SDL_Window;

namespace eng {

class Input;

class Platform {
public:
    // Throws std::runtime_error with SDL's message when no window or context can be made.
    Platform(const std::string& title, int width, int height);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Feeds every pending event to input; returns false once the window was asked to close.
    bool PumpEvents(Input& input);
    void SwapBuffers();
    int drawableWidth() const;
    int drawableHeight() const;
    SDL_Window* window() const { return window_; }

    // True when a display (or an offscreen video driver) is there to open a window on.
    static bool DisplayAvailable();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace eng
