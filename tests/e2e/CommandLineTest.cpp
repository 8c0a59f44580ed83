/*
 * Runs the built game as a separate process through the shell and judges it by its exit code,
 * printed text and the files it leaves. Each test works in a Home whose destructor deletes the
 * folder, so the Home must outlive the runs and file checks made in it. The screenshot test runs a
 * script instead and decodes its pictures with a small PNG reader, where an empty result means a
 * file it could not accept.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    // Stays -1 when the command could not be started or was ended by a signal.
    int status = -1;
    std::string output;  // standard output and error together
};

Outcome RunCommand(const std::string& command) {
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    Outcome o;
    // A line longer than 511 characters arrives in several reads, which the appending joins again.
    std::array<char, 512> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) o.output += buf.data();
    // pclose waits for the command and returns a wait status, not the exit code, hence the macros
    // below.
    const int status = p ? pclose(p) : -1;
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

// The game's command line with a home and data folder of its own, so nothing of the user's is touched.
struct Home {
    std::string dir = testing_support::FreshTempDir("cli");
    ~Home() { fs::remove_all(dir); }
    Outcome Game(const std::string& args) const {
        // Variables set in front of a command apply to that command alone. The shell splits args
        // into separate options, so a value with spaces would need its own quotes.
        return RunCommand("HOME=" + dir + " XDG_DATA_HOME=" + dir + "/data SDL_AUDIODRIVER=dummy " +
                          SWITCHBACK_APP + " " + args);
    }
    fs::path defaultData() const { return fs::path(dir) / "data" / "switchback"; }
};

}  // namespace

// Bad values are refused with one line naming the option (exit 2), before anything is started or saved.
TEST(CommandLineTest, UnknownLevelsAndMalformedNumbersAreRefusedWithOneLine) {
    const Home home;
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"--headless --level 99", "no level 99: the levels are 1..12"},
        {"--headless --level 0", "--level wants a level number from 1, got \"0\""},
        {"--headless --level 3x", "--level wants a level number from 1, got \"3x\""},
        {"--headless --frames abc", "--frames wants a whole number of frames from 1, got \"abc\""},
        {"--headless --frames -5", "--frames wants a whole number of frames from 1, got \"-5\""},
        {"--headless --seed 1.5", "--seed wants a whole number from 0, got \"1.5\""},
        {"--window 540xabc", "--window wants WxH in pixels, got \"540xabc\""},
        {"--headless --frames", "--frames needs a value"},
        {"--headless --press 1:jump", "\"jump\" is not an action"},
        {"--headless --press soon:1", "--press wants T:ACTION"},
        {"--bogus", "unknown option --bogus"},
    };
    for (const auto& c : cases) {
        const Outcome o = home.Game(c.args);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_NE(o.output.find(c.says), std::string::npos) << c.args << " said: " << o.output;
        // Exactly one newline is expected, so a message without its line end fails as well as one
        // with a second line.
        EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 1) << c.args << " said: " << o.output;
    }
    EXPECT_FALSE(fs::exists(home.defaultData())) << "a refused start saves nothing";
}

// --level without --data-dir plays in a scratch folder: the player's own progress is never written.
// With --data-dir the level is played and saved there.
TEST(CommandLineTest, APickedLevelLeavesTheSavedProgressAlone) {
    const Home home;
    const Outcome scratch = home.Game("--headless --level 3 --frames 240");
    ASSERT_EQ(scratch.status, 0) << scratch.output;
    EXPECT_FALSE(fs::exists(home.defaultData() / "settings.db"));

    // Placed inside the home's folder so that it is deleted along with it.
    const fs::path chosen = fs::path(home.dir) / "chosen";
    const Outcome kept = home.Game("--headless --level 3 --frames 240 --data-dir " + chosen.string());
    ASSERT_EQ(kept.status, 0) << kept.output;
    EXPECT_TRUE(fs::exists(chosen / "settings.db"));
    // Checked again because this run shares its home with the first: naming a folder must not
    // write to the default one too.
    EXPECT_FALSE(fs::exists(home.defaultData() / "settings.db"));
}

// The help names every option and key, where saves live and how to start over.
TEST(CommandLineTest, HelpListsEveryOptionKeyAndTheSaveFolder) {
    // The temporary Home lives until the end of this statement, so its folder exists for the whole
    // run.
    const Outcome o = Home().Game("--help");
    ASSERT_EQ(o.status, 0);
    for (const char* word :
         {"--level", "--data-dir", "--window", "--seed", "--frames", "--headless", "--screenshot", "--press",
          "--stats", "--help", "1, 2, 3", "Space, Enter", "Escape", "~/.local/share/switchback",
          "$XDG_DATA_HOME", "start", "delete that folder"})
        EXPECT_NE(o.output.find(word), std::string::npos) << word;
}

namespace {

// An 8-bit RGBA PNG as the game writes it (every row unfiltered); empty on anything else.
struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Reads four bytes, highest first: 00 00 02 1C gives 540. The caller must make sure that at + 4 is
// within the data.
uint32_t Be32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | d[at + 3];
}

Picture ReadPng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Picture p;
    std::vector<uint8_t> packed;
    // Starts after the 8-byte signature. A chunk is a 4-byte length, a 4-byte kind, n bytes of
    // data and a 4-byte checksum, 12 + n in all: a 13-byte IHDR at 8 puts the next chunk at 33.
    for (size_t at = 8; at + 12 <= d.size();) {
        const uint32_t n = Be32(d, at);
        const std::string kind(d.begin() + at + 4, d.begin() + at + 8);
        // A chunk that claims more than the file holds gives an empty picture, before its data is
        // read.
        if (at + 12 + n > d.size()) return {};
        if (kind == "IHDR") {
            p.width = Be32(d, at + 8);
            p.height = Be32(d, at + 12);
            // Bit depth 8 and colour type 6, which is RGBA; the 4 bytes per pixel used below
            // depend on both.
            if (d[at + 16] != 8 || d[at + 17] != 6) return {};
        }
        // The image data may be split over several IDAT chunks that form one zlib stream, so they
        // are joined before unpacking.
        if (kind == "IDAT") packed.insert(packed.end(), d.begin() + at + 8, d.begin() + at + 8 + n);
        at += 12 + n;
    }
    const size_t stride = size_t(p.width) * 4;
    // One filter byte precedes the pixels of each row: a width of 540 takes 2161 bytes a row.
    std::vector<uint8_t> raw((stride + 1) * p.height);
    uLongf size = raw.size();
    // size goes in as the room available and comes back as the bytes written; data that unpacks to
    // less than the full picture is refused.
    if (p.width == 0 || uncompress(raw.data(), &size, packed.data(), packed.size()) != Z_OK ||
        size != raw.size())
        return {};
    for (uint32_t y = 0; y < p.height; ++y) {
        // Filter 0 means the row holds plain pixel values; another filter would have to be undone
        // first.
        if (raw[y * (stride + 1)] != 0) return {};
        p.rgba.insert(p.rgba.end(), raw.begin() + y * (stride + 1) + 1, raw.begin() + (y + 1) * (stride + 1));
    }
    return p;
}

}  // namespace

// scripts/screenshots captures every screen through the game's scripted input: each picture is upright
// (portrait), drawn (many colours, none covering nearly all of it) and differs from the others.
TEST(CommandLineTest, TheScreenshotsScriptDrawsEveryScreen) {
    const Home home;
    const fs::path out = fs::path(home.dir) / "screens";
    const Outcome o = RunCommand("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HOME=" + home.dir +
                                 " XDG_DATA_HOME=" + home.dir + "/data " + SWITCHBACK_SOURCE_DIR +
                                 "/scripts/screenshots --app " + SWITCHBACK_APP + " " + out.string());
    // Only this failure skips the test; another one falls through to the assertion with its
    // output.
    if (o.status != 0 && o.output.find("OpenGL ES 3.0 context") != std::string::npos)
        GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << o.output;
    ASSERT_EQ(o.status, 0) << o.output;
    std::set<size_t> seen;  // the pictures' hashes
    int screens = 0;
    for (const auto& entry : fs::directory_iterator(out)) {
        ++screens;
        const std::string name = entry.path().filename().string();
        const Picture p = ReadPng(entry.path());
        // Stops the test here, as the checks below need pixels to count.
        ASSERT_FALSE(p.rgba.empty()) << name << " is not a PNG of the game's";
        EXPECT_GT(p.height, p.width) << name << " is not portrait";
        // Dropping the low 4 bits merges near shades into 4096 counters, with alpha ignored: (255,
        // 128, 0) is counted at 0xF80.
        std::vector<uint32_t> counts(1 << 12, 0);  // colours at 4 bits a channel
        for (size_t i = 0; i < p.rgba.size(); i += 4)
            ++counts[(p.rgba[i] >> 4) << 8 | (p.rgba[i + 1] >> 4) << 4 | (p.rgba[i + 2] >> 4)];
        const size_t pixels = p.rgba.size() / 4;
        const auto colours = std::count_if(counts.begin(), counts.end(), [](uint32_t c) { return c > 0; });
        EXPECT_GT(colours, 20) << name << " looks blank";
        // For 540 by 960, 518400 pixels, the commonest colour must cover fewer than 508032.
        EXPECT_LT(*std::max_element(counts.begin(), counts.end()), pixels * 98 / 100)
            << name << " is nearly one colour";
        // A view of the bytes without a copy, valid while p lives, which lets the standard string
        // hash cover the whole picture.
        const std::string_view pixelBytes(reinterpret_cast<const char*>(p.rgba.data()), p.rgba.size());
        // insert reports false when the hash is already in the set, which is how a repeated
        // picture shows.
        EXPECT_TRUE(seen.insert(std::hash<std::string_view>{}(pixelBytes)).second)
            << name << " is the same picture as another screen";
    }
    // Catches a screen that was not captured, which the checks inside the loop cannot notice.
    EXPECT_EQ(screens, 12);
}
