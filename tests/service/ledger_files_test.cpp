#include "ledger/core/tables/code_list_tables.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/code_page.h"
#include "platform/store/database.h"
#include "service/core/ledger_files/departmental_statement.h"
#include "service/core/ledger_files/journal_rows_file.h"
#include "service/core/ledger_files/oem_letters.h"
#include "service/core/ledger_files/turnover_checks.h"
#include "service/core/ledger_files/turnover_file.h"
#include "shared/core/address_book/address_table.h"
#include "support/temp_folder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;
using morvel::test::TempFolder;

namespace {

struct Ledger {
    TempFolder temp;
    QString folder = temp.mkdir(QStringLiteral("Ucet"));
    store::Database db{folder};
    Ledger() { db.createTable(ledger::journal_table_def()); }
    void row(int year, int month, int su, int au, int st, int output, double debit, double credit,
             const QVariantHash& more = {}) {
        QVariantHash r{{"Rok_zuctovani", year}, {"Mesic_zuctovani", month}, {"Su", su},         {"Au", au},
                       {"St", st},              {"Vykon", output},        {"Kcs_MD", debit}, {"Kcs_Dal", credit}};
        r.insert(more);
        db.insert(ledger::journal_table_name, r);
    }
};

QString zeros13() { return QString(13 * 15, u' ').replace(QStringLiteral("               "), QStringLiteral("           0,00")); }

} // namespace

TEST(TurnoverFile, KeysInOrderWithEarlierYearsInMonthZero) {
    Ledger l;
    EXPECT_EQ(turnover_lines(l.db, 2023), (QStringList{"00000000", zeros13(), zeros13()}));
    l.row(2023, 3, 501, 2, 1, 0, 100.5, 0);
    l.row(2022, 12, 501, 2, 1, 0, 0, 7);
    l.row(2023, 1, 311, 0, 0, 0, 1234567.891, 0);
    const QStringList lines = turnover_lines(l.db, 2023);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("31100000"));
    EXPECT_EQ(lines[1].mid(15, 15), QStringLiteral("     1234567,89"));
    EXPECT_EQ(lines[3], QStringLiteral("50100201"));
    EXPECT_EQ(lines[4].size(), 195);
    EXPECT_EQ(lines[4].mid(45, 15), QStringLiteral("         100,50"));
    EXPECT_EQ(lines[5].left(15), QStringLiteral("           7,00"));
    EXPECT_EQ(turnover_file_name(2023), QStringLiteral("Obraty23.txt"));
}

TEST(JournalRowsFile, LayoutAndDefaultLimits) {
    Ledger l;
    l.row(2023, 0, 311, 1, 0, 0, 10, 0);  // opening balance: month 0 is below the default limit
    l.row(2023, 2, 518, 3, 4, 12, 1234.5, 0,
          {{"Doklad", 4711}, {"Datum_Zuctovani", "2023-02-15"}, {"Text", "Oprava čerpadla"}, {"Kalk_jed", 9},
           {"Nj1", 1.5}, {"Cfa", 20230001.0}, {"A1", "Žatec"}, {"Kcs", 1234.5}});
    l.row(2022, 2, 518, 3, 4, 12, 1, 0);  // another year
    int count = 0;
    const QStringList lines = journal_row_lines(l.db, 2023, journal_row_limits({}), &count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(lines[0].size(), 125);
    EXPECT_EQ(lines[0].left(29), QStringLiteral("0200004711150220235180030401") + u'2');
    EXPECT_EQ(lines[0].mid(26, 3), QStringLiteral("012"));
    EXPECT_EQ(lines[0].mid(29, 15), QStringLiteral("        1234,50"));
    EXPECT_EQ(lines[0].mid(59, 30), QStringLiteral("Oprava čerpadla").leftJustified(30));
    EXPECT_EQ(lines[0].mid(89, 6), QStringLiteral("000009"));
    EXPECT_EQ(lines[0].mid(95, 15), QStringLiteral("          1,500"));
    EXPECT_EQ(lines[1].size(), 132);
    EXPECT_EQ(lines[1].left(12), QStringLiteral("    20230001"));
    // Czech letters in their DOS bytes: č is 0x9F, Ž 0xA6 in code page 852.
    EXPECT_EQ(with_oem_letters(QStringLiteral("čŽ")), QByteArray("\x9F\xA6"));
    // Limits: the amount must lie within, the side must have an amount.
    JournalRowLimitFields f;
    f.amount[0] = QStringLiteral("1234,50");
    f.side = QStringLiteral("DAL");
    EXPECT_TRUE(journal_row_lines(l.db, 2023, journal_row_limits(f)).isEmpty());
    f.side = QStringLiteral("MD");
    f.date[0] = QStringLiteral("16022023");
    EXPECT_TRUE(journal_row_lines(l.db, 2023, journal_row_limits(f)).isEmpty());
    f.date[0] = QStringLiteral("1502");  // padded with zeros: 15.02.0000
    EXPECT_EQ(journal_row_lines(l.db, 2023, journal_row_limits(f)).size(), 2);
}

TEST(DepartmentalStatement, RulesWildcardsRoundingAndRecords) {
    QStringList faults;
    const QList<DepartmentalRule> rules = departmental_rules(
        {"5**/***-** ***:0102 1234", "", "6**/***-** ***:0304 5678", "70/001-01 001:0102 1234", "5**/***-**"}, &faults);
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(faults, (QStringList{"řádek 4:   70/001-01 001:0102 1234", "řádek 5:   5**/***-**"}));
    const auto cost = departmental_rule_for(rules, QStringLiteral("518/003-04 012"));
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->oddil + cost->paragraf + cost->polozka, QStringLiteral("01021234"));
    EXPECT_FALSE(departmental_rule_for(rules, QStringLiteral("701/000-00 000")));
    EXPECT_DOUBLE_EQ(round_departmental(1234567.89, DepartmentalRounding::ThousandsOneDecimal), 1234.6);
    EXPECT_DOUBLE_EQ(round_departmental(2500, DepartmentalRounding::Thousands), 2);

    Ledger l;
    l.row(2023, 2, 699, 0, 1, 0, 100, 0);   // cost account reported as 549
    l.row(2023, 3, 602, 1, 2, 5, 0, 1234567.89);
    l.row(2023, 4, 602, 1, 2, 5, 0, 50);    // after the statement month
    l.row(2023, 3, 518, 0, 3, 0, 40, 0);    // another centre
    DepartmentalRequest r{QStringLiteral("1234"), 2023, 3, {1, 2}, DepartmentalRounding::ThousandsOneDecimal};
    const DepartmentalRecords out = departmental_records(l.db, rules, r);
    ASSERT_EQ(out.records.size(), 2);  // 100 Kč is still 0.1 thousand
    r.rounding = DepartmentalRounding::None;
    const DepartmentalRecords plain = departmental_records(l.db, rules, r);
    ASSERT_EQ(plain.records.size(), 2);
    EXPECT_EQ(plain.records[1], QStringLiteral("00001234      N 31037782549101021234  A     +0000000010000") + QString(17, u' '));
    EXPECT_EQ(out.records[0].mid(20, 4), QStringLiteral("7781"));
    EXPECT_EQ(out.records[0].mid(44, 14), QStringLiteral("+0000000123460"));
    EXPECT_EQ(out.records[0].size(), 75);

    // Appended once to the statement file on the diskette.
    TempFolder diskette;
    bool appended = true;
    append_departmental_records(diskette.path(), r.ico, plain.records, &appended);
    EXPECT_FALSE(appended);
    diskette.write(QStringLiteral("00001234.10"), "00001234      N 3103998400400001010000000000+0000000010000\r\n");
    EXPECT_EQ(append_departmental_records(diskette.path(), r.ico, plain.records, &appended),
              QStringLiteral("Soubor je nahraný na disketě."));
    EXPECT_TRUE(appended);
    EXPECT_EQ(diskette.read(QStringLiteral("00001234.10")).count("\r\n"), 3);
    append_departmental_records(diskette.path(), r.ico, plain.records, &appended);
    EXPECT_FALSE(appended);
    EXPECT_EQ(diskette.read(QStringLiteral("00001234.10")).count("\r\n"), 3);

    // An IČO that would name a file outside the diskette folder (as a branch's archive may bring
    // it) is refused before anything is read or appended.
    TempFolder outside;
    outside.write(QStringLiteral("a/b/00001234.10"), "");
    outside.write(QStringLiteral("x.10"), "00001234      N 3103998400400001010000000000+0000000010000\r\n");
    const QString crafted = QStringLiteral("../../x");
    const QString refused = append_departmental_records(outside.file("a/b"), crafted, plain.records, &appended);
    EXPECT_TRUE(refused.contains("nemá 8 číslic")) << refused.toStdString();
    EXPECT_FALSE(appended);
    EXPECT_EQ(outside.read(QStringLiteral("x.10")).count("\r\n"), 1);
}

TEST(TurnoverChecks, UnusedAccountsOutputsCentresAndPartners) {
    Ledger l;
    l.db.createTable(ledger::chart_table_def());
    l.db.createTable(ledger::outputs_table_def());
    l.db.createTable(address_table_def());
    QVariantHash account{{"Su", 501}, {"Au", 1}, {"St1", 5}, {"St2", 7}};
    for (int i = 3; i <= 10; ++i) account.insert(QStringLiteral("St%1").arg(i), -1);
    l.db.insert("Osnova", account);
    l.db.insert("Osnova", {{"Su", 311}, {"Au", 0}});
    QVariantHash output{{"Vykon", 12}, {"Stod", 10}, {"Stdo", 12}};
    for (int i = 1; i <= 10; ++i) output.insert(QStringLiteral("St%1").arg(i), -1);
    l.db.insert("Vykony", output);
    l.db.insert("Vykony", {{"Vykon", 13}, {"Stod", 5}, {"Stdo", 4}});
    l.row(2023, 1, 501, 1, 5, 12, 0, 0);   // an opening of zero still counts
    l.row(2023, 1, 501, 1, 11, 12, 10, 0);
    l.row(2023, 1, 321, 0, 0, 13, 10, 0);  // output on a balance-sheet account only
    const UnusedEntries accounts = accounts_without_turnover(l.db);
    EXPECT_EQ(accounts.entries, (QStringList{"Účet 311/000 nemá obrat."}));
    EXPECT_EQ(accounts.centres, (QStringList{"501/001: není obrat na středisku 7 ."}));
    const UnusedEntries outputs = outputs_without_turnover(l.db);
    EXPECT_EQ(outputs.entries, (QStringList{"Výkon 013 nemá obrat."}));
    EXPECT_EQ(outputs.centres,
              (QStringList{"Výkon 012 nemá obrat na středisku 10 .", "Výkon 012 nemá obrat na středisku 12 ."}));
    l.db.insert(address_table, {{"Cislo", 7}, {"Radek1", "Mlýn"}, {"Radek4", "Písek"}});
    l.db.insert(address_table, {{"Cislo", -1}, {"Radek1", "Firma"}});
    EXPECT_EQ(addresses_without_movement(l.db), (QStringList{"007   Mlýn Písek"}));
    l.row(2023, 1, 311, 0, 0, 0, 1, 0, {{"Dod_odb", 7}});
    EXPECT_TRUE(addresses_without_movement(l.db).isEmpty());
}
