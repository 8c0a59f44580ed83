#include <gtest/gtest.h>

#include <string>

#include "engine/app/SharedLibrary.h"
#include "engine/app/internal/SdlLibrary.h"
#include "engine/render/internal/TtfLibrary.h"

#if SWITCHBACK_LAZY_LIBS
// A library opened on need: the first name that loads wins, its functions are handed out, and a missing
// library or function is an error that names it.
TEST(SharedLibraryTest, OpensTheFirstThatLoadsAndNamesWhatIsMissing) {
    const char* const names[] = {"libswitchback-none.so.0", "libm.so.6", nullptr};
    eng::SharedLibrary m(names);
    ASSERT_TRUE(m.loaded()) << m.error();
    auto cosine = m.Bind<double (*)(double)>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_TRUE(m.error().empty());
    EXPECT_EQ(m.Bind<void (*)()>("switchback_no_such_function"), nullptr);
    EXPECT_NE(m.error().find("switchback_no_such_function"), std::string::npos) << m.error();

    const char* const none[] = {"libswitchback-none.so.0", nullptr};
    eng::SharedLibrary missing(none);
    EXPECT_FALSE(missing.loaded());
    EXPECT_NE(missing.error().find("libswitchback-none.so.0"), std::string::npos) << missing.error();
    EXPECT_EQ(missing.Bind<void (*)()>("cos"), nullptr);
}
#endif

// The tables the engine calls through are complete on a machine with the packages installed.
TEST(SharedLibraryTest, SdlAndTtfTablesAreComplete) {
    const eng::SdlLibrary& sdl = eng::SdlLibrary::Get();
    ASSERT_TRUE(sdl.ok()) << sdl.error;
    EXPECT_NE(sdl.SDL_CreateWindow, nullptr);
    EXPECT_NE(sdl.SDL_FreeSurface, nullptr);
    const eng::TtfLibrary& ttf = eng::TtfLibrary::Get();
    ASSERT_TRUE(ttf.ok()) << ttf.error;
    EXPECT_NE(ttf.TTF_RenderGlyph32_Blended, nullptr);
}
