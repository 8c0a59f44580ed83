/*
 * Checks which platform events count as going to or leaving the background, and how pause changes
 * reach listeners. The first test passes hand-built SDL events to a static classifier; the second
 * pauses and resumes one application while listeners drop out, logging their calls in a shared
 * list.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Platform.h"

namespace {

SDL_Event Event(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event ev{};
    ev.type = type;
    // SDL_Event is a union, so the window field is written only for window events.
    if (type == SDL_WINDOWEVENT) ev.window.event = windowEvent;
    return ev;
}

}  // namespace

TEST(ApplicationTest, PlatformEventsThatMoveTheAppToAndFromTheBackground) {
    struct Case {
        SDL_Event ev;
        // No value means the event leaves the pause state alone, unlike false, which means a
        // return.
        std::optional<bool> paused;
        const char* what;
    };
    const std::vector<Case> cases = {
        {Event(SDL_APP_WILLENTERBACKGROUND), true, "phone: to the background"},
        {Event(SDL_APP_DIDENTERFOREGROUND), false, "phone: back"},
        {Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED), true, "window minimised"},
        {Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED), false, "window restored"},
        {Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESIZED), std::nullopt, "window resized"},
        {Event(SDL_KEYDOWN), std::nullopt, "a key"},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::Platform::BackgroundChange(c.ev), c.paused) << c.what;
}

TEST(ApplicationTest, PauseListenersHearEachChangeOnceInOrder) {
    eng::Application app;
    std::vector<std::string> heard;
    const int a =
        app.AddPauseListener([&](bool p) { heard.push_back(std::string("a ") + (p ? "on" : "off")); });
    // Declared first because the listener captures it by reference and reads the id only when
    // called, after the assignment.
    int b = 0;
    // b leaves while it is told; c, added before, is still told of this change.
    b = app.AddPauseListener([&](bool p) {
        heard.push_back(std::string("b ") + (p ? "on" : "off"));
        app.RemovePauseListener(b);
    });
    app.AddPauseListener([&](bool p) { heard.push_back(std::string("c ") + (p ? "on" : "off")); });

    app.SetPaused(true);
    app.SetPaused(true);  // no change
    EXPECT_TRUE(app.isPaused());
    app.RemovePauseListener(a);
    app.SetPaused(false);
    EXPECT_FALSE(app.isPaused());
    // The repeated pause adds nothing, and by the resume both b and a are gone, leaving "c off".
    EXPECT_EQ(heard, (std::vector<std::string>{"a on", "b on", "c on", "c off"}));
}
