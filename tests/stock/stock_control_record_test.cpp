/*
 * Pins down the 108-byte control record: its defaults, the offset of its fields, the refusal of a
 * short file and the questions answered from its code ranges. The expected bytes are built by
 * hand, so a change of layout shows up even if writing and reading still agree with each other.
 */
#include "stock/core/control/stock_control_record.h"
#include "platform/file_error.h"
#include "support/temp_folder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::stock;

namespace {

// Numbers take two bytes, low byte first. Each of the four labels takes 16 bytes from offset 26: a
// length byte, then room for 15 characters. The last two bytes are the length and letter of the
// ledger drive, the H coming from "home/install".
QByteArray golden_defaults() {
    QByteArray b(108, '\0');
    b[0] = 50;
    for (int n = 0; n < 4; ++n) {
        const int at = 26 + 16 * n;
        b[at] = 11;
        const QByteArray label = QByteArray::number(n + 1) + ". nezad\xE1no";  // "á" is one byte in windows-1250
        b.replace(at + 1, label.size(), label);
    }
    b[94] = 49;
    b[96] = 99;
    b[98] = 1;
    b[100] = 1;
    b[102] = 1;
    b[106] = 1;
    b[107] = 'H';
    return b;
}

} // namespace

TEST(StockControlRecord, NewRecordIsTheGoldenBytes) {
    test::TempFolder temp;
    const QString path = temp.file("rid_zas.idx");
    const StockControlRecord record = StockControlRecord::load_or_create(path, "home/install");
    EXPECT_EQ(temp.read("rid_zas.idx"), golden_defaults());
    EXPECT_EQ(record.indication_labels[0], QString::fromUtf8("1. nezadáno"));
    EXPECT_EQ(record.ledger_drive, "H");
}

// The values differ from the defaults, so a field that is skipped on writing or reading is
// noticed.
TEST(StockControlRecord, EveryFieldRoundTripsAtItsOffset) {
    StockControlRecord r = StockControlRecord::defaults("/x");
    r.issue_from = 60;
    r.undelivered = {10, 12};
    r.activity_required = {CodeRange{30, 39}, CodeRange{60, 69}};
    r.invoiced_codes = {70, 79};
    r.invoiced_groups = {CodeRange{1, 5}, CodeRange{-3, 300}};
    r.indication_labels = {"Traktor", "Pole č. 2", "ABCDEFGHIJKLMNOPQ", ""};
    r.indication_required = {true, false, false, true};
    r.transfer_plus = 48;
    r.transfer_minus = 98;
    r.asset_accounts_by_centre = 2;
    r.cost_accounts_by_centre = 2;
    r.negative_stock = 3;
    r.posted_indication = 4;
    r.ledger_drive = "K";
    const QByteArray bytes = r.to_bytes();
    ASSERT_EQ(bytes.size(), 108);
    EXPECT_EQ(bytes.mid(2, 4), QByteArray::fromHex("0a000c00"));
    // -3 is stored as fd ff and 300 (0x012c) as 2c 01, which covers a negative number and one
    // wider than a byte.
    EXPECT_EQ(bytes.mid(22, 4), QByteArray::fromHex("fdff2c01"));
    EXPECT_EQ(bytes.mid(90, 4), QByteArray::fromHex("01000001"));
    EXPECT_EQ(bytes.at(58), 15);  // the third label cut to its room
    EXPECT_EQ(bytes.mid(102, 6), QByteArray::fromHex("03000400014b"));

    StockControlRecord back = StockControlRecord::from_bytes(bytes);
    // The label of 17 letters comes back with 15, so the original is shortened before the
    // comparison.
    r.indication_labels[2] = "ABCDEFGHIJKLMNO";
    EXPECT_EQ(back, r);
}

// One byte short is enough for a refusal, and the file must not be replaced by defaults.
TEST(StockControlRecord, ShortFileIsRefusedAndNothingIsRewritten) {
    test::TempFolder temp;
    temp.write("rid_zas.idx", QByteArray(107, '\0'));
    EXPECT_THROW(StockControlRecord::load_or_create(temp.file("rid_zas.idx"), "/"), FileError);
    EXPECT_EQ(temp.read("rid_zas.idx").size(), 107);
}

// Both ends of a range belong to it. Invoicing needs the code in its range and the group in one of
// the two group ranges, so group 6 fails with code 70 and code 80 fails with group 1.
TEST(StockControlRecord, CodeRangesDecideDirectionActivityAndInvoicing) {
    StockControlRecord r = StockControlRecord::defaults("/");
    EXPECT_FALSE(r.is_issue(49));
    EXPECT_TRUE(r.is_issue(50));
    EXPECT_FALSE(r.requires_activity(1));  // the default ranges (0, 0) hold no code of 1 or more
    r.activity_required = {CodeRange{30, 39}, CodeRange{60, 69}};
    EXPECT_TRUE(r.requires_activity(35));
    EXPECT_FALSE(r.requires_activity(45));
    EXPECT_TRUE(r.requires_activity(60));
    r.invoiced_codes = {70, 79};
    r.invoiced_groups = {CodeRange{1, 5}, CodeRange{20, 20}};
    EXPECT_TRUE(r.is_invoiced(70, 20));
    EXPECT_FALSE(r.is_invoiced(70, 6));
    EXPECT_FALSE(r.is_invoiced(80, 1));
}
