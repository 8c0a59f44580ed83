/*
 * Checks that pictures come out as correct PNG data and that failed writes are reported. Checker
 * builds a small RGBA picture with known bytes; one test encodes it in memory, walks the chunks
 * with Be32 and inflates the rows with zlib to compare them with the source. The other goes
 * through the file system in a fresh temporary folder and looks at the result and the error text.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/Screenshot.h"
#include "support/TestEngine.h"

namespace {

uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Bytes run row by row, four per pixel, and wrap at 256: x 4, y 2, channel 3 gives 160 + 180 + 180
// = 520, stored as 8.
eng::RgbaImage Checker(int w, int h) {
    eng::RgbaImage img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                img.pixels.push_back(static_cast<uint8_t>((x * 40 + y * 90 + c * 60) & 0xFF));
    return img;
}

}  // namespace

// The PNG is read back by hand: chunk CRCs, the header and the inflated rows must match the picture.
TEST(ScreenshotTest, PngDecodesBackToThePixels) {
    eng::RgbaImage img = Checker(5, 3);
    std::vector<uint8_t> png = eng::Screenshot::EncodePng(img);
    ASSERT_GT(png.size(), 8u);
    ASSERT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    std::vector<uint8_t> idat;
    std::vector<std::string> order;
    for (size_t at = 8; at < png.size();) {
        uint32_t len = Be32(&png[at]);
        std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        order.push_back(type);
        const uint8_t* data = &png[at + 8];
        // The CRC covers the four type bytes and the data but not the length, hence len + 4.
        EXPECT_EQ(Be32(data + len), crc32(0, &png[at + 4], len + 4)) << type << " CRC";
        if (type == "IHDR") {
            EXPECT_EQ(Be32(data), 5u);
            EXPECT_EQ(Be32(data + 4), 3u);
            EXPECT_EQ(data[8], 8);  // bits
            EXPECT_EQ(data[9], 6);  // RGBA
        }
        if (type == "IDAT") idat.insert(idat.end(), data, data + len);
        // Twelve bytes surround the data: length, type and CRC, four each.
        at += 12 + len;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // Each row is a filter byte plus 5 * 4 pixel bytes, 21 in all, so three rows make 63.
    std::vector<uint8_t> raw(3 * (1 + 5 * 4));
    uLongf rawLen = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawLen, idat.data(), idat.size()), Z_OK);
    ASSERT_EQ(rawLen, raw.size());
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(raw[y * 21], 0);  // no filter
        EXPECT_EQ(std::memcmp(&raw[y * 21 + 1], &img.pixels[y * 20], 20), 0) << "row " << y;
    }
}

TEST(ScreenshotTest, WritePngReportsBadInputAndPaths) {
    std::string dir = testing_support::FreshTempDir("shot");
    std::string error;
    eng::RgbaImage img = Checker(4, 4);
    ASSERT_TRUE(eng::Screenshot::WritePng(img, dir + "/a.png", error)) << error;
    EXPECT_GT(std::filesystem::file_size(dir + "/a.png"), 50u);

    EXPECT_FALSE(eng::Screenshot::WritePng(img, dir + "/missing/folder/b.png", error));
    EXPECT_NE(error.find("missing/folder/b.png"), std::string::npos) << error;
    // Leaves 63 bytes where a 4 by 4 picture needs 64.
    img.pixels.pop_back();
    EXPECT_FALSE(eng::Screenshot::WritePng(img, dir + "/c.png", error));
    EXPECT_NE(error.find("c.png"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}
