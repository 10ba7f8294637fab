/*
 * Writes typed items into a memory filer, rewinds it and reads them back, checking values, order
 * and statuses. There is one read position, so reads must follow the order of the writes, with a
 * rewind between the two. A read that fails returns a status and leaves its output as it was.
 */
#include "host/filer/MemoryFiler.h"
#include "host/filer/TypedValueFiling.h"

#include <gtest/gtest.h>

using namespace cad;

TEST(MemoryFiler, ItemsReadBackInOrderAndType)
{
    MemoryFiler f;
    f.writeInt8(-5);
    f.writeUInt16(65535);
    // The value needs more than 32 bits, so a trip through a 32-bit integer would lose it.
    f.writeInt64(-(1LL << 40));
    f.writeBool(true);
    f.writeBoolean(false);
    f.writeDouble(0.1);
    f.writePoint2d({1, 2});
    f.writeVector3d({0, 0, -1});
    f.writeScale3d({1, 2, 3});
    f.writeString(L"文字");
    f.writeBytes({0, 255});
    f.writeHandle(Handle(0xABCDu));
    f.rewind();

    std::int8_t i8 = 0;
    std::uint16_t u16 = 0;
    std::int64_t i64 = 0;
    // b32 starts out true so that reading false visibly changes it.
    bool b8 = false, b32 = true;
    double d = 0;
    Point2d p;
    Vector3d v;
    Scale3d s;
    std::wstring text;
    std::vector<std::uint8_t> bytes;
    Handle h;
    EXPECT_EQ(f.readInt8(&i8), Status::ok);
    EXPECT_EQ(f.readUInt16(&u16), Status::ok);
    EXPECT_EQ(f.readInt64(&i64), Status::ok);
    EXPECT_EQ(f.readBool(&b8), Status::ok);
    EXPECT_EQ(f.readBoolean(&b32), Status::ok);
    EXPECT_EQ(f.readDouble(&d), Status::ok);
    EXPECT_EQ(f.readPoint2d(&p), Status::ok);
    EXPECT_EQ(f.readVector3d(&v), Status::ok);
    EXPECT_EQ(f.readScale3d(&s), Status::ok);
    EXPECT_EQ(f.readString(&text), Status::ok);
    EXPECT_EQ(f.readBytes(&bytes), Status::ok);
    EXPECT_EQ(f.readHandle(&h), Status::ok);
    EXPECT_EQ(i8, -5);
    EXPECT_EQ(u16, 65535);
    EXPECT_EQ(i64, -(1LL << 40));
    EXPECT_TRUE(b8);
    EXPECT_FALSE(b32);
    EXPECT_EQ(d, 0.1);
    EXPECT_EQ(p.y, 2);
    EXPECT_EQ(v.z, -1);
    EXPECT_EQ(s.sz, 3);
    EXPECT_EQ(text, L"文字");
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 255}));
    EXPECT_EQ(h.value(), 0xABCDu);
    // The twelve reads used up exactly what the twelve writes stored.
    EXPECT_TRUE(f.atEnd());
}

TEST(MemoryFiler, CorruptOrShortStreamsGiveStatusesAndKeepOutputs)
{
    MemoryFiler f;
    f.writeString(L"not a number");
    f.rewind();
    // The item is text, so an integer read is refused and v keeps its 42.
    std::int32_t v = 42;
    EXPECT_EQ(f.readInt32(&v), Status::invalidInput);
    EXPECT_EQ(v, 42);
    std::wstring text;
    EXPECT_EQ(f.readString(&text), Status::invalidInput) << "after an error every read fails";

    MemoryFiler empty;
    double d = 7;
    EXPECT_EQ(empty.readDouble(&d), Status::endOfFile);
    EXPECT_EQ(d, 7);
}

TEST(MemoryFiler, NestedItemsAndTypedValuesRoundTrip)
{
    MemoryFiler inner;
    inner.writeInt16(3);
    inner.writePoint3d({1, 2, 3});
    inner.writeString(L"x");
    MemoryFiler outer;
    writeFilerItems(&outer, inner.items());
    writeTypedValues(&outer, {{1, L"t"}, {40, 2.5}, {70, 3}, {10, Point3d(1, 1, 1)}, {310, ByteArray{9}}});
    outer.rewind();
    FilerItems back;
    // The nested items come out first, as they went in, and the read has to stop after the three
    // of them, or it would eat into the typed values behind.
    ASSERT_EQ(readFilerItems(&outer, back), Status::ok);
    EXPECT_EQ(back, inner.items());
    ResBuf::Items values;
    ASSERT_EQ(readTypedValues(&outer, values), Status::ok);
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[1].asReal(), 2.5);
    EXPECT_EQ(values[4].asBinary(), ByteArray{9});

    // A damaged count is refused instead of allocating without end.
    MemoryFiler bad;
    // The -1 sits where the reader expects the number of items.
    bad.writeInt32(-1);
    bad.rewind();
    EXPECT_EQ(readFilerItems(&bad, back), Status::invalidInput);
}
