/*
 * Pins down the byte format shared by BinaryWriter and BinaryReader, and how the reader behaves on
 * bad input. Values are stored without type information, so reads must follow the order and types
 * of the writes. A failed read makes the reader fail for good: later reads return zero or empty
 * values, so callers can check Failed() once at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/store/BinaryReader.h"
#include "engine/store/BinaryWriter.h"

namespace {

TEST(BinaryReaderTest, ReadsBackEverythingTheWriterWrote) {
    eng::BinaryWriter w;
    w.WriteU8(0xAB);
    w.WriteBool(true);
    w.WriteBool(false);
    w.WriteI32(-123456789);
    w.WriteU32(0xDEADBEEF);
    w.WriteI64(std::numeric_limits<int64_t>::min());
    w.WriteU64(0x0123456789ABCDEFull);
    w.WriteF32(-3.25f);
    w.WriteF64(std::numeric_limits<double>::infinity());
    w.WriteString("Helicopter 2");
    w.WriteString("");
    w.WriteI32Vector({1, -2, 3});
    w.WriteF32Vector({0.5f, 1.5f});
    w.WriteStringVector({"a", "", "ccc"});
    // WriteVector and ReadVector handle the count and leave each element to the callback, so both
    // callbacks must use the same type.
    w.WriteVector(std::vector<int64_t>{7, 8}, [](eng::BinaryWriter& bw, int64_t v) { bw.WriteI64(v); });

    eng::BinaryReader r(w.Bytes());
    EXPECT_EQ(r.ReadU8(), 0xAB);
    EXPECT_TRUE(r.ReadBool());
    EXPECT_FALSE(r.ReadBool());
    EXPECT_EQ(r.ReadI32(), -123456789);
    EXPECT_EQ(r.ReadU32(), 0xDEADBEEFu);
    EXPECT_EQ(r.ReadI64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(r.ReadU64(), 0x0123456789ABCDEFull);
    EXPECT_EQ(r.ReadF32(), -3.25f);
    EXPECT_TRUE(std::isinf(r.ReadF64()));
    EXPECT_EQ(r.ReadString(), "Helicopter 2");
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.ReadI32Vector(), (std::vector<int32_t>{1, -2, 3}));
    EXPECT_EQ(r.ReadF32Vector(), (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(r.ReadStringVector(), (std::vector<std::string>{"a", "", "ccc"}));
    EXPECT_EQ(r.ReadVector<int64_t>([](eng::BinaryReader& br) { return br.ReadI64(); }),
              (std::vector<int64_t>{7, 8}));
    EXPECT_FALSE(r.Failed());
    // Reaching the end exactly shows that the reads together took as many bytes as the writes
    // produced.
    EXPECT_TRUE(r.AtEnd());
}

TEST(BinaryReaderTest, LittleEndianOnDisk) {
    eng::BinaryWriter w;
    w.WriteI32(0x01020304);
    w.WriteF32(1.0f);  // 0x3F800000
    // Lowest byte first: 0x01020304 becomes 4, 3, 2, 1. The exact match also shows that neither
    // value carries a tag or padding.
    EXPECT_EQ(w.Bytes(), (std::vector<uint8_t>{4, 3, 2, 1, 0x00, 0x00, 0x80, 0x3F}));
}

TEST(BinaryReaderTest, ReadingPastTheEndFailsAndReturnsZeroValuesFromThenOn) {
    std::vector<uint8_t> three = {1, 2, 3};
    eng::BinaryReader r(three);
    EXPECT_EQ(r.ReadI32(), 0);
    EXPECT_TRUE(r.Failed());
    // The read needs four bytes and only three exist; a failing read consumes none of them.
    EXPECT_EQ(r.Position(), 0u);
    // Even a read that would fit now returns zero: the reader stays failed.
    EXPECT_EQ(r.ReadU8(), 0);
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_TRUE(r.ReadI32Vector().empty());
}

TEST(BinaryReaderTest, RejectsLengthsAndValuesTheBytesCannotHold) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        void (*read)(eng::BinaryReader&);
    };
    // Lengths and counts are four little-endian bytes: {10, 0, 0, 0} promises ten characters where
    // two follow. In the string vector with a short element, the first string fits but the second
    // claims nine bytes with none left, so the whole result is dropped.
    const Case cases[] = {
        {"string longer than the bytes left",
         {10, 0, 0, 0, 'a', 'b'},
         [](eng::BinaryReader& r) { r.ReadString(); }},
        {"string over its limit",
         {5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e'},
         [](eng::BinaryReader& r) { r.ReadString(4); }},
        {"huge vector count",
         {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4},
         [](eng::BinaryReader& r) { r.ReadI32Vector(); }},
        {"huge string vector count",
         {0xFF, 0xFF, 0xFF, 0x7F},
         [](eng::BinaryReader& r) { r.ReadStringVector(); }},
        {"element short in a string vector",
         {2, 0, 0, 0, 1, 0, 0, 0, 'a', 9, 0, 0, 0},
         [](eng::BinaryReader& r) { EXPECT_TRUE(r.ReadStringVector().empty()); }},
        {"bool byte that is not 0 or 1", {2}, [](eng::BinaryReader& r) { r.ReadBool(); }},
        {"cut float", {0, 0, 0x80}, [](eng::BinaryReader& r) { r.ReadF32(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Failure sticks, so each case needs its own reader.
        eng::BinaryReader r(c.bytes);
        c.read(r);
        EXPECT_TRUE(r.Failed());
    }
}

}  // namespace
