/*
 * Appends values to a growing byte buffer, lowest byte first whatever the host's byte order.
 * Signed and floating-point values are turned into unsigned ones of the same width and share
 * WriteU32 and WriteU64. Strings and vectors put a count in front through WriteCount, so they can
 * be read back without a separate length.
 */
#include "engine/store/BinaryWriter.h"

#include <cassert>
#include <limits>

#include "engine/compat/Compat.h"

namespace eng {

void BinaryWriter::WriteU8(uint8_t v) { bytes_.push_back(v); }

void BinaryWriter::WriteBool(bool v) { bytes_.push_back(v ? 1 : 0); }

void BinaryWriter::WriteU32(uint32_t v) {
    // 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void BinaryWriter::WriteU64(uint64_t v) {
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The cast keeps the two's complement bits: -1 is stored as FF FF FF FF.
void BinaryWriter::WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }
void BinaryWriter::WriteI64(int64_t v) { WriteU64(static_cast<uint64_t>(v)); }
void BinaryWriter::WriteF32(float v) { WriteU32(BitCast<uint32_t>(v)); }
void BinaryWriter::WriteF64(double v) { WriteU64(BitCast<uint64_t>(v)); }

void BinaryWriter::WriteCount(size_t n) {
    // The count field is 32 bits wide, so a larger size would lose its upper bits.
    assert(n <= std::numeric_limits<uint32_t>::max());
    WriteU32(static_cast<uint32_t>(n));
}

void BinaryWriter::WriteString(const std::string& v) {
    // Counts bytes, not characters, so UTF-8 text and embedded zeros survive.
    WriteCount(v.size());
    bytes_.insert(bytes_.end(), v.begin(), v.end());
}

void BinaryWriter::WriteRaw(const uint8_t* data, size_t size) {
    bytes_.insert(bytes_.end(), data, data + size);
}

void BinaryWriter::WriteI32Vector(const std::vector<int32_t>& v) {
    WriteVector(v, [](BinaryWriter& w, int32_t e) { w.WriteI32(e); });
}

void BinaryWriter::WriteF32Vector(const std::vector<float>& v) {
    WriteVector(v, [](BinaryWriter& w, float e) { w.WriteF32(e); });
}

void BinaryWriter::WriteStringVector(const std::vector<std::string>& v) {
    WriteVector(v, [](BinaryWriter& w, const std::string& e) { w.WriteString(e); });
}

}  // namespace eng
