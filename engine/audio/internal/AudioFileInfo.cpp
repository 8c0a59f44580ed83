/*
 * Works out how long a WAV or Ogg Vorbis file plays without decoding it. ReadLength picks the
 * format from the first 12 bytes; WavLength then divides the data size by the byte rate, while
 * OggLength divides the last sample position by the sample rate. Failures go through Fail, which
 * returns -1 and fills the message if the caller wants one.
 */
#include "engine/audio/internal/AudioFileInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace eng {

namespace {

// Little-endian. The top byte is widened before the shift, as shifting 128 or more by 24 would
// overflow a signed int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint64_t U64(const unsigned char* p) { return U32(p) | (uint64_t(U32(p + 4)) << 32); }

float Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return -1;
}

std::vector<unsigned char> ReadRange(std::ifstream& in, std::streamoff from, std::streamoff count) {
    std::vector<unsigned char> buf(static_cast<size_t>(count));
    in.seekg(from);
    in.read(reinterpret_cast<char*>(buf.data()), count);
    buf.resize(static_cast<size_t>(in.gcount()));
    // A short read leaves the stream failed, and later seeks would do nothing without this.
    in.clear();
    return buf;
}

float WavLength(std::ifstream& in, std::streamoff size, const std::string& path, std::string* error) {
    auto head = ReadRange(in, 0, size < 65536 ? size : 65536);
    uint32_t byteRate = 0;
    for (size_t p = 12; p + 8 <= head.size();) {
        uint32_t len = U32(&head[p + 4]);
        if (std::memcmp(&head[p], "fmt ", 4) == 0 && p + 8 + 16 <= head.size())
            byteRate = U32(&head[p + 8 + 8]);
        if (std::memcmp(&head[p], "data", 4) == 0) {
            if (byteRate == 0) return Fail(error, path + ": WAV data before a valid fmt chunk");
            // Only the chunk's header has to lie in the bytes read. 352800 bytes at 176400 bytes a
            // second give 2 s.
            return static_cast<float>(len) / static_cast<float>(byteRate);
        }
        p += 8 + len + (len & 1);
    }
    return Fail(error, path + ": WAV file without a data chunk");
}

float OggLength(std::ifstream& in, std::streamoff size, const std::string& path, std::string* error) {
    // The first page carries the Vorbis identification header with the sample rate.
    auto head = ReadRange(in, 0, size < 4096 ? size : 4096);
    if (head.size() < 28) return Fail(error, path + ": truncated Ogg file");
    size_t segs = head[26];
    // The page header is 27 bytes, its last one counting the segment table entries that follow;
    // the packet starts after them.
    size_t packet = 27 + segs;
    if (packet + 16 > head.size() || std::memcmp(&head[packet], "\x01vorbis", 7) != 0)
        return Fail(error, path + ": Ogg stream is not Vorbis");
    // Skips the 7-byte signature, a 4-byte version and the channel count.
    uint32_t rate = U32(&head[packet + 12]);
    if (rate == 0) return Fail(error, path + ": Vorbis sample rate is 0");
    // The last page's granule position is the stream's length in samples.
    std::streamoff tailStart = size > 65536 ? size - 65536 : 0;
    auto tail = ReadRange(in, tailStart, size - tailStart);
    // Searches backwards for the last page, starting 14 bytes from the end so that the 8-byte
    // position at offset 6 can be read whole.
    for (size_t p = tail.size() >= 14 ? tail.size() - 14 : 0;; --p) {
        if (std::memcmp(&tail[p], "OggS", 4) == 0) {
            uint64_t granule = U64(&tail[p + 6]);
            // All ones marks a page on which no packet ends, so the search goes on to an earlier
            // one. Position 96000 at 48000 Hz gives 2 s.
            if (granule != ~uint64_t{0}) return static_cast<float>(static_cast<double>(granule) / rate);
        }
        if (p == 0) break;
    }
    return Fail(error, path + ": no Ogg page with a sample position");
}

}  // namespace

float AudioFileInfo::ReadLength(const std::string& path, std::string* error) {
    // Opened at the end, so that tellg gives the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Fail(error, path + ": cannot open file");
    std::streamoff size = in.tellg();
    auto magic = ReadRange(in, 0, 12);
    if (magic.size() >= 12 && std::memcmp(magic.data(), "RIFF", 4) == 0 &&
        std::memcmp(&magic[8], "WAVE", 4) == 0)
        return WavLength(in, size, path, error);
    if (magic.size() >= 4 && std::memcmp(magic.data(), "OggS", 4) == 0)
        return OggLength(in, size, path, error);
    return Fail(error, path + ": not a WAV or Ogg Vorbis file");
}

}  // namespace eng
