#pragma once
// BinaryWriter: appends little-endian values to a byte buffer it owns; Bytes() stays valid while it lives.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Layout: ints and floats in little-endian order (floats as their IEEE-754 bits), bool as one byte 0/1,
// strings as a u32 byte count then the bytes, vectors as a u32 element count then the elements.
// BinaryReader reads the same layout back.
class BinaryWriter {
public:
    void WriteU8(uint8_t v);
    void WriteBool(bool v);
    void WriteI32(int32_t v);
    void WriteU32(uint32_t v);
    void WriteI64(int64_t v);
    void WriteU64(uint64_t v);
    void WriteF32(float v);
    void WriteF64(double v);
    void WriteString(const std::string& v);
    // Raw bytes with no count in front (the reader must know the length).
    void WriteRaw(const uint8_t* data, size_t size);

    void WriteI32Vector(const std::vector<int32_t>& v);
    void WriteF32Vector(const std::vector<float>& v);
    void WriteStringVector(const std::vector<std::string>& v);
    // A count, then writeOne(*this, element) for each element.
    template <class T, class F>
    void WriteVector(const std::vector<T>& v, F writeOne) {
        WriteCount(v.size());
        for (const T& e : v) writeOne(*this, e);
    }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    size_t Size() const { return bytes_.size(); }

private:
    void WriteCount(size_t n);
    std::vector<uint8_t> bytes_;
};

}  // namespace eng
