#include "support/filing_readback.h"
#include "support/golden_file.h"
#include "support/shipped_structures.h"
#include "ledger/core/filings/control_statement_filing.h"
#include "ledger/core/filings/ec_sales_list_filing.h"
#include "ledger/core/filings/epo_document.h"
#include "ledger/core/vat/vat_return.h"
#include "ledger/core/vat/vat_row_table.h"
#include "recap_journal_fixture.h"
#include "shared/core/action_error.h"

#include <QDate>
#include <QFileInfo>

#include <cstdlib>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// A row of a control-statement section: base and tax at the basic rate, or at the first reduced
// rate when `reduced`.
test::JournalRow statement_row(const char* section, const char* dic, const char* document, QDate supply, double base,
                               double tax, QVariantHash more = {}, bool reduced = false, int month = 2) {
    more.insert("KH_SEKCE", QString::fromLatin1(section));
    more.insert("Dic", QString::fromLatin1(dic));
    more.insert("DPH_Doklad", QString::fromLatin1(document));
    more.insert("Datum_Zdanitelneho_plneni", supply);
    more.insert(reduced ? "DPH5_zaklad" : "DPH22_zaklad", base);
    more.insert(reduced ? "DPH5_Kcs" : "DPH22_Kcs", tax);
    return {month, 2026, 1, 343, 0, 0.0, 0.0, more};
}

TaxFiler demo_filer() {
    LedgerSettings s;
    s.sest_prijmeni = QStringLiteral("Nováková");
    s.id_dats = QStringLiteral("abc1234");
    return tax_filer(s, {QStringLiteral("Družstvo \"Pole\" & syn"), QStringLiteral("Hlavní 12"),
                         QStringLiteral("370 01 České Budějovice"), QStringLiteral("12345678"), QStringLiteral("CZ12345678")});
}

QList<test::FiledRecord> written(const test::TempFolder& temp, const QString& form, const EpoDocument& document) {
    const test::ShippedTemplates templates;
    const QString path = temp.file(form + QStringLiteral(".xml"));
    write_epo_file(path, document);
    EXPECT_EQ(test::structure_faults(form, path), QString());
    return test::read_filing(path);
}

ControlStatementFiling statement(test::LedgerJournalFixture& f, int period_item) {
    ControlStatementFiling s;
    s.period = filing_period(period_item);
    s.year = 2026;
    s.rows = control_statement_rows(f.db(), 2026, s.period.from_month, s.period.to_month);
    s.filer = demo_filer();
    s.filed = QDate(2026, 4, 10);
    return s;
}

} // namespace

TEST(ControlStatementFile, EachSectionIsGroupedSummedAndTotalledAsTheStatementAsks) {
    test::LedgerJournalFixture f;
    const QDate d1(2026, 2, 3), d2(2026, 2, 17);
    f.add({
        // A.1: two rows of one document and subject make one record.
        statement_row("A.1.", "CZ11111111", "F1", d1, 1000, 0, {{"KH_PREDMET", 4}}),
        statement_row("A.1.", "CZ11111111", "F1", d1, 500.255, 0, {{"KH_PREDMET", 4}}),
        // A.2: prefix and nine digits.
        statement_row("A.2.", "DE123456789", "P7", d2, 6000, 1260),
        // A.4: one document under two regimes gives two records; a twelve-digit number is cut to ten.
        statement_row("A.4.", "CZ1234567890", "F2", d1, 20000, 4200, {{"KH_REZIM", 0}}),
        statement_row("A.4.", "CZ1234567890", "F2", d1, 12000, 1440, {{"KH_REZIM", 1}}, true),
        statement_row("A.4.", "CZ22222222", "F3", QDate(2026, 2, 20), 15000, 3150, {{"KH_44ZDPH", true}}),
        statement_row("A.5.", "", "F4", d1, 800, 168),
        statement_row("A.5.", "", "F5", d2, 500, 60, {}, true),
        statement_row("A.3.", "CZ33333333", "G1", d1, 100, 0),  // shown, never filed
        statement_row("B.1.", "CZ44444444", "D1", d2, 3000, 630, {{"KH_PREDMET", 1}}),
        statement_row("B.2.", "CZ55555555", "D2", d1, 14000, 2940, {{"KH_POMER", true}}),
        statement_row("B.3.", "", "D3", d2, 900.5, 189.1),
        statement_row("???", "CZ66666666", "X1", d1, 1, 0),
        statement_row("A.1.", "CZ11111111", "F9", d1, 7777, 0, {{"KH_PREDMET", 4}}, false, 5),  // another month
    });
    ControlStatementFiling s = statement(f, 1);  // February
    EXPECT_EQ(s.rows.size(), 12);  // "???" is no section, May is another period
    const QList<test::FiledRecord> all = written(f.temp, control_statement_form, control_statement_document(s));
    EXPECT_TRUE(test::matches_golden("ledger", "DPHKH1.xml", f.temp.read(control_statement_form + QStringLiteral(".xml"))));
    QStringList elements;
    for (const test::FiledRecord& r : all) elements << r.element;
    EXPECT_EQ(elements.join(' '), QStringLiteral("Pisemnost DPHKH1 VetaD VetaP VetaA1 VetaA2 VetaA4 VetaA4 VetaA4 VetaA5 "
                                                 "VetaB1 VetaB2 VetaB3 VetaC"));
    using Attributes = QMap<QString, QString>;
    auto record = [&all](int i) { return all.value(i).attributes; };
    EXPECT_EQ(record(2), (Attributes{{"d_poddp", "10.4.2026"}, {"khdph_forma", "B"}, {"k_uladis", "DPH"},
                                     {"rok", "2026"}, {"dokument", "KH1"}, {"mesic", "2"}}));
    EXPECT_EQ(all[3].value("zkrobchjm"), QStringLiteral("Družstvo \"Pole\" & syn"));
    EXPECT_EQ(all[3].value("c_ufo"), QStringLiteral("451"));
    EXPECT_FALSE(all[3].has("id_dats"));  // the structure has no such attribute
    EXPECT_EQ(record(4), (Attributes{{"zakl_dane1", "1500.26"}, {"c_evid_dd", "F1"}, {"kod_pred_pl", "4"},
                                     {"dic_odb", "11111111"}, {"duzp", "3.2.2026"}}));
    EXPECT_EQ(record(5), (Attributes{{"c_evid_dd", "P7"}, {"dan1", "1260"}, {"dan2", "0"}, {"dan3", "0"},
                                     {"dppd", "17.2.2026"}, {"k_stat", "DE"}, {"vatid_dod", "123456789"},
                                     {"zakl_dane1", "6000"}, {"zakl_dane2", "0"}, {"zakl_dane3", "0"}}));
    const Attributes a4_common{{"c_evid_dd", "F2"}, {"dic_odb", "1234567890"}, {"dppd", "3.2.2026"}, {"zdph_44", "N"}};
    Attributes regular = a4_common, special = a4_common;
    regular.insert({{"dan1", "4200"}, {"dan2", "0"}, {"dan3", "0"}, {"zakl_dane1", "20000"}, {"zakl_dane2", "0"},
                    {"zakl_dane3", "0"}, {"kod_rezim_pl", "0"}});
    special.insert({{"dan1", "0"}, {"dan2", "1440"}, {"dan3", "0"}, {"zakl_dane1", "0"}, {"zakl_dane2", "12000"},
                    {"zakl_dane3", "0"}, {"kod_rezim_pl", "1"}});
    EXPECT_EQ(record(6), regular);
    EXPECT_EQ(record(7), special);
    EXPECT_EQ(all[8].value("zdph_44"), QStringLiteral("P"));  // a bad-debt correction after 31.3.2019
    EXPECT_EQ(record(9), (Attributes{{"dan1", "168"}, {"dan2", "60"}, {"dan3", "0"}, {"zakl_dane1", "800"},
                                     {"zakl_dane2", "500"}, {"zakl_dane3", "0"}}));
    EXPECT_EQ(all[10].value("dic_dod"), QStringLiteral("44444444"));
    EXPECT_EQ(all[10].value("kod_pred_pl"), QStringLiteral("1"));
    EXPECT_EQ(all[11].value("pomer"), QStringLiteral("A"));
    EXPECT_EQ(all[12].value("zakl_dane1"), QStringLiteral("900.5"));
    EXPECT_EQ(all[12].value("dan1"), QStringLiteral("189.1"));
    EXPECT_EQ(record(13), (Attributes{{"pln_rez_pren", "1500.26"}, {"celk_zd_a2", "6000"}, {"obrat23", "35800"},
                                      {"obrat5", "12500"}, {"pln23", "14900.5"}, {"pln5", "0"}, {"rez_pren23", "3000"},
                                      {"rez_pren5", "0"}}));
}

TEST(ControlStatementFile, AnEmptyQuarterStillCarriesTheSummedSectionsAndTotals) {
    test::LedgerJournalFixture f;
    ControlStatementFiling s = statement(f, 13);  // 2. čtvrtletí
    s.kind = QStringLiteral("N");
    // A follow-up statement names the day its reasons were found.
    EXPECT_THROW(check_epo_document(control_statement_document(s)), ActionError);
    s.reasons_found = QDate(2026, 8, 1);
    const QList<test::FiledRecord> all = written(f.temp, control_statement_form, control_statement_document(s));
    ASSERT_EQ(all.size(), 7);
    EXPECT_EQ(all[2].value("ctvrt"), QStringLiteral("2"));
    EXPECT_FALSE(all[2].has("mesic"));
    EXPECT_EQ(all[2].value("d_zjist"), QStringLiteral("1.8.2026"));
    for (int i : {4, 5, 6}) {
        EXPECT_FALSE(all[i].attributes.isEmpty());
        for (const QString& value : all[i].attributes) EXPECT_EQ(value, QStringLiteral("0")) << all[i].element.toStdString();
    }
    EXPECT_EQ(filing_file_name(QStringLiteral("KH"), s.period, 2026), QStringLiteral("KH_2. čtvrtletí_2026.xml"));
}

TEST(ControlStatementFile, ARowThePortalWouldRefuseIsNamed) {
    const struct {
        const char* section;
        const char* dic;
        const char* message;
    } cases[] = {
        {"B.2.", "", "VetaB2 (doklad D9"},
        {"A.4.", "SK1234567890", "DIČ „SK1234567890“ není české DIČ"},
        {"A.4.", "CZ12345", "DIČ „CZ12345“ není české DIČ"},
        {"A.2.", "GR123456789", "Řecko má v DIČ kód EL"},
        {"A.2.", "DE12345", "nemá tvar DIČ státu DE"},
    };
    for (const auto& c : cases) {
        test::LedgerJournalFixture f;
        f.add(statement_row(c.section, c.dic, "D9", QDate(2026, 2, 1), 20000, 4200));
        try {
            check_epo_document(control_statement_document(statement(f, 1)));
            ADD_FAILURE() << c.dic << " passed";
        } catch (const ActionError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
}

// A partner's number stored without "CZ" keeps every digit; a foreign one loses its blanks only.
TEST(ControlStatementFile, PartnersNumbersAreWrittenWhole) {
    test::LedgerJournalFixture f;
    f.add(statement_row("A.4.", "12345678", "D1", QDate(2026, 2, 1), 20000, 4200));
    f.add(statement_row("A.2.", "de 123 456 789", "D2", QDate(2026, 2, 1), 20000, 4200));
    const QList<test::FiledRecord> all =
        written(f.temp, control_statement_form, control_statement_document(statement(f, 1)));
    EXPECT_EQ(test::records_named(all, "VetaA4").value(0).value("dic_odb"), "12345678");
    EXPECT_EQ(test::records_named(all, "VetaA2").value(0).value("k_stat"), "DE");
    EXPECT_EQ(test::records_named(all, "VetaA2").value(0).value("vatid_dod"), "123456789");
    EXPECT_EQ(test::records_named(all, "VetaP").value(0).value("stat"), QStringLiteral("ČESKÁ REPUBLIKA"));
    EXPECT_EQ(test::records_named(all, "VetaP").value(0).value("psc"), "37001");  // typed "370 01"

    // An orientation number too long for the form is refused, never cut to another house.
    ControlStatementFiling long_number = statement(f, 1);
    long_number.filer = tax_filer(LedgerSettings{}, {QStringLiteral("Pole"), QStringLiteral("Hlavní 12/12345"),
                                                     QStringLiteral("370 01 České Budějovice"), QStringLiteral("12345678"),
                                                     QStringLiteral("CZ12345678")});
    try {
        check_epo_document(control_statement_document(long_number));
        ADD_FAILURE() << "c_orient was cut or written";
    } catch (const ActionError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("c_orient \"12345\""))) << e.message().toStdString();
    }
}

TEST(FilingPeriod, TheListOffersThePreviousMonthAndGivesMonthsOrQuarters) {
    EXPECT_EQ(default_filing_period(QDate(2026, 1, 15)), 0);
    EXPECT_EQ(default_filing_period(QDate(2026, 2, 15)), 0);
    EXPECT_EQ(default_filing_period(QDate(2026, 12, 1)), 10);
    const FilingPeriod march = filing_period(2);
    EXPECT_EQ(std::tie(march.from_month, march.to_month, march.month, march.quarter),
              std::make_tuple(3, 3, QStringLiteral("3"), QString()));
    const FilingPeriod fourth = filing_period(15);
    EXPECT_EQ(std::tie(fourth.from_month, fourth.to_month, fourth.month, fourth.quarter, fourth.caption),
              std::make_tuple(10, 12, QString(), QStringLiteral("4"), QStringLiteral("4. čtvrtletí")));
}

namespace {

test::JournalRow supply(int su, int au, double amount, const char* dic, int month = 2) {
    return {month, 2026, 3, su, au, 0.0, amount, {{"Kcs", amount}, {"Dic", QString::fromLatin1(dic)}, {"Text", "EU"}}};
}

} // namespace

TEST(EcSalesListFile, GoodsServicesAndTriangularTradeArePartnersTotalsByReturnRow) {
    test::LedgerJournalFixture f;
    ensure_vat_row_table(f.db());
    // 604/100 feeds rows 20 and 26, services 602 with any analytic feed 21, 604/5 feeds 31 and
    // 601/5 the acquisition row 30, which is not listed.
    for (const VatRowAccount& a : QList<VatRowAccount>{{0, 20, 604, "100"}, {0, 26, 604, "100"}, {0, 21, 602, ""},
                                                       {0, 31, 604, "5"}, {0, 30, 601, "5"}})
        add_vat_row_account(f.db(), a);
    f.add({supply(604, 100, 1000.25, "DE123456789"), supply(604, 100, 500.25, "DE123456789"),
           supply(604, 100, 700, "ATU12345678"), supply(602, 7, 1501.5, "DE123456789"),
           supply(604, 5, 2000, "SK1234567890"), supply(601, 5, 999, "PL1234567890"),
           supply(604, 100, 99999, "DE123456789", 4),
           // A credit note to the Austrian customer on the debit side takes its value off the line.
           {2, 2026, 3, 604, 100, 200.0, 0.0, {{"Kcs", 200.0}, {"Dic", "AT U123 456 78"}, {"Text", "dobropis"}}}});
    const QList<VatRowAccount> accounts = read_vat_row_accounts(f.db());

    const std::optional<QList<int>> rows = parse_return_rows(QStringLiteral("20, 21 ,31"));
    ASSERT_TRUE(rows);
    const EcSupplies s = ec_supplies(f.db(), accounts, *rows, 2026, 1, 3);
    EXPECT_EQ(s.rows.size(), 6);
    EcSalesListFiling filing{s.groups, demo_filer(), filing_period(12), 2026, false, QDate(2026, 4, 20)};
    const QList<test::FiledRecord> all = written(f.temp, ec_sales_list_form, ec_sales_list_document(filing));
    EXPECT_TRUE(test::matches_golden("ledger", "DPHSHV.xml", f.temp.read(ec_sales_list_form + QStringLiteral(".xml"))));
    const QList<test::FiledRecord> r = test::records_named(all, "VetaR");
    QStringList got;
    for (const test::FiledRecord& x : r)
        got << QStringList{x.value("por_c_stran"), x.value("c_rad"), x.value("k_stat"), x.value("c_vat"),
                           x.value("k_pln_eu"), x.value("pln_pocet"), x.value("pln_hodnota")}
                   .join('|');
    // Each line's haléře summed, then rounded up: 1 000,25 + 500,25 gives 1 501.
    EXPECT_EQ(got, (QStringList{"1|1|AT|U12345678|0|2|500", "1|2|DE|123456789|0|2|1501", "1|3|DE|123456789|3|1|1502",
                                "1|4|SK|1234567890|2|1|2000"}));
    const test::FiledRecord d = test::records_named(all, "VetaD").value(0);
    EXPECT_EQ(d.attributes, (QMap<QString, QString>{{"k_uladis", "DPH"}, {"dokument", "SHV"}, {"rok", "2026"},
                                                   {"shvies_forma", "R"}, {"d_poddp", "20.4.2026"}, {"ctvrt", "1"}}));
    const test::FiledRecord p = test::records_named(all, "VetaP").value(0);
    EXPECT_EQ(p.value("naz_obce"), QStringLiteral("ČESKÉ BUDĚJOVICE"));
    EXPECT_EQ(p.value("zkrobchjm"), QStringLiteral("Družstvo \"Pole\" & syn"));
    EXPECT_FALSE(p.has("email"));

    // Row 26 listed as well: the account of two rows counts under both.
    EXPECT_EQ(ec_supplies(f.db(), accounts, {20, 26}, 2026, 1, 3).groups.size(), 4);
}

// Two supplies to Germany and a credit note, on the debit side or as a negative credit: the
// list's total is the return's rows 20 + 21 up to one crown a line.
TEST(EcSalesListFile, CreditNotesOnEitherSideGiveTheReturnsRowsUpToTheRoundingOfEachLine) {
    for (const bool credit_note_on_debit : {true, false}) {
        test::LedgerJournalFixture f;
        ensure_vat_row_table(f.db());
        for (const VatRowAccount& a : QList<VatRowAccount>{{0, 20, 604, "100"}, {0, 21, 602, ""}})
            add_vat_row_account(f.db(), a);
        f.add({supply(604, 100, 6000, "DE123456789"), supply(604, 100, 2500.5, "DE123456789"),
               supply(602, 1, 333.4, "FR12345678901")});
        if (credit_note_on_debit)
            f.add({{2, 2026, 3, 604, 100, 1000.0, 0.0, {{"Kcs", 1000.0}, {"Dic", "DE123456789"}}}});
        else
            f.add({{2, 2026, 3, 604, 100, 0.0, -1000.0, {{"Kcs", -1000.0}, {"Dic", "DE123456789"}}}});
        const QList<VatRowAccount> accounts = read_vat_row_accounts(f.db());
        const EcSupplies s = ec_supplies(f.db(), accounts, {20, 21}, 2026, 1, 3);
        EcSalesListFiling filing{s.groups, demo_filer(), filing_period(2), 2026, false, QDate(2026, 3, 20)};
        const QList<test::FiledRecord> lines =
            test::records_named(written(f.temp, ec_sales_list_form, ec_sales_list_document(filing)), "VetaR");
        qint64 listed = 0;
        QStringList values;
        for (const test::FiledRecord& x : lines) {
            listed += x.value("pln_hodnota").toLongLong();
            values << x.value("k_stat") + ':' + x.value("pln_hodnota");
        }
        EXPECT_EQ(values, (QStringList{"DE:7501", "FR:334"})) << credit_note_on_debit;
        const VatReturnFields r = compute_vat_return(f.db(), 2026, 2, 2, accounts);
        const qint64 returned = r.value("20").toLongLong() + r.value("21").toLongLong();
        EXPECT_LE(std::llabs(listed - returned), lines.size()) << listed << " against " << returned;
    }
}

TEST(EcSalesListFile, APartnersVatNumberIsCleanedOrRefusedNamingThePartner) {
    const struct {
        const char* stored;
        const char* state;
        const char* number;  // empty when refused
    } cases[] = {
        {"DE 123 456 789", "DE", "123456789"}, {"de123.456.789", "DE", "123456789"}, {"DE DE123456789", "DE", "123456789"},
        {"ATU12345678", "AT", "U12345678"},    {"EL123456789", "EL", "123456789"},   {"RO0019", "RO", "0019"},
        {"NL123456789B01", "NL", "123456789B01"}, {"ESX1234567Y", "ES", "X1234567Y"},
        {"GR123456789", "GR", ""},             {"DE12345678", "DE", ""},             {"US123456789", "US", ""},
        {"", "", ""},                          {"CZ12345678", "CZ", ""},
    };
    for (const auto& c : cases) {
        test::LedgerJournalFixture f;
        EcSupplyGroup g{20, 1, 1000, QString::fromUtf8(c.stored)};
        EcSalesListFiling filing{{g}, demo_filer(), filing_period(2), 2026, false, QDate(2026, 3, 20)};
        if (QByteArray(c.number).isEmpty()) {
            try {
                write_epo_file(f.temp.file("shv.xml"), ec_sales_list_document(filing));
                ADD_FAILURE() << c.stored << " was written";
            } catch (const ActionError& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("DIČ %1").arg(QString::fromUtf8(c.stored))))
                    << e.message().toStdString();
            }
            EXPECT_FALSE(QFileInfo::exists(f.temp.file("shv.xml")));
            continue;
        }
        const test::FiledRecord r =
            test::records_named(written(f.temp, ec_sales_list_form, ec_sales_list_document(filing)), "VetaR").value(0);
        EXPECT_EQ(r.value("k_stat"), c.state) << c.stored;
        EXPECT_EQ(r.value("c_vat"), c.number) << c.stored;
    }
}

TEST(EcSalesListFile, ReturnRowListsAreWholeNumbersOrNothing) {
    const QList<std::pair<const char*, QList<int>>> good{{"20,21,31", {20, 21, 31}}, {" 20 , 21", {20, 21}}, {"30", {30}}};
    for (const auto& [text, rows] : good) EXPECT_EQ(parse_return_rows(QString::fromLatin1(text)), rows) << text;
    for (const char* bad : {"", "20,", "20;21", "20,x", "2 0", "-20", "20.5"})
        EXPECT_FALSE(parse_return_rows(QString::fromLatin1(bad))) << bad;
}

TEST(EcSalesListFile, MoreThanNinetyNinePartnersGoOnAFurtherPage) {
    EcSalesListFiling filing{{}, demo_filer(), filing_period(0), 2026, true, QDate(2026, 2, 10)};
    for (int i = 0; i < 100; ++i) filing.groups << EcSupplyGroup{20, 1, 10, QStringLiteral("DE%1").arg(100000000 + i)};
    test::TempFolder temp;
    const QList<test::FiledRecord> r =
        test::records_named(written(temp, ec_sales_list_form, ec_sales_list_document(filing)), "VetaR");
    ASSERT_EQ(r.size(), 100);
    EXPECT_EQ(r[98].value("c_rad"), QStringLiteral("99"));
    EXPECT_EQ(r[99].value("por_c_stran"), QStringLiteral("2"));
    EXPECT_EQ(r[99].value("c_rad"), QStringLiteral("1"));
}
