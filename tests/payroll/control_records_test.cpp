#include "payroll/core/control/auxiliary_options_record.h"
#include "payroll/core/control/bank_record.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "platform/file_error.h"
#include "shared/core/keyring_secrets.h"
#include "support/temp_folder.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// Bytes written as hex pairs ("06 40" is 0x06 0x40).
QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

// A short string as the files keep it: length byte, windows-1250 text, zero fill.
QByteArray short_string(const QByteArray& cp1250, int room) {
    QByteArray bytes(1, char(cp1250.size()));
    bytes += cp1250;
    bytes.append(room - cp1250.size(), '\0');
    return bytes;
}

struct Span {
    int offset;
    QByteArray bytes;
};

void expect_spans(const QByteArray& record, const std::vector<Span>& spans) {
    for (const Span& s : spans)
        EXPECT_EQ(record.mid(s.offset, s.bytes.size()).toHex(' '), s.bytes.toHex(' ')) << "offset " << s.offset;
}

} // namespace

TEST(PayrollSettingsRecord, NewRecordHasTheDefaultsAtTheirOffsetsAndZeroReservedBytes) {
    const QByteArray bytes = PayrollSettingsRecord::new_for_year(2023, QStringLiteral("K/instalace")).to_bytes();
    ASSERT_EQ(bytes.size(), 676);
    const QByteArray nezadano = "nezad\xE1no";  // "á" in windows-1250
    expect_spans(bytes, {
        {0, hex("01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")},
        {24, short_string(nezadano + " 1", 20)},
        {108, short_string(nezadano + " 5", 20)},
        {129, QByteArray(7, '\0')},                      // reserved
        {136, hex("00 00 00 00")},
        {154, QByteArray(2, '\0')},                      // reserved
        {156, hex("00 00 00 00 00 00 1A 40")},           // 6.5
        {164, hex("00 00 00 00 00 00 39 40")},           // 25.0
        {172, hex("00 00 00 00 00 00 12 40")},           // 4.5
        {180, hex("00 00 00 00 00 00 22 40")},           // 9.0
        {188, hex("01 00 00 00 3F 42 0F 00 00 00 00 00 00 00 00 00")},  // 1, 999999, 0, 0
        {220, hex("01")},
        {221, QByteArray(35, '\0')},                     // reserved
        {256, hex("D2 00 A4 01 41 05")},                 // 210, 420, 1345
        {292, short_string(nezadano, 20)},
        {481, short_string(nezadano, 20)},
        {502, hex("01 00 01 01")},
        {542, QByteArray(132, '\0')},
        {674, hex("01") + "K"},
    });
}

TEST(PayrollSettingsRecord, ChangingOneFieldChangesOnlyItsBytesAndKeepsReservedBytesOfTheFile) {
    test::TempFolder temp;
    QByteArray original = PayrollSettingsRecord::new_for_year(2026, QStringLiteral("/")).to_bytes();
    original[130] = 'R';  // reserved bytes another program wrote
    original[240] = 'S';
    temp.write("rid_mzdy.idx", original);
    PayrollSettingsRecord record = PayrollSettingsRecord::load(temp.file("rid_mzdy.idx"));
    record.month_posted_marks[2] = QStringLiteral("31.3.2026");
    record.save(temp.file("rid_mzdy.idx"));
    const QByteArray changed = temp.read("rid_mzdy.idx");
    ASSERT_EQ(changed.size(), 676);
    QByteArray expected = original;
    expected.replace(542 + 22, 11, short_string("31.3.2026", 10));
    EXPECT_EQ(changed.toHex(' '), expected.toHex(' '));
    EXPECT_DOUBLE_EQ(PayrollSettingsRecord::load(temp.file("rid_mzdy.idx")).employee_social_rate, 7.1);
}

TEST(PayrollSettingsRecord, ModuleRangesFollowTheLayoutBytes) {
    PayrollSettingsRecord r;
    const std::int8_t layout[18] = {1, 20, 21, 22, 24, 25, 26, 30, 31, 32, 33, 34, 35, 40, 41, 42, 43, 44};
    std::copy(std::begin(layout), std::end(layout), r.module_columns.begin());
    EXPECT_EQ(r.module_first_column(1), 1);
    EXPECT_EQ(r.module_last_column(1), 20);
    EXPECT_TRUE(r.in_module_range(3, 23));
    EXPECT_TRUE(r.in_module_range(10, 40));
    EXPECT_FALSE(r.in_module_range(10, 41));
    EXPECT_EQ(r.module_first_column(14), 44);
    EXPECT_EQ(r.module_first_column(15), 0);
}

TEST(PayrollSettingsRecord, AShortFileIsRefusedWithItsName) {
    test::TempFolder temp;
    temp.write("rid_mzdy.idx", QByteArray(600, '\0'));
    try {
        PayrollSettingsRecord::load(temp.file("rid_mzdy.idx"));
        FAIL() << "a short record was read";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains("rid_mzdy.idx"));
    }
}

TEST(AuxiliaryOptionsRecord, DefaultsAndOneChangedOptionAreByteExact) {
    test::TempFolder temp;
    const QString path = auxiliary_options_path(temp.path());
    AuxiliaryOptionsRecord options = AuxiliaryOptionsRecord::load_or_defaults(path);
    EXPECT_FALSE(QFile::exists(path));  // defaults are not written by reading
    options.save(path);
    EXPECT_EQ(temp.read("rid_pom.idx").toHex(' '),
              hex("00 00 00 00 01 01 02 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00").toHex(' '));

    options.note_5000_from = QStringLiteral("123456");  // cut to its room of five
    options.payslip_aspects[1] = QStringLiteral("7");
    options.save(path);
    EXPECT_EQ(temp.read("rid_pom.idx").toHex(' '),
              hex("00 00 00 00 01 01 02 02 05 31 32 33 34 35 00 00 00 00 00 00 00 01 37 00 00 00 00").toHex(' '));
    EXPECT_EQ(AuxiliaryOptionsRecord::load_or_defaults(path).note_5000_from, "12345");
}

TEST(BankRecord, LayoutIsByteExactAndKeyPartsNeverReachTheFile) {
    test::TempFolder temp;
    SecretStore secrets(QStringLiteral("morvel-test-") + QString::number(QDateTime::currentMSecsSinceEpoch()), 2000);
    const BankKeyParts keys(secrets, QStringLiteral("FIRMA26"));
    BankRecord record = BankRecord::load_or_defaults(bank_record_path(temp.path()));
    EXPECT_EQ(record.page, 1);
    save_bank_record(temp.path(), record, keys);
    QByteArray expected(888, '\0');
    expected[887] = 1;
    EXPECT_EQ(temp.read("rid_bank.idx").toHex(' '), expected.toHex(' '));
    EXPECT_FALSE(QFile::permissions(temp.file("rid_bank.idx")).testAnyFlags(QFileDevice::ReadOther | QFileDevice::ReadGroup));

    record.payees[1].account = QStringLiteral("123456789");
    record.set_text("csob_pevna_cast_klice", QStringLiteral("ABC123"));
    record.set_text("waldviertler_kod_tajna_cast", QStringLiteral("XYZ"));
    record.set_text("jmeno_organizace", QStringLiteral("Družstvo"));
    record.page = 3;
    const bool in_keyring = save_bank_record(temp.path(), record, keys);
    EXPECT_EQ(in_keyring, !secrets.keyring_missing());
    expected.replace(21, 10, short_string("123456789", 9));
    expected.replace(300, 9, short_string("Dru\x9Estvo", 8));  // "ž" in windows-1250
    expected[887] = 3;
    // With a keyring or without one (then the run keeps them in memory), the file holds no key part.
    EXPECT_EQ(temp.read("rid_bank.idx").toHex(' '), expected.toHex(' '));
    BankRecord read = BankRecord::load_or_defaults(bank_record_path(temp.path()));
    EXPECT_TRUE(read.text("csob_pevna_cast_klice").isEmpty());
    keys.fill(read);
    EXPECT_EQ(read.text("csob_pevna_cast_klice"), "ABC123");
    EXPECT_EQ(read.text("waldviertler_kod_tajna_cast"), "XYZ");
    EXPECT_EQ(read.payees[1].account, "123456789");
}

TEST(BankRecord, KeyPartsAnOlderFileHeldInClearLeaveItOnTheNextSave) {
    test::TempFolder temp;
    QByteArray older(888, '\0');
    older.replace(451, 7, short_string("DEN042", 6));
    older[887] = 3;
    temp.write("rid_bank.idx", older);
    SecretStore secrets(QStringLiteral("morvel-test-") + QString::number(QDateTime::currentMSecsSinceEpoch()), 2000);
    const BankKeyParts keys(secrets, QStringLiteral("FIRMA26"));
    BankRecord record = BankRecord::load_or_defaults(bank_record_path(temp.path()));
    EXPECT_EQ(record.text("csob_denni_cast_klice"), "DEN042");
    save_bank_record(temp.path(), record, keys);
    // Where no keyring answers they leave the file all the same, kept for the run in memory.
    EXPECT_FALSE(temp.read("rid_bank.idx").contains("DEN042"));
    BankRecord again = BankRecord::load_or_defaults(bank_record_path(temp.path()));
    keys.fill(again);
    EXPECT_EQ(again.text("csob_denni_cast_klice"), "DEN042");
}
