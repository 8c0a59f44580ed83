/*
 * Turns SDL events into per-frame key, pointer and touch state. HandleSdlEvent filters and scales
 * each event, then passes it to the same private handlers the Inject functions use, so injected
 * and real input follow one path. Mouse and fingers compete for a single pointer through owner_:
 * whoever presses while it is None holds it until its own release. BeginFrame clears the one-frame
 * edges but leaves held keys, the pointer's owner and its position alone.
 */
#include "engine/input/Input.h"

#include <SDL_events.h>
#include <SDL_touch.h>

#include <algorithm>

namespace eng {

void Input::BeginFrame() {
    down_.clear();
    up_.clear();
    pointerDown_ = false;
    pointerUp_ = false;
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    // Fingers still down start each frame as Stationary, so Moved means a motion event came in
    // this frame.
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
}

void Input::SetWindowSize(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
}

void Input::HandleSdlEvent(const SDL_Event& e) {
    const float w = static_cast<float>(windowWidth_);
    const float h = static_cast<float>(windowHeight_);
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN:
            // Focus loss empties held_, so a repeat from a key that is still down would otherwise
            // count as a fresh press.
            if (!e.key.repeat) KeyPressed(e.key.keysym.sym);
            break;
        case SDL_KEYUP:
            KeyReleased(e.key.keysym.sym);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                MousePressed(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                MouseReleased(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                MouseMoved(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_FINGERDOWN:
            // A finger at x 0.5 in a window 1280 wide lands at pixel 640. Until the window size is
            // set, both sizes are 0 and so is every finger position.
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                FingerDown(e.tfinger.fingerId, e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                FingerMoved(e.tfinger.fingerId, e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_FINGERUP:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                FingerUp(e.tfinger.fingerId, e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetWindowSize(e.window.data1, e.window.data2);
            // Keys released while another window has focus never send their key-up.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                while (!held_.empty()) KeyReleased(*held_.begin());
            break;
        default:
            break;
    }
}

// The insert succeeds only for a key not yet held, so a second press without a release makes no
// new edge.
void Input::KeyPressed(SDL_Keycode key) {
    if (held_.insert(key).second) down_.insert(key);
}

// A release counts only for a held key, so a key-up that follows a focus loss gives no second
// edge. The key is passed by value because the focus-loss loop hands in an element of held_, which
// the erase destroys.
void Input::KeyReleased(SDL_Keycode key) {
    if (held_.erase(key) > 0) up_.insert(key);
}

void Input::MousePressed(float x, float y) {
    if (owner_ != Owner::None) return;
    owner_ = Owner::Mouse;
    pointerX_ = x;
    pointerY_ = y;
    pointerHeld_ = true;
    pointerDown_ = true;
}

void Input::MouseMoved(float x, float y) {
    // With no owner the mouse still moves the pointer, which is how hovering works; a finger that
    // owns it must not be disturbed.
    if (owner_ == Owner::Finger) return;
    pointerX_ = x;
    pointerY_ = y;
}

void Input::MouseReleased(float x, float y) {
    if (owner_ != Owner::Mouse) return;
    owner_ = Owner::None;
    pointerX_ = x;
    pointerY_ = y;
    pointerHeld_ = false;
    pointerUp_ = true;
}

Touch* Input::FindTouch(int64_t id) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

void Input::FingerDown(int64_t id, float x, float y) {
    // An id that is still listed, such as a finger lifted and put down again within one frame,
    // restarts in its old place, so the list holds one entry per id.
    if (Touch* t = FindTouch(id)) {
        *t = Touch{id, x, y, TouchPhase::Began};
    } else {
        touches_.push_back(Touch{id, x, y, TouchPhase::Began});
    }
    if (owner_ == Owner::None) {
        owner_ = Owner::Finger;
        ownerFinger_ = id;
        pointerX_ = x;
        pointerY_ = y;
        pointerHeld_ = true;
        pointerDown_ = true;
    }
}

void Input::FingerMoved(int64_t id, float x, float y) {
    if (Touch* t = FindTouch(id)) {
        t->x = x;
        t->y = y;
        // A finger that goes down and moves in one frame stays Began, so its start is not lost;
        // only its position changes.
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
    }
    if (owner_ == Owner::Finger && ownerFinger_ == id) {
        pointerX_ = x;
        pointerY_ = y;
    }
}

void Input::FingerUp(int64_t id, float x, float y) {
    if (Touch* t = FindTouch(id)) {
        t->x = x;
        t->y = y;
        t->phase = TouchPhase::Ended;
    }
    // Other fingers still down do not inherit the pointer; it stays free until a new press.
    if (owner_ == Owner::Finger && ownerFinger_ == id) {
        owner_ = Owner::None;
        pointerX_ = x;
        pointerY_ = y;
        pointerHeld_ = false;
        pointerUp_ = true;
    }
}

}  // namespace eng
