#pragma once
// BinaryReader: bounds-checked reads of the BinaryWriter layout from bytes it does not own (they must
// outlive it). Returned strings and vectors are the caller's.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

// A read past the end, a string longer than its limit, a count larger than the bytes left or a bool
// byte other than 0/1 sets Failed(); that read and every later one return zero values (0, false, "",
// empty vectors) and consume nothing.
class BinaryReader {
public:
    static constexpr uint32_t kMaxStringLength = 1u << 20;

    explicit BinaryReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint8_t ReadU8();
    bool ReadBool();
    int32_t ReadI32();
    uint32_t ReadU32();
    int64_t ReadI64();
    uint64_t ReadU64();
    float ReadF32();
    double ReadF64();
    std::string ReadString(uint32_t maxLength = kMaxStringLength);

    std::vector<int32_t> ReadI32Vector();
    std::vector<float> ReadF32Vector();
    std::vector<std::string> ReadStringVector(uint32_t maxLength = kMaxStringLength);
    // A count, then readOne(*this) for each element; every element must take at least one byte.
    template <class T, class F>
    std::vector<T> ReadVector(F readOne) {
        uint32_t n = ReadCount(1);
        std::vector<T> out;
        for (uint32_t i = 0; i < n && !failed_; ++i) out.push_back(readOne(*this));
        if (failed_) out.clear();
        return out;
    }

    // Lets a type's Read reject a value it cannot accept (an id out of range, say).
    void Fail() { failed_ = true; }
    bool Failed() const { return failed_; }
    size_t Position() const { return pos_; }
    size_t Remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    // True and advances when n bytes are left; otherwise marks the reader failed.
    bool Take(size_t n, const uint8_t** out);
    uint64_t ReadLittle(int size);
    // Reads an element count and checks that count * minElementSize bytes are left.
    uint32_t ReadCount(size_t minElementSize);

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace eng
