#include "shared/core/file_times.h"

#include "support/temp_folder.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace morvel;

TEST(FileTimes, DosFormPacksTwoSecondStepsWithinItsYears) {
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 33));
    const auto packed = to_dos_date_time(moment);
    ASSERT_TRUE(packed.has_value());
    EXPECT_EQ(*packed, (44u << 25) | (3u << 21) | (5u << 16) | (14u << 11) | (7u << 5) | 16u);
    EXPECT_EQ(from_dos_date_time(*packed), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 32)));
    EXPECT_TRUE(to_dos_date_time(QDateTime(QDate(1980, 1, 1), QTime(0, 0))).has_value());
    EXPECT_TRUE(to_dos_date_time(QDateTime(QDate(2107, 12, 31), QTime(23, 59, 59))).has_value());
    EXPECT_FALSE(to_dos_date_time(QDateTime(QDate(1979, 12, 31), QTime(23, 59))).has_value());
    EXPECT_FALSE(to_dos_date_time(QDateTime(QDate(2108, 1, 1), QTime(0, 0))).has_value());

    DateValue value(5.0);
    EXPECT_FALSE(file_time_to_datetime(QDateTime(QDate(1970, 1, 2), QTime(0, 0)), value));
    EXPECT_EQ(value.serial(), 0.0);
    EXPECT_TRUE(file_time_to_datetime(moment, value));
    EXPECT_EQ(value.toIsoDateTime(), "2024-03-05 14:07:32");
}

TEST(FileTimes, NewestFileTimeRaisesOnlyToNewerMatchingFiles) {
    test::TempFolder temp;
    temp.write("Ucet/a.db", "x");
    temp.write("Ucet/b.DB", "x");
    temp.write("Ucet/c.txt", "x");
    ASSERT_TRUE(test::set_written(temp.file("Ucet/a.db"), QDateTime(QDate(2024, 1, 10), QTime(8, 0))));
    ASSERT_TRUE(test::set_written(temp.file("Ucet/b.DB"), QDateTime(QDate(2024, 2, 20), QTime(9, 30, 11))));
    ASSERT_TRUE(test::set_written(temp.file("Ucet/c.txt"), QDateTime(QDate(2025, 1, 1), QTime(0, 0))));

    DateValue newest;
    newest_file_time(temp.file("UCET"), "*.db", newest);
    EXPECT_EQ(newest.toIsoDateTime(), "2024-02-20 09:30:10");

    DateValue later = DateValue::fromYmd(2030, 1, 1);
    newest_file_time(temp.file("Ucet"), "*.db", later);
    EXPECT_EQ(later, DateValue::fromYmd(2030, 1, 1));
    newest_file_time(temp.file("missing"), "*.db", later);
    EXPECT_EQ(later, DateValue::fromYmd(2030, 1, 1));
}

TEST(FileTimes, FileDatePartsOfEachKind) {
    test::TempFolder temp;
    temp.write("Listin03.db", "x");
    ASSERT_TRUE(test::set_written(temp.file("Listin03.db"), QDateTime(QDate(2024, 3, 5), QTime(10, 15, 33))));
    FileDateParts parts;
    file_date_parts(2, temp.file("LISTIN03.DB"), parts);
    EXPECT_EQ(parts, (FileDateParts{5, 3, 2024, 10, 15}));

    file_date_parts(1, temp.file("Listin03.db"), parts);
    EXPECT_EQ(parts.year, QDate::currentDate().year());
    file_date_parts(3, temp.file("Listin03.db"), parts);
    EXPECT_GE(parts.year, 2024);

    FileDateParts missing{1, 1, 2000, 1, 1};
    file_date_parts(2, temp.file("none.db"), missing);
    EXPECT_EQ(missing, (FileDateParts{30, 12, 1899, 0, 0}));

    FileDateParts untouched{1, 2, 3, 4, 5};
    file_date_parts(4, temp.file("Listin03.db"), untouched);
    EXPECT_EQ(untouched, (FileDateParts{1, 2, 3, 4, 5}));
}
