#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/control/ledger_settings.h"
#include "platform/binary_record.h"
#include "platform/file_error.h"
#include "support/temp_folder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <cstring>

using namespace morvel;
using morvel::ledger::LedgerControlRecord;

TEST(LedgerControlRecord, NewRecordHoldsTheDefaultsByteForByte) {
    test::TempFolder temp;
    const QString path = temp.file("rid_ucet.idx");
    const LedgerControlRecord r = LedgerControlRecord::load_or_create(path);
    const QByteArray bytes = temp.read("rid_ucet.idx");
    ASSERT_EQ(bytes.size(), 252);
    QByteArray expected(252, '\0');
    expected[0] = 1;
    const double basic = 21.0, reduced = 15.0;
    std::memcpy(expected.data() + 92, &basic, 8);  // little-endian host
    std::memcpy(expected.data() + 100, &reduced, 8);
    expected[224] = 3;
    expected[228] = 1;
    EXPECT_EQ(bytes.toHex().toStdString(), expected.toHex().toStdString());
    EXPECT_EQ(r.organisation_type, 1);
    EXPECT_EQ(r.invoice_book_link, 1);
    EXPECT_FALSE(r.is_open_item_account(0));
    EXPECT_FALSE(r.is_result_account(0));
}

TEST(LedgerControlRecord, EachFieldLandsAtItsOffset) {
    LedgerControlRecord r;
    r.organisation_type = 2;
    r.cost_range1_from = 501;
    r.cost_range1_to = 502;
    r.revenue_range1_from = 601;
    r.revenue_range1_to = 602;
    for (int i = 0; i < 5; ++i) {
        r.customer_vat_accounts[i] = static_cast<std::int16_t>(311 + i);
        r.customer_other_accounts[i] = static_cast<std::int16_t>(316 + i);
        r.supplier_vat_accounts[i] = static_cast<std::int16_t>(321 + i);
        r.supplier_other_accounts[i] = static_cast<std::int16_t>(326 + i);
        r.purchase_vat_accounts[i] = static_cast<std::int16_t>(131 + i);
        r.sales_vat_accounts[i] = static_cast<std::int16_t>(231 + i);
        r.balance_watch_accounts[i] = static_cast<std::int16_t>(211 + i);
    }
    r.material_in_transit_account = 119;
    r.material_price_difference_account = 111;
    r.customers_account = 311;
    r.suppliers_account = 321;
    r.vat_account = 343;
    r.cash_account = 211;
    r.cost_range2_from = 551;
    r.cost_range2_to = 552;
    r.revenue_range2_from = 651;
    r.revenue_range2_to = 652;
    r.closed_months[0] = true;
    r.closed_months[12] = true;
    r.registration_lines = {QStringLiteral("Krajský soud Brno"), QStringLiteral("oddíl C, vložka 1234"),
                            QString(40, QChar(0x17E))};  // ž x 40: cut to 30
    r.invoice_book_link = 4;
    r.reserved_230[9] = -7;
    const BinaryRecord b = BinaryRecord::from_bytes(r.to_bytes(), 252);

    const struct {
        int offset;
        int value;
    } ints[] = {{2, 501},   {4, 502},   {6, 601},   {8, 602},   {10, 311},  {18, 315},  {20, 316},
                {28, 320},  {30, 321},  {38, 325},  {40, 326},  {48, 330},  {50, 119},  {52, 111},
                {54, 311},  {56, 321},  {58, 343},  {60, 131},  {64, 133},  {66, 231},  {70, 233},
                {72, 211},  {74, 551},  {76, 552},  {78, 651},  {80, 652},  {82, 134},  {84, 135},
                {86, 234},  {88, 235},  {108, 211}, {116, 215}, {224, 3},   {228, 4},   {248, -7}};
    for (const auto& c : ints) EXPECT_EQ(b.int16_at(c.offset), c.value) << "offset " << c.offset;
    EXPECT_EQ(b.uint8_at(0), 2);
    EXPECT_EQ(b.uint8_at(118), 1);
    EXPECT_EQ(b.uint8_at(119), 0);
    EXPECT_EQ(b.uint8_at(130), 1);
    EXPECT_EQ(b.double_at(92), 21.0);
    EXPECT_EQ(static_cast<unsigned char>(r.to_bytes()[131]), 17);  // length byte
    EXPECT_EQ(b.string_at(131, 30), QStringLiteral("Krajský soud Brno"));
    EXPECT_EQ(b.string_at(162, 30), QStringLiteral("oddíl C, vložka 1234"));
    EXPECT_EQ(r.to_bytes().mid(132, 3), QByteArray("Kra"));
    EXPECT_EQ(static_cast<unsigned char>(r.to_bytes()[194]), 0x9E);  // ž in windows-1250
    EXPECT_EQ(b.string_at(193, 30), QString(30, QChar(0x17E)));

    const LedgerControlRecord back = LedgerControlRecord::from_bytes(r.to_bytes());
    EXPECT_EQ(back.to_bytes(), r.to_bytes());
    EXPECT_EQ(back.sales_vat_accounts[4], 235);
    EXPECT_EQ(back.registration_lines[0], QStringLiteral("Krajský soud Brno"));
    EXPECT_TRUE(back.is_month_closed(12));
    EXPECT_FALSE(back.is_month_closed(1));
}

TEST(LedgerControlRecord, FillersAndReservedBytesStayAsFound) {
    QByteArray bytes(252, '\0');
    bytes[1] = 0x55;
    bytes[90] = 0x12;
    bytes[91] = 0x34;
    bytes[250] = 0x7f;
    bytes[251] = 0x01;
    bytes[140] = 'x';  // beyond the length of an empty registration line
    LedgerControlRecord r = LedgerControlRecord::from_bytes(bytes);
    r.cash_account = 211;
    const QByteArray out = r.to_bytes();
    EXPECT_EQ(out[1], 0x55);
    EXPECT_EQ(out.mid(90, 2), QByteArray("\x12\x34"));
    EXPECT_EQ(out.mid(250, 2), QByteArray("\x7f\x01"));
}

TEST(LedgerControlRecord, AccountSetsAndRanges) {
    LedgerControlRecord r;
    r.customer_other_accounts[4] = 315;
    r.supplier_vat_accounts[0] = 321;
    r.cost_range1_from = 501;
    r.cost_range1_to = 599;
    r.revenue_range2_from = 601;
    r.revenue_range2_to = 699;
    EXPECT_TRUE(ledger::fa_vydana(r, 315));
    EXPECT_FALSE(ledger::fa_vydana(r, 321));
    EXPECT_TRUE(ledger::fa_prijata(r, 321));
    EXPECT_FALSE(ledger::fa_prijata(r, 0));
    for (int account : {501, 599, 601, 699}) EXPECT_TRUE(r.is_result_account(account)) << account;
    for (int account : {0, 500, 600, 700}) EXPECT_FALSE(r.is_result_account(account)) << account;
}

TEST(LedgerControlRecord, ShortOrMissingFileIsAnError) {
    test::TempFolder temp;
    EXPECT_THROW(LedgerControlRecord::load(temp.file("rid_ucet.idx")), FileError);
    temp.write("rid_ucet.idx", QByteArray(251, '\0'));
    EXPECT_THROW(LedgerControlRecord::load_or_create(temp.file("rid_ucet.idx")), FileError);
    EXPECT_EQ(temp.read("rid_ucet.idx").size(), 251);  // not replaced with defaults
}

TEST(LedgerSettings, DefaultsAndRoundTrip) {
    test::TempFolder temp;
    const QString ini = temp.file("Nastaveni.ini");
    const ledger::LedgerSettings defaults = ledger::LedgerSettings::load(ini);
    EXPECT_EQ(defaults.typ_ds, 1);
    EXPECT_EQ(defaults.c_ufo, 0);
    EXPECT_FALSE(defaults.tisk_informaci);
    ledger::LedgerSettings s;
    s.sest_prijmeni = QStringLiteral("Nováková");
    s.typ_ds = 0;
    s.c_ufo = 14;
    s.opr_postaveni = QStringLiteral("jednatel");
    s.tisk_informaci = true;
    s.nasledna_kontrola = QStringLiteral("Ing. Černý");
    s.save(ini);
    const ledger::LedgerSettings back = ledger::LedgerSettings::load(ini);
    EXPECT_EQ(back.sest_prijmeni, s.sest_prijmeni);
    EXPECT_EQ(back.typ_ds, 0);
    EXPECT_EQ(back.c_ufo, 14);
    EXPECT_EQ(back.opr_postaveni, s.opr_postaveni);
    EXPECT_TRUE(back.tisk_informaci);
    EXPECT_EQ(back.nasledna_kontrola, s.nasledna_kontrola);
    EXPECT_EQ(ledger::tax_office_names().size(), 15);
    EXPECT_EQ(ledger::tax_office_names().at(14), QStringLiteral("013 - Specializovaný úřad"));
}
