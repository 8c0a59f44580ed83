#pragma once
// Input: keyboard, mouse and touch state for the current frame, fed by the platform's SDL events (or
// injected by tests). Returned references stay valid until the next event or BeginFrame.
#include <SDL_keycode.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

union SDL_Event;

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen; position in window pixels.
struct Touch {
    int64_t id = 0;
    float x = 0;
    float y = 0;
    TouchPhase phase = TouchPhase::Began;
};

// Frame protocol: BeginFrame() first (drops last frame's edges), then every event of the frame, then
// game code reads. "Down"/"Up" are true only in the frame the press/release happened; a press and a
// release in the same frame give both, with held false.
//
// The pointer is the mouse's left button or, on touch screens, the first finger to go down while no
// pointer is held; it is where UI clicks come from. Touches() lists fingers only. SDL's synthetic
// events (mouse from touch, touch from mouse) are ignored so nothing is counted twice.
class Input {
public:
    void BeginFrame();
    void HandleSdlEvent(const SDL_Event& event);
    // Finger events arrive normalised to 0..1; this size turns them into window pixels. A window
    // resize event updates it too.
    void SetWindowSize(int width, int height);

    bool GetKey(SDL_Keycode key) const { return held_.contains(key); }
    bool GetKeyDown(SDL_Keycode key) const { return down_.contains(key); }
    bool GetKeyUp(SDL_Keycode key) const { return up_.contains(key); }

    // Last known pointer position in window pixels (the mouse also updates it while hovering).
    float PointerX() const { return pointerX_; }
    float PointerY() const { return pointerY_; }
    bool PointerDown() const { return pointerDown_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerUp() const { return pointerUp_; }

    // Fingers in the order they went down; an Ended touch is listed until the next BeginFrame.
    const std::vector<Touch>& Touches() const { return touches_; }

    // Set by SDL_QUIT; stays set.
    bool QuitRequested() const { return quit_; }

    void InjectKeyDown(SDL_Keycode key) { KeyPressed(key); }
    void InjectKeyUp(SDL_Keycode key) { KeyReleased(key); }
    // The injected pointer behaves like the mouse's left button.
    void InjectPointerDown(float x, float y) { MousePressed(x, y); }
    void InjectPointerMove(float x, float y) { MouseMoved(x, y); }
    void InjectPointerUp(float x, float y) { MouseReleased(x, y); }

private:
    enum class Owner { None, Mouse, Finger };

    void KeyPressed(SDL_Keycode key);
    void KeyReleased(SDL_Keycode key);
    void MousePressed(float x, float y);
    void MouseMoved(float x, float y);
    void MouseReleased(float x, float y);
    void FingerDown(int64_t id, float x, float y);
    void FingerMoved(int64_t id, float x, float y);
    void FingerUp(int64_t id, float x, float y);
    Touch* FindTouch(int64_t id);

    std::unordered_set<SDL_Keycode> held_;
    std::unordered_set<SDL_Keycode> down_;
    std::unordered_set<SDL_Keycode> up_;

    Owner owner_ = Owner::None;
    int64_t ownerFinger_ = 0;
    float pointerX_ = 0;
    float pointerY_ = 0;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;

    std::vector<Touch> touches_;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    bool quit_ = false;
};

}  // namespace eng
