/*
 * Decodes little-endian values from a byte span while moving one position forward. Fixed-size
 * numbers go through ReadLittle and Take, where the bounds are checked; strings and vectors first
 * pass ReadCount. The failure flag is sticky, so a caller can read a whole record and check
 * Failed() once at the end.
 */
#include "engine/store/BinaryReader.h"

#include "engine/compat/Compat.h"

namespace eng {

bool BinaryReader::Take(size_t n, const uint8_t** out) {
    // Compared with what is left rather than by adding to pos_, so a huge n cannot wrap around.
    if (failed_ || n > Remaining()) {
        failed_ = true;
        return false;
    }
    *out = bytes_.data() + pos_;
    pos_ += n;
    return true;
}

uint64_t BinaryReader::ReadLittle(int size) {
    const uint8_t* p = nullptr;
    if (!Take(static_cast<size_t>(size), &p)) return 0;
    uint64_t v = 0;
    // The first byte is the lowest: 34 12 reads as 0x1234.
    for (int i = 0; i < size; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

uint8_t BinaryReader::ReadU8() { return static_cast<uint8_t>(ReadLittle(1)); }

bool BinaryReader::ReadBool() {
    if (failed_ || Remaining() < 1) {
        failed_ = true;
        return false;
    }
    // Looks at the byte before advancing, so a rejected value is not consumed.
    uint8_t b = bytes_[pos_];
    if (b > 1) {
        failed_ = true;
        return false;
    }
    ++pos_;
    return b == 1;
}

uint32_t BinaryReader::ReadU32() { return static_cast<uint32_t>(ReadLittle(4)); }
uint64_t BinaryReader::ReadU64() { return ReadLittle(8); }
int32_t BinaryReader::ReadI32() { return static_cast<int32_t>(ReadU32()); }
int64_t BinaryReader::ReadI64() { return static_cast<int64_t>(ReadU64()); }
float BinaryReader::ReadF32() { return BitCast<float>(ReadU32()); }
double BinaryReader::ReadF64() { return BitCast<double>(ReadU64()); }

uint32_t BinaryReader::ReadCount(size_t minElementSize) {
    if (failed_ || Remaining() < 4) {
        failed_ = true;
        return 0;
    }
    size_t start = pos_;
    uint32_t n = ReadU32();
    // Multiplied in 64 bits: 0x40000000 elements of 4 bytes would wrap to 0 in 32 bits and pass.
    if (static_cast<uint64_t>(n) * minElementSize > Remaining()) {
        pos_ = start;
        failed_ = true;
        return 0;
    }
    return n;
}

std::string BinaryReader::ReadString(uint32_t maxLength) {
    size_t start = pos_;
    uint32_t n = ReadCount(1);
    if (failed_) return {};
    if (n > maxLength) {
        // Rewinds over the count too, which ReadCount has already consumed.
        pos_ = start;
        failed_ = true;
        return {};
    }
    if (n == 0) return {};
    const uint8_t* p = nullptr;
    // Cannot fail, since ReadCount(1) found n bytes left.
    Take(n, &p);
    return std::string(reinterpret_cast<const char*>(p), n);
}

std::vector<int32_t> BinaryReader::ReadI32Vector() {
    uint32_t n = ReadCount(4);
    std::vector<int32_t> out;
    // The reservation is bounded by the input, as ReadCount checked n * 4 bytes; after a failure n
    // is 0.
    out.reserve(n);
    for (uint32_t i = 0; i < n; ++i) out.push_back(ReadI32());
    return out;
}

std::vector<float> BinaryReader::ReadF32Vector() {
    uint32_t n = ReadCount(4);
    std::vector<float> out;
    out.reserve(n);
    for (uint32_t i = 0; i < n; ++i) out.push_back(ReadF32());
    return out;
}

std::vector<std::string> BinaryReader::ReadStringVector(uint32_t maxLength) {
    // Each string needs at least its 4-byte length.
    uint32_t n = ReadCount(4);
    std::vector<std::string> out;
    for (uint32_t i = 0; i < n && !failed_; ++i) out.push_back(ReadString(maxLength));
    if (failed_) out.clear();
    return out;
}

}  // namespace eng
