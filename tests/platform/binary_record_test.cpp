#include "platform/binary_record.h"

#include "platform/file_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

using morvel::BinaryRecord;

namespace {

// A control record with every kind of field: text of room 10 at 0, int16 at 11, uint32 at 13,
// double at 17, extended at 25, bool at 35, int8 at 36, uint16 at 37, int32 at 39; 43 bytes.
BinaryRecord sample_record() {
    BinaryRecord r(43);
    r.set_string(0, 10, QString::fromUtf8("Účet"));
    r.set_int16(11, -2);
    r.set_uint32(13, 0x12345678u);
    r.set_double(17, 1.5);
    r.set_extended(25, 21.0);
    r.set_bool(35, true);
    r.set_int8(36, -1);
    r.set_uint16(37, 65535);
    r.set_int32(39, -100000);
    return r;
}

const QByteArray kSampleBytes = QByteArray::fromHex(
    "04 DA E8 65 74 00 00 00 00 00 00"  // "Účet" in windows-1250, room zeroed
    "FE FF"                             // -2
    "78 56 34 12"                       // 0x12345678
    "00 00 00 00 00 00 F8 3F"           // 1.5
    "00 00 00 00 00 00 00 A8 03 40"     // 21.0 as 80-bit
    "01"                                // true
    "FF"                                // -1
    "FF FF"                             // 65535
    "60 79 FE FF");                     // -100000

} // namespace

TEST(BinaryRecord, WritesTheGoldenBytes) {
    EXPECT_EQ(sample_record().bytes().toHex(' '), kSampleBytes.toHex(' '));
}

TEST(BinaryRecord, ReadsTheGoldenBytesBack) {
    const BinaryRecord r = BinaryRecord::from_bytes(kSampleBytes, 43);
    EXPECT_EQ(r.string_at(0, 10), QString::fromUtf8("Účet"));
    EXPECT_EQ(r.int16_at(11), -2);
    EXPECT_EQ(r.uint16_at(11), 65534);
    EXPECT_EQ(r.uint32_at(13), 0x12345678u);
    EXPECT_EQ(r.double_at(17), 1.5);
    EXPECT_EQ(r.extended_at(25), 21.0);
    EXPECT_TRUE(r.bool_at(35));
    EXPECT_EQ(r.int8_at(36), -1);
    EXPECT_EQ(r.uint8_at(36), 255);
    EXPECT_EQ(r.uint16_at(37), 65535);
    EXPECT_EQ(r.int32_at(39), -100000);
}

TEST(BinaryRecord, LongTextIsCutToItsRoomAndOldRoomIsCleared) {
    BinaryRecord r(12);
    r.set_string(0, 10, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(r.bytes().left(11), QByteArray("\x0A" "ABCDEFGHIJ"));
    r.set_string(0, 10, "xy");
    EXPECT_EQ(r.bytes(), QByteArray("\x02xy", 3) + QByteArray(9, '\0'));
    // A damaged length byte never reads past the field's room.
    BinaryRecord damaged = BinaryRecord::from_bytes(QByteArray("\xFF" "abcdefghijklmn"), 12);
    EXPECT_EQ(damaged.string_at(0, 4), "abcd");
}

TEST(BinaryRecord, ShortOrMissingFileReadsAsZeros) {
    morvel::test::TempFolder temp;
    temp.write("short.idx", QByteArray::fromHex("03414243 0500"));
    const BinaryRecord r = BinaryRecord::load(temp.file("short.idx"), 20);
    EXPECT_EQ(r.size(), 20);
    EXPECT_EQ(r.string_at(0, 3), "ABC");
    EXPECT_EQ(r.int16_at(4), 5);
    EXPECT_EQ(r.int32_at(6), 0);
    EXPECT_EQ(r.double_at(10), 0.0);
    EXPECT_EQ(r.string_at(18, 1), "");
    const BinaryRecord missing = BinaryRecord::load(temp.file("none.idx"), 8);
    EXPECT_EQ(missing.bytes(), QByteArray(8, '\0'));
}

TEST(BinaryRecord, FieldOutsideTheRecordThrows) {
    BinaryRecord r(10);
    EXPECT_THROW(r.int32_at(8), std::out_of_range);
    EXPECT_THROW(r.set_string(5, 5, "x"), std::out_of_range);
    EXPECT_THROW(r.set_extended(1, 1.0), std::out_of_range);
    EXPECT_THROW(r.bool_at(-1), std::out_of_range);
}

TEST(BinaryRecord, SaveReplacesTheFileWhole) {
    morvel::test::TempFolder temp;
    temp.write("rid.idx", QByteArray(100, 'x'));
    sample_record().save(temp.file("rid.idx"));
    EXPECT_EQ(temp.read("rid.idx"), kSampleBytes);
    EXPECT_THROW(sample_record().save(temp.file("no/such/folder/rid.idx")), morvel::FileError);
}

TEST(BinaryRecord, ExtendedFloatEdgeValues) {
    unsigned char bytes[10];
    for (double v : {0.0, -0.0, 1.0, -1.0, 0.1, 1e300, -1e-300, 4.9e-324, DBL_MAX, DBL_MIN,
                     std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        morvel::double_to_extended(v, bytes);
        const double back = morvel::extended_to_double(bytes);
        EXPECT_EQ(back, v) << v;
        EXPECT_EQ(std::signbit(back), std::signbit(v)) << v;
    }
    morvel::double_to_extended(std::nan(""), bytes);
    EXPECT_TRUE(std::isnan(morvel::extended_to_double(bytes)));
    // Beyond the range of a double: infinity and zero.
    const unsigned char huge[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F};
    EXPECT_TRUE(std::isinf(morvel::extended_to_double(huge)));
    const unsigned char tiny[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00};
    EXPECT_EQ(morvel::extended_to_double(tiny), 0.0);
}

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
// The processor's own 80-bit format is an independent reference here.
TEST(BinaryRecord, ExtendedFloatAgreesWithTheProcessor) {
    for (long double v : {1.0L / 3.0L, -2.0L / 7.0L, 123456.789L, 1e-4000L, 1e4000L, 0.5L}) {
        unsigned char native[16] = {};
        std::memcpy(native, &v, 10);
        EXPECT_EQ(morvel::extended_to_double(native), static_cast<double>(v)) << static_cast<double>(v);
        const double d = static_cast<double>(v);
        if (!std::isfinite(d) || d == 0.0) continue;
        unsigned char ours[10];
        morvel::double_to_extended(d, ours);
        const long double widened = d;
        EXPECT_EQ(std::memcmp(ours, &widened, 10), 0) << d;
    }
}
#endif
