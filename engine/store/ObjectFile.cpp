/*
 * Wraps a payload in a checked header on save and unwraps it on load. SaveBytes builds the whole
 * file in memory, writes it to a temporary file, renames that over the target and then syncs the
 * folder; this order keeps a half-written file from appearing under the target's name. LoadPayload
 * reads the header fields in the order SaveBytes wrote them and returns true only once the tag,
 * sizes and checksum agree.
 */
#include "engine/store/ObjectFile.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/app/Log.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define ENG_HAS_FSYNC 1
#endif

namespace fs = std::filesystem;

namespace eng {
namespace {

constexpr std::array<uint8_t, 4> kMagic = {'E', 'O', 'B', 'J'};
// Larger files are not ours; refusing them keeps a stray huge file from being read into memory.
constexpr uintmax_t kMaxFileSize = 64u << 20;

// Table-driven CRC-32, one byte per step; the table is built on the first call. Empty data skips
// the loop, so the two XORs with 0xFFFFFFFF cancel and the result is 0.
uint32_t Crc32(const std::vector<uint8_t>& data) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // One shift per bit: for i = 128 the first seven bring c down to 1 and the eighth
            // turns it into 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t b : data) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void Damaged(const std::string& path, const std::string& why) {
    Log::Warning("object file " + path + " cannot be loaded (" + why + ")");
}

// Writes all bytes and forces them to disk before the rename makes them visible.
bool WriteFileDurably(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        *error = std::strerror(errno);
        return false;
    }
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fsync covers only what the kernel already holds, so the stdio buffer has to be flushed
    // first.
    ok = ok && std::fflush(f) == 0;
#ifdef ENG_HAS_FSYNC
    ok = ok && ::fsync(fileno(f)) == 0;
#endif
    // errno is read before fclose, which may overwrite it; a later close error does not replace
    // the first one.
    if (!ok) *error = std::strerror(errno);
    if (std::fclose(f) != 0 && ok) {
        *error = std::strerror(errno);
        ok = false;
    }
    return ok;
}

// Syncs the folder entry so that the rename itself survives a power cut. Errors are ignored, since
// the new file is already in place. A bare file name has an empty parent, hence the ".".
void SyncFolder(const fs::path& folder) {
#ifdef ENG_HAS_FSYNC
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    (void)folder;
#endif
}

}  // namespace

bool ObjectFile::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool ObjectFile::SaveBytes(const std::string& tag, const std::vector<uint8_t>& payload,
                           const std::string& path) {
    BinaryWriter w;
    w.WriteRaw(kMagic.data(), kMagic.size());
    w.WriteU32(kFormatVersion);
    w.WriteString(tag);
    w.WriteU32(static_cast<uint32_t>(payload.size()));
    w.WriteU32(Crc32(payload));
    w.WriteRaw(payload.data(), payload.size());

    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) {
        Log::Error("object file " + path + " cannot be written (cannot create folder: " + ec.message() + ")");
        return false;
    }
    // In the target's folder, so the rename stays within one file system and can swap the files in
    // one step.
    std::string temp = path + ".tmp";
    std::string error;
    if (!WriteFileDurably(temp, w.Bytes(), &error)) {
        fs::remove(temp, ec);
        Log::Error("object file " + path + " cannot be written (" + temp + ": " + error + ")");
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        Log::Error("object file " + path + " cannot be written (rename failed: " + ec.message() + ")");
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool ObjectFile::LoadPayload(const std::string& tag, const std::string& path, std::vector<uint8_t>* payload) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return false;
    if (!fs::is_regular_file(status)) {
        Damaged(path, "not a regular file");
        return false;
    }
    uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxFileSize) {
        Damaged(path, ec ? ec.message() : "larger than " + std::to_string(kMaxFileSize) + " bytes");
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Damaged(path, "read failed");
        return false;
    }

    BinaryReader r(bytes);
    std::array<uint8_t, 4> magic{};
    for (auto& b : magic) b = r.ReadU8();
    if (r.Failed() || magic != kMagic) {
        Damaged(path, "not an object file");
        return false;
    }
    // The four fields are read in a row and not acted on until the Failed check below, which
    // covers them all.
    uint32_t version = r.ReadU32();
    std::string storedTag = r.ReadString(1024);
    uint32_t payloadSize = r.ReadU32();
    uint32_t crc = r.ReadU32();
    if (r.Failed()) {
        Damaged(path, "truncated or damaged header");
        return false;
    }
    if (version != kFormatVersion) {
        Damaged(path,
                "format version " + std::to_string(version) + ", expected " + std::to_string(kFormatVersion));
        return false;
    }
    if (storedTag != tag) {
        Damaged(path, "holds \"" + storedTag + "\", not \"" + tag + "\"");
        return false;
    }
    // The match must be exact: with 100 in the header, 90 bytes left count as truncated and 101 as
    // trailing.
    if (r.Remaining() != payloadSize) {
        Damaged(path, r.Remaining() < payloadSize ? "truncated" : "trailing bytes after the payload");
        return false;
    }
    // The size check above makes the range from here to the end exactly payloadSize bytes.
    payload->assign(bytes.begin() + static_cast<std::ptrdiff_t>(r.Position()), bytes.end());
    if (Crc32(*payload) != crc) {
        payload->clear();
        Damaged(path, "checksum mismatch");
        return false;
    }
    return true;
}

// Tells apart the ways Load can refuse a payload, testing for a failed read first because that can
// leave bytes over too. If Read stops cleanly after 96 of 100 bytes, the text says 4 bytes left
// over.
void ObjectFile::ReportBadPayload(const std::string& tag, const std::string& path, const BinaryReader& r) {
    Damaged(path, "\"" + tag + "\" payload does not read back: " +
                      (r.Failed()  ? "read failed at byte " + std::to_string(r.Position())
                       : r.AtEnd() ? std::string("rejected by the type")
                                   : std::to_string(r.Remaining()) + " bytes left over"));
}

}  // namespace eng
