#pragma once
// Screenshot: reads the GL back buffer into an RgbaImage and writes images as PNG files.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RgbaImage.h"

namespace eng {

class Screenshot {
public:
    // The current framebuffer (call before the swap), rows from the top. Needs a current GL context.
    static RgbaImage ReadBackBuffer(int width, int height);
    // An 8-bit RGBA PNG of the image; empty when compression fails (out of memory).
    static std::vector<uint8_t> EncodePng(const RgbaImage& image);
    // Writes the PNG; false with the reason (naming the path) in `error` when it cannot.
    static bool WritePng(const RgbaImage& image, const std::string& path, std::string& error);
};

}  // namespace eng
