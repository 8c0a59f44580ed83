/*
 * Turns the rendered frame into PNG bytes and saves them to disk. ReadBackBuffer copies pixels out
 * of GL and puts them top row first, the order EncodePng expects. EncodePng builds the whole file
 * in memory as a signature and three chunks, and WritePng checks the image before encoding and
 * writes the result in one go. Only ReadBackBuffer touches GL, so the other two work on any filled
 * RgbaImage.
 */
#include "engine/render/Screenshot.h"

#include <GLES3/gl3.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace eng {

namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// Appends length, type, data and checksum. The CRC covers type and data but not the length, so
// `start` is taken after the length is written. A 13-byte IHDR payload takes 4 + 4 + 13 + 4 = 25
// bytes.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    PutBigEndian(out, static_cast<uint32_t>(size));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
    PutBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

RgbaImage Screenshot::ReadBackBuffer(int width, int height) {
    RgbaImage img;
    if (width <= 0 || height <= 0) return img;
    img.width = width;
    img.height = height;
    img.pixels.resize(static_cast<size_t>(width) * height * 4);
    // Rows must be packed without padding because the flip below steps by width * 4. With an
    // alignment of 8, a 3-pixel row of 12 bytes would be padded to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    // GL rows run bottom-up; flip them.
    size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(stride);
    // Swapping stops at the middle: with 5 rows, 0 and 4 swap, 1 and 3 swap, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &img.pixels[y * stride];
        uint8_t* b = &img.pixels[(height - 1 - y) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    return img;
}

// Trusts `pixels` to hold width * height * 4 bytes, since the row copies are not bounds-checked;
// WritePng tests this first.
std::vector<uint8_t> Screenshot::EncodePng(const RgbaImage& image) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    uint8_t header[13];
    uint32_t w = static_cast<uint32_t>(image.width), h = static_cast<uint32_t>(image.height);
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<uint8_t>(w >> (24 - 8 * i));
        header[4 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
    }
    header[8] = 8;   // bits per channel
    header[9] = 6;   // RGBA
    header[10] = 0;  // deflate
    header[11] = 0;  // adaptive filtering
    header[12] = 0;  // no interlace
    PutChunk(out, "IHDR", header, sizeof header);

    // Each row gets filter type 0 (none); zlib does the rest.
    size_t stride = static_cast<size_t>(w) * 4;
    // Each row grows by its filter byte: a 2x2 image has a stride of 8 and 18 raw bytes, with row
    // 1's filter at index 9 and its pixels from 10.
    std::vector<uint8_t> raw((stride + 1) * h);
    for (uint32_t y = 0; y < h; ++y) {
        raw[y * (stride + 1)] = 0;
        std::memcpy(&raw[y * (stride + 1) + 1], &image.pixels[y * stride], stride);
    }
    // compressBound gives the worst case; compress2 then replaces packedSize with the real length,
    // and only that many bytes go into IDAT.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return {};
    PutChunk(out, "IDAT", packed.data(), packedSize);
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

bool Screenshot::WritePng(const RgbaImage& image, const std::string& path, std::string& error) {
    if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        error = "screenshot " + path + ": the image is empty or its size is wrong";
        return false;
    }
    std::vector<uint8_t> png = EncodePng(image);
    if (png.empty()) {
        error = "screenshot " + path + ": compression failed";
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f) {
        error = "screenshot " + path + ": cannot open for writing";
        return false;
    }
    if (std::fwrite(png.data(), 1, png.size(), f.get()) != png.size()) {
        error = "screenshot " + path + ": write failed";
        return false;
    }
    return true;
}

}  // namespace eng
