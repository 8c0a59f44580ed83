#pragma once
// Platform: the SDL2 window with its OpenGL ES 3.0 context, and the event pump. Owned by Engine.
#include <optional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace eng {

class Application;
class Input;

class Platform {
public:
    // Throws std::runtime_error with SDL's message when no window or context can be made.
    Platform(const std::string& title, int width, int height);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Feeds every pending event to input and the app's background state to app; returns false once the
    // window was asked to close.
    bool PumpEvents(Input& input, Application& app);
    void SwapBuffers();
    int drawableWidth() const;
    int drawableHeight() const;
    SDL_Window* window() const { return window_; }

    // The background state an event tells of (true: gone to the background, false: back), if any.
    static std::optional<bool> BackgroundChange(const SDL_Event& ev);

    // True when a display (or an offscreen video driver) is there to open a window on.
    static bool DisplayAvailable();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace eng
