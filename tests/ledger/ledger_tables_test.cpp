#include "ledger/core/tables/code_list_tables.h"
#include "ledger/core/tables/journal_origins.h"
#include "ledger/core/tables/journal_table.h"
#include "ledger/core/tables/ledger_tables.h"
#include "platform/store/database.h"
#include "platform/store/table_cursor.h"
#include "shared/core/table_upgrade/aktualizuj.h"
#include "support/firm_fixture.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::store;

namespace {

QString layout(const TableDef& def) {
    QStringList parts;
    for (const FieldDef& f : def.fields)
        parts << f.name.toLower() + QLatin1Char(':') + field_type_name(f.type) +
                     (f.type == FieldType::Text ? QString::number(f.size) : QString());
    return parts.join(QLatin1Char(' '));
}

QString indexes(const TableDef& def) {
    QStringList parts;
    for (const IndexDef& ix : def.indexes)
        parts << ix.name + (ix.primary ? QStringLiteral("!") : QString()) + QLatin1Char('(') +
                     ix.fields.join(QLatin1Char(';')).toLower() + QLatin1Char(')');
    parts.sort();
    return parts.join(QLatin1Char(' '));
}

} // namespace

TEST(JournalTable, CreatedWithTheExactColumnsAndIndexes) {
    test::TempFolder temp;
    const test::FirmFixture firm = test::make_ledger_firm(temp);
    Database db(firm.ledgerFolder());
    const TableDef def = db.tableDef(QStringLiteral("uctovano"));
    EXPECT_EQ(layout(def).toStdString(),
              "pocitadlo:autoinc mesic_zuctovani:smallint rok_zuctovani:smallint davka:smallint "
              "datum_zuctovani:date doklad:integer su:smallint au:smallint st:smallint vykon:smallint "
              "kcs_md:number kcs_dal:number text:text30 cfa:number kalk_jed:integer nj1:number nj2:number "
              "puvod:text21 datum_zapisu:timestamp datum_vystaveni:date datum_splatnosti:date dod_odb:integer "
              "a1:text30 a2:text30 a3:text30 a4:text30 kcs:number datum_zdanitelneho_plneni:date "
              "dph22_kod:smallint dph22_kcs:number dph22_zaklad:number dph5_kod:smallint dph5_kcs:number "
              "dph5_zaklad:number dph_doklad:text60 dic:text15 banka:text25 dph10_kod:smallint "
              "dph10_kcs:number dph10_zaklad:number kh_sekce:text4 datum_pd:date kh_predmet:smallint "
              "kh_rezim:smallint kh_pomer:logical kh_44zdph:logical kontrola:smallint");
    EXPECT_EQ(def.fields.size(), 47);
    const QString ym = QStringLiteral("rok_zuctovani;mesic_zuctovani;");
    EXPECT_EQ(indexes(def).toStdString(),
              ("By_Tr1(" + ym + "davka;pocitadlo) By_Tr10(kcs;pocitadlo) By_Tr2(" + ym +
               "datum_zuctovani;pocitadlo) By_Tr3(" + ym + "doklad;pocitadlo) By_Tr4(su;au;st;" + ym +
               "doklad;pocitadlo) By_Tr5(" + ym + "su;au;st;vykon;pocitadlo) By_Tr6(su;au;st;vykon;pocitadlo) "
               "By_Tr7(" + ym + "su;au;kcs;pocitadlo) By_Tr8(su;au;kcs;pocitadlo) By_Tr9(" + ym +
               "kcs;pocitadlo) By_Zustatky(su;au;" + ym + "kcs_md;kcs_dal) Index1!(pocitadlo)")
                  .toStdString());
    for (const IndexDef& ix : ledger::journal_table_def().indexes)
        if (!ix.primary) {
            EXPECT_TRUE(ix.caseInsensitive) << ix.name.toStdString();
        }
}

// Journals of earlier versions get the balances index through the table upgrade, the same one a new
// journal has; sums by account then read the index alone.
TEST(JournalTable, UpgradeAddsTheBalancesIndexThatSumsByAccountRead) {
    test::TempFolder temp;
    const test::FirmFixture firm(temp);
    {
        TableDef old = ledger::journal_table_def();
        old.indexes.removeIf([](const IndexDef& ix) { return ix.name == ledger::journal_balances_index.name; });
        Database(firm.ledgerFolder()).createTable(old);
    }
    const auto report = table_upgrade::upgrade_firm_tables(firm.firmFolder());
    EXPECT_TRUE(report.clean()) << report.faults.join('\n').toStdString();

    Database db(firm.ledgerFolder());
    const TableDef def = db.tableDef(QStringLiteral("Uctovano"));
    const auto found = std::find_if(def.indexes.begin(), def.indexes.end(), [](const IndexDef& ix) {
        return ix.name == ledger::journal_balances_index.name;
    });
    ASSERT_NE(found, def.indexes.end());
    EXPECT_EQ(found->fields.join(';').toLower(), ledger::journal_balances_index.fields.join(';').toLower());

    QStringList plan;
    Query q = db.query(QStringLiteral("EXPLAIN QUERY PLAN SELECT Su, Au, SUM(Kcs_MD) - SUM(Kcs_Dal) FROM Uctovano "
                                      "WHERE (Mesic_zuctovani <= 6 AND Rok_zuctovani = 2026) OR Rok_zuctovani < 2026 "
                                      "GROUP BY Su, Au ORDER BY Su, Au"));
    while (q.next()) plan << q.value(QStringLiteral("detail")).toString();
    // one pass over the index in account order: no row read, no sorting
    ASSERT_EQ(plan.size(), 1) << plan.join('\n').toStdString();
    EXPECT_TRUE(plan[0].endsWith(QStringLiteral("USING COVERING INDEX By_Zustatky"))) << plan[0].toStdString();
}

TEST(JournalTable, JournalLikeTablesLackOnlyKontrola) {
    const TableDef full = ledger::journal_table_def();
    const TableDef like = ledger::journal_like_table_def(QStringLiteral("Fa_denik"), false);
    ASSERT_EQ(like.fields.size(), 46);
    EXPECT_EQ(like.fields, full.fields.mid(0, 46));
    EXPECT_TRUE(like.indexes.isEmpty());
}

TEST(JournalTable, RowRoundTripsAndTiesKeepWritingOrder) {
    test::TempFolder temp;
    const test::FirmFixture firm = test::make_ledger_firm(temp);
    Database db(firm.ledgerFolder());
    const QDateTime written(QDate(2026, 3, 31), QTime(14, 5, 0));
    for (const char* text : {"první", "druhý"})
        db.insert(QStringLiteral("Uctovano"),
                  {{"Mesic_zuctovani", 3},         {"Rok_zuctovani", 2026},
                   {"Davka", 2},                   {"Datum_Zuctovani", QDate(2026, 3, 15)},
                   {"Doklad", 123456789},          {"Su", 311},
                   {"Au", 100},                    {"St", 10},
                   {"Kcs_MD", 1234.56},            {"Text", QString::fromUtf8(text)},
                   {"Cfa", 2026000123.0},          {"Puvod", ledger::origin::manual_entry},
                   {"Datum_Zapisu", written},      {"DPH_Doklad", QStringLiteral("FV-2026/0001")},
                   {"Dic", QStringLiteral("CZ12345679")}, {"KH_SEKCE", QStringLiteral("A.4.")},
                   {"KH_POMER", true},             {"DPH22_kod", 1}});
    TableCursor c(db, QStringLiteral("Uctovano"));
    c.setIndex(QStringLiteral("By_Tr1"));
    ASSERT_EQ(c.recordCount(), 2);
    ASSERT_TRUE(c.first());
    const Record r = c.record();
    EXPECT_EQ(r.text("Text"), QStringLiteral("první"));
    EXPECT_EQ(r.integer("Doklad"), 123456789);
    EXPECT_DOUBLE_EQ(r.number("Kcs_MD"), 1234.56);
    EXPECT_DOUBLE_EQ(r.number("Cfa"), 2026000123.0);
    EXPECT_EQ(r.date("Datum_Zuctovani"), DateValue::fromYmd(2026, 3, 15));
    EXPECT_EQ(r.date("Datum_Zapisu"), DateValue::fromDateTime(written));
    EXPECT_EQ(r.text("Puvod"), QStringLiteral("ruční vstup"));
    EXPECT_EQ(r.text("KH_SEKCE"), QStringLiteral("A.4."));
    EXPECT_TRUE(r.logical("KH_POMER"));
    // columns no writer set stay blank and read as zero / empty
    EXPECT_TRUE(r.isNull("Kontrola"));
    EXPECT_TRUE(r.isNull("Kcs"));
    EXPECT_EQ(r.number("Kcs"), 0.0);
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.record().text("Text"), QStringLiteral("druhý"));
}

TEST(LedgerTables, CreatesOnlyWhatIsMissingAndCopiesThisYearsStatement) {
    test::TempFolder temp;
    const test::FirmFixture firm(temp);
    temp.write(QStringLiteral("sablony/VykazyH_2025.db"), "old year");
    Database db(firm.ledgerFolder());
    db.createTable(ledger::chart_table_def());
    db.exec(QStringLiteral("INSERT INTO Osnova (Su, Au, Nazev) VALUES (311, 0, 'Odběratelé')"));
    ledger::create_missing_ledger_tables(db, 2026, firm.templatesFolder());
    for (const char* t : {"Osnova", "Vykony", "Stredisk", "Texty", "Souvztaz", "Adresy", "Uctovano"})
        EXPECT_TRUE(db.tableExists(QString::fromLatin1(t))) << t;
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova")).toInt(), 1);
    EXPECT_TRUE(db.tableDef(QStringLiteral("Adresy")).indexes.isEmpty());
    EXPECT_FALSE(QFile::exists(firm.ledgerFolder() + "/VykazyH.db"));  // another year's template

    temp.write(QStringLiteral("sablony/vykazyh_2026.DB"), "this year");
    ledger::create_missing_ledger_tables(db, 2026, firm.templatesFolder());
    EXPECT_EQ(temp.read(QStringLiteral("data/FIRMA26/Ucet/VykazyH.db")), QByteArray("this year"));
    temp.write(QStringLiteral("sablony/VykazyH_2026.db"), "newer");
    EXPECT_FALSE(ledger::copy_statement_structure(firm.ledgerFolder(), 2026, firm.templatesFolder()));
    EXPECT_EQ(temp.read(QStringLiteral("data/FIRMA26/Ucet/VykazyH.db")), QByteArray("this year"));
}

TEST(LedgerTables, CodeListLayouts) {
    EXPECT_EQ(layout(ledger::cost_centres_table_def()).toStdString(),
              "pocitadlo:autoinc stred:smallint poc_osn:smallint poc_vyk:smallint text:text20");
    EXPECT_EQ(indexes(ledger::texts_table_def()).toStdString(), "By_Ucty(ucty;pocitadlo) Index1!(pocitadlo)");
    const TableDef chart = ledger::chart_table_def();
    EXPECT_EQ(chart.fields.size(), 18);
    EXPECT_EQ(chart.fields.last().name, QStringLiteral("Stdo"));
    EXPECT_EQ(ledger::addresses_table_def().fields.size(), 18);
    EXPECT_EQ(ledger::account_pairs_table_def().fields.size(), 13);
}

TEST(JournalOrigins, WritersValues) {
    EXPECT_EQ(ledger::origin::payroll(7), QStringLiteral("mzdy 007"));
    EXPECT_EQ(ledger::origin::livestock(QLatin1Char('S')), QStringLiteral("zvířata S"));
    EXPECT_EQ(ledger::origin::work_in_progress, QStringLiteral("nedokonč. výroba  NV"));
}
