/*
 * Plays keyboard, mouse, finger and window events into Input frame by frame and checks what a game
 * would read in each frame. BeginFrame drops the edges of the frame before and keeps what is still
 * held, so it has to come before that frame's events. Events arrive either through the Inject
 * calls or as hand-built SDL events passed to HandleSdlEvent. Mouse and first finger share one
 * pointer, while fingers also appear in Touches() with a phase.
 */
#include <SDL_events.h>
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports fingers. The default device is
// an ordinary one, unlike SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Here x and y are window pixels, not fractions. SDL_TOUCH_MOUSEID as which marks a mouse event
// that SDL made from a finger.
SDL_Event MouseButtonEvent(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(InputTest, KeyEdgesLastOneFrame) {
    eng::Input in;
    in.BeginFrame();
    in.InjectKeyDown(SDLK_SPACE);
    EXPECT_TRUE(in.GetKeyDown(SDLK_SPACE));
    EXPECT_TRUE(in.GetKey(SDLK_SPACE));
    EXPECT_FALSE(in.GetKeyUp(SDLK_SPACE));
    EXPECT_FALSE(in.GetKey(SDLK_a));

    in.BeginFrame();
    // While a key stays down the system keeps sending key-down events with repeat set; they must
    // not look like new presses.
    in.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, /*repeat=*/true));
    EXPECT_FALSE(in.GetKeyDown(SDLK_SPACE));
    EXPECT_TRUE(in.GetKey(SDLK_SPACE));

    in.BeginFrame();
    in.HandleSdlEvent(KeyEvent(SDL_KEYUP, SDLK_SPACE));
    EXPECT_TRUE(in.GetKeyUp(SDLK_SPACE));
    EXPECT_FALSE(in.GetKey(SDLK_SPACE));

    // No event comes in this frame, so the release edge has to vanish through BeginFrame alone.
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyUp(SDLK_SPACE));
    EXPECT_FALSE(in.GetKeyDown(SDLK_SPACE));

    // Pressed and released between two frames: both edges, not held.
    in.BeginFrame();
    in.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
    in.HandleSdlEvent(KeyEvent(SDL_KEYUP, SDLK_LEFT));
    EXPECT_TRUE(in.GetKeyDown(SDLK_LEFT));
    EXPECT_TRUE(in.GetKeyUp(SDLK_LEFT));
    EXPECT_FALSE(in.GetKey(SDLK_LEFT));
}

TEST(InputTest, LosingFocusReleasesHeldKeys) {
    eng::Input in;
    // Pressed before BeginFrame, so the down edge is already gone and only the held state is left
    // when the focus is lost.
    in.InjectKeyDown(SDLK_w);
    in.BeginFrame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    in.HandleSdlEvent(e);
    EXPECT_FALSE(in.GetKey(SDLK_w));
    // The forced release gives the same up edge as a real one, so code waiting for the key to come
    // up is not left hanging.
    EXPECT_TRUE(in.GetKeyUp(SDLK_w));
}

TEST(InputTest, InjectedPointerPressesMovesAndReleases) {
    eng::Input in;
    in.BeginFrame();
    in.InjectPointerMove(10, 20);  // hovering moves the position, presses nothing
    EXPECT_FALSE(in.PointerHeld());
    EXPECT_EQ(in.PointerX(), 10);

    in.BeginFrame();
    in.InjectPointerDown(100, 200);
    EXPECT_TRUE(in.PointerDown());
    EXPECT_TRUE(in.PointerHeld());
    EXPECT_FALSE(in.PointerUp());

    in.BeginFrame();
    // Moving while pressed keeps the pointer held without a second down edge.
    in.InjectPointerMove(110, 250);
    EXPECT_FALSE(in.PointerDown());
    EXPECT_TRUE(in.PointerHeld());
    EXPECT_EQ(in.PointerX(), 110);
    EXPECT_EQ(in.PointerY(), 250);

    in.BeginFrame();
    in.InjectPointerUp(120, 260);
    EXPECT_TRUE(in.PointerUp());
    EXPECT_FALSE(in.PointerHeld());
    // The release brings its own position: 120, not the 110 of the last move.
    EXPECT_EQ(in.PointerX(), 120);

    in.BeginFrame();
    EXPECT_FALSE(in.PointerUp());
    EXPECT_TRUE(in.Touches().empty());

    // A click inside one frame gives both edges.
    in.BeginFrame();
    in.InjectPointerDown(5, 5);
    in.InjectPointerUp(5, 5);
    EXPECT_TRUE(in.PointerDown());
    EXPECT_TRUE(in.PointerUp());
    EXPECT_FALSE(in.PointerHeld());
}

TEST(InputTest, FingersAreTouchesInWindowPixelsAndTheFirstOneIsThePointer) {
    eng::Input in;
    in.SetWindowSize(540, 960);
    in.BeginFrame();
    // In a 540 x 960 window this is x = 0.5 * 540 = 270 and y = 0.25 * 960 = 240, the same spot
    // the mouse copy below reports in pixels.
    in.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // SDL's mouse copy of the same finger must not count again.
    in.HandleSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));
    ASSERT_EQ(in.Touches().size(), 1u);
    EXPECT_EQ(in.Touches()[0].id, 7);
    EXPECT_EQ(in.Touches()[0].x, 270);
    EXPECT_EQ(in.Touches()[0].y, 240);
    EXPECT_EQ(in.Touches()[0].phase, eng::TouchPhase::Began);
    EXPECT_TRUE(in.PointerDown());
    EXPECT_EQ(in.PointerX(), 270);

    in.BeginFrame();
    // Without any event of its own, a touch goes from Began to Stationary at the next frame.
    EXPECT_EQ(in.Touches()[0].phase, eng::TouchPhase::Stationary);
    in.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 8, 1.0f, 1.0f));
    EXPECT_FALSE(in.PointerDown());  // a second finger does not take the pointer
    in.HandleSdlEvent(FingerEvent(SDL_FINGERMOTION, 7, 0.1f, 0.1f));
    ASSERT_EQ(in.Touches().size(), 2u);
    EXPECT_EQ(in.Touches()[0].phase, eng::TouchPhase::Moved);
    EXPECT_EQ(in.Touches()[1].phase, eng::TouchPhase::Began);
    EXPECT_EQ(in.Touches()[1].x, 540);
    // The pointer follows finger 7 to 0.1 * 540 = 54 and 0.1 * 960 = 96, not finger 8 in the far
    // corner.
    EXPECT_EQ(in.PointerX(), 54);
    EXPECT_EQ(in.PointerY(), 96);

    in.BeginFrame();
    // Lifting the second finger gives no pointer release; that comes only with finger 7.
    in.HandleSdlEvent(FingerEvent(SDL_FINGERUP, 8, 1.0f, 1.0f));
    EXPECT_FALSE(in.PointerUp());
    in.HandleSdlEvent(FingerEvent(SDL_FINGERUP, 7, 0.2f, 0.2f));
    EXPECT_TRUE(in.PointerUp());
    EXPECT_FALSE(in.PointerHeld());
    // Lifted fingers stay listed as Ended for the rest of the frame, so a reader can still see
    // them finish; the next BeginFrame removes them.
    ASSERT_EQ(in.Touches().size(), 2u);
    EXPECT_EQ(in.Touches()[0].phase, eng::TouchPhase::Ended);
    EXPECT_EQ(in.Touches()[1].phase, eng::TouchPhase::Ended);

    in.BeginFrame();
    EXPECT_TRUE(in.Touches().empty());
}

TEST(InputTest, PlatformEventsForMouseQuitAndResize) {
    eng::Input in;
    in.BeginFrame();
    // Only the left button presses the pointer.
    in.HandleSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, 30, 40, 0, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(in.PointerDown());
    in.HandleSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, 30, 40));
    EXPECT_TRUE(in.PointerDown());
    EXPECT_EQ(in.PointerY(), 40);
    // A synthetic touch made from the mouse is not a finger.
    in.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    EXPECT_TRUE(in.Touches().empty());

    // data1 and data2 are the new width and height. The finger after it must use them: 0.5 * 100 =
    // 50 and 0.5 * 200 = 100.
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 100;
    resize.window.data2 = 200;
    in.HandleSdlEvent(resize);
    in.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    EXPECT_EQ(in.Touches()[0].x, 50);
    EXPECT_EQ(in.Touches()[0].y, 100);

    EXPECT_FALSE(in.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    in.HandleSdlEvent(quit);
    // Unlike key and pointer edges, a quit request outlives the frame it came in.
    in.BeginFrame();
    EXPECT_TRUE(in.QuitRequested());
}

}  // namespace
