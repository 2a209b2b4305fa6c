#include "ledger/core/control/costing_table.h"
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/control/open_items_query.h"
#include "ledger/core/control/overhead_settings.h"
#include "ledger/core/control/vat_control_file.h"
#include "ledger/core/control/wip_settings.h"
#include "ledger/core/data/journal_lookups.h"
#include "ledger/core/data/vat_codes.h"
#include "platform/binary_record.h"
#include "platform/file_error.h"
#include "platform/store/table_cursor.h"
#include "support/firm_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

TEST(VatControlFile, AMissingOneReadsEmptyAndIsNotWrittenThenASavedOneReadsBack) {
    test::TempFolder temp;
    VatControlFile f = zaloz_ridici_soubor_pro_DPH(temp.path());
    EXPECT_FALSE(QFile::exists(temp.file("rid-DPH.idx")));
    for (const QString& text : f.texts) EXPECT_EQ(text, QString());
    f.save(temp.file("rid-DPH.idx"));
    EXPECT_EQ(temp.read("rid-DPH.idx"), QByteArray(528, '\0'));
    EXPECT_EQ(VatControlFile::room(0), 40);
    EXPECT_EQ(VatControlFile::room(28), 5);
    f.texts[1] = QStringLiteral("Příliš dlouhý text");  // room 12
    f.texts[28] = QStringLiteral("ab");
    f.save(temp.file("rid-DPH.idx"));
    const BinaryRecord r = BinaryRecord::load(temp.file("rid-DPH.idx"), 528);
    EXPECT_EQ(r.string_at(41, 12), QStringLiteral("Příliš dlouh"));
    EXPECT_EQ(r.string_at(522, 5), QStringLiteral("ab"));
    EXPECT_EQ(zaloz_ridici_soubor_pro_DPH(temp.path()).texts[28], QStringLiteral("ab"));
}

TEST(OverheadSettings, RecordLayoutAndBaseLines) {
    test::TempFolder temp;
    const QString path = temp.file("rid_rez1.idx");
    EXPECT_THROW(zapis_ridici_soubor_pro_rezie_1(path, {}), FileError);  // must exist
    zaloz_ridici_soubor_pro_rezie_1(path);
    EXPECT_EQ(temp.read("rid_rez1.idx"), QByteArray(1157, '\0'));
    OverheadSettings o;
    o.names[14] = QStringLiteral("Správní režie dílny č. 2 navíc");
    o.outputs[0] = QStringLiteral("140");
    o.n_p[14] = QStringLiteral("NP");
    o.internal_revenues_account = QStringLiteral("691");
    o.own_consumption[5] = QStringLiteral("199");
    o.base_excluded[9] = QStringLiteral("518");
    o.no_overhead_outputs[99] = QStringLiteral("999");
    zapis_ridici_soubor_pro_rezie_1(path, o);
    const BinaryRecord r = BinaryRecord::load(path, 1157);
    EXPECT_EQ(r.string_at(14 * 21, 20), QStringLiteral("Správní režie dílny "));
    EXPECT_EQ(r.string_at(315, 3), QStringLiteral("140"));
    EXPECT_EQ(r.string_at(615 + 14 * 2, 1), QStringLiteral("N"));
    EXPECT_EQ(r.string_at(649, 3), QStringLiteral("691"));
    EXPECT_EQ(r.string_at(653 + 5 * 4, 3), QStringLiteral("199"));
    EXPECT_EQ(r.string_at(717 + 9 * 4, 3), QStringLiteral("518"));
    EXPECT_EQ(r.string_at(1153, 3), QStringLiteral("999"));
    EXPECT_EQ(OverheadSettings::load(path).to_bytes(), r.bytes());

    const QString lines = temp.file("rid_rez2.idx");
    zapis_ridici_soubor_pro_rezie_2(lines, {"02-140-10-1280", "03-150-20-500"});
    EXPECT_EQ(precti_ridici_soubor_pro_rezie_2(lines), QStringList({"02-140-10-1280", "03-150-20-500"}));
    zapis_ridici_soubor_pro_rezie_2(lines, {});
    EXPECT_FALSE(QFile::exists(lines));
    EXPECT_TRUE(precti_ridici_soubor_pro_rezie_2(lines).isEmpty());
}

TEST(WipSettings, NewFileHoldsTheIntervalDefaults) {
    test::TempFolder temp;
    const QString path = temp.file("Rid_NV.idx");
    zaloz_ridici_soubor_pro_nedokoncenou_vyrobu(path);
    const BinaryRecord r = BinaryRecord::load(path, 545);
    EXPECT_EQ(temp.read("Rid_NV.idx").size(), 545);
    const char* expected[] = {"500", "0", "599", "899", "599", "900", "599", "999", "583", "300", "583", "399",
                              "",    "",  "",    "",    "",    "",    "",    "",    "583", "100", "583", "199"};
    for (int i = 0; i < 24; ++i) EXPECT_EQ(r.string_at(49 + 4 * i, 3), QString::fromLatin1(expected[i])) << i;
    EXPECT_EQ(r.uint8_at(48), 0);
    WipSettings w = WipSettings::load(path);
    w.centres_on_121 = true;
    w.next_accounts[3] = QStringLiteral("1234");  // cut to three
    w.harvested_outputs[0] = QStringLiteral("101");
    zapis_ridici_soubor_pro_nedokoncenou_vyrobu(path, w);
    const WipSettings back = WipSettings::load(path);
    EXPECT_TRUE(back.centres_on_121);
    EXPECT_EQ(back.next_accounts[3], QStringLiteral("123"));
    EXPECT_EQ(back.harvested_outputs[0], QStringLiteral("101"));
    EXPECT_EQ(BinaryRecord::load(path, 545).string_at(145, 3), QStringLiteral("101"));
}

TEST(OpenItems, QueryTextAndVatFollowedCondition) {
    LedgerControlRecord c;
    EXPECT_EQ(where_pro_saldokontove_ucty(c, 0), QStringLiteral("()"));
    c.supplier_vat_accounts[0] = 321;
    c.supplier_vat_accounts[3] = 325;
    c.customer_vat_accounts[1] = 311;
    c.customer_other_accounts[0] = 315;
    EXPECT_EQ(where_pro_saldokontove_ucty(c, 2), QStringLiteral("(SU=321 OR SU=325)"));
    EXPECT_EQ(where_pro_saldokontove_ucty(c, 0), QStringLiteral("(SU=311 OR SU=321 OR SU=325)"));
    const QString sql = Nastav_Query_pro_saldo(c);
    EXPECT_TRUE(sql.startsWith("select * from uctovano where ((su <> 0) and ((su = 0) or (su = 311) or "));
    EXPECT_TRUE(sql.endsWith("(su = 0)))order by su,au,st,dod_odb,cfa")) << sql.toStdString();
    EXPECT_EQ(sql.count("(su = "), 20);

    test::TempFolder temp;
    const test::FirmFixture firm = test::make_ledger_firm(temp);
    store::Database db(firm.ledgerFolder());
    for (int su : {0, 311, 315, 343})
        db.exec("INSERT INTO Uctovano (Su, Dod_odb) VALUES (?, 1)", {su});
    EXPECT_EQ(db.query(sql).all().size(), 2);
    EXPECT_TRUE(db.query(Nastav_Query_pro_saldo(LedgerControlRecord())).all().isEmpty());
}

TEST(Costing, CopiesResultAccountRowsIntoAWorkTable) {
    test::TempFolder temp;
    const test::FirmFixture firm = test::make_ledger_firm(temp);
    store::Database db(firm.ledgerFolder());
    LedgerControlRecord c;
    c.cost_range1_from = 501;
    c.cost_range1_to = 599;
    c.revenue_range2_from = 601;
    c.revenue_range2_to = 699;
    for (int su : {0, 500, 501, 699, 700, 311})
        db.exec("INSERT INTO Uctovano (Rok_zuctovani, Su, Vykon, Kcs_MD, Text, Datum_Zuctovani) "
                "VALUES (2026, ?, 5, 10.5, 'řádek', '2026-02-03')",
                {su});
    const QString table = zaloz_kalkulace(db);
    EXPECT_TRUE(table.startsWith("KA"));
    EXPECT_EQ(db.tableDef(table).indexes.size(), 13);
    store::TableCursor journal(db, "Uctovano");
    EXPECT_EQ(Nacti_Kalkulace(journal, db, table, c), 2);
    const QList<store::Record> rows = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY Polozka").arg(table)).all();
    EXPECT_EQ(rows[0].integer("Su"), 501);
    EXPECT_EQ(rows[0].integer("Polozka"), 3);
    EXPECT_EQ(rows[0].text("Text"), QStringLiteral("řádek"));
    EXPECT_EQ(rows[1].integer("Su"), 699);
    EXPECT_EQ(rows[1].date("Datum_zuctovani"), DateValue::fromYmd(2026, 2, 3));

    const QString second = zaloz_kalkulace(db);
    int asked = 0;
    EXPECT_EQ(Nacti_Kalkulace(journal, db, second, c, [&] { return ++asked > 3; }), 1);  // stopped at row 4
}

TEST(JournalLookups, PostingDatesAndVatCodes) {
    test::TempFolder temp;
    const test::FirmFixture firm = test::make_ledger_firm(temp);
    store::Database db(firm.ledgerFolder());
    db.exec("INSERT INTO Uctovano (Doklad, Cfa, Datum_Zuctovani) VALUES (15, 2026001, '2026-03-31')");
    db.exec("INSERT INTO Uctovano (Doklad, Cfa, Datum_Zuctovani) VALUES (15, 2026002, '2026-04-30')");
    db.exec("INSERT INTO Uctovano (Doklad, Cfa) VALUES (16, 2026003)");
    EXPECT_EQ(journal_date_by_document(db, 15), QStringLiteral("31.3.2026"));
    EXPECT_EQ(journal_date_by_document(db, 16), QString());
    EXPECT_EQ(journal_date_by_document(db, 17), QString());
    EXPECT_EQ(journal_date_by_document(db, 0), QString());
    EXPECT_EQ(journal_date_by_invoice(db, "2026002"), QStringLiteral("30.4.2026"));
    EXPECT_EQ(journal_date_by_invoice(db, "1 OR 1=1"), QString());
    EXPECT_EQ(vat_code_description(12), QStringLiteral("Neznámý kód DPH"));
    EXPECT_EQ(vat_code_description(42), QStringLiteral("Odpočet daně při dovozu zboží, kdy je správcem daně celní úřad"));
    EXPECT_TRUE(vat_code_description(144).startsWith("Krácený odpočet ze"));
}

TEST(JournalLookups, DocumentTotalsAndCostCentreNames) {
    test::TempFolder temp;
    const test::FirmFixture firm = test::make_ledger_firm(temp);
    store::Database db(firm.ledgerFolder());
    const QString row = "INSERT INTO Uctovano (Mesic_zuctovani, Rok_zuctovani, Doklad, Kcs_MD, Kcs_Dal) VALUES (?, 2026, ?, ?, ?)";
    db.exec(row, {3, 41, 100.25, 0});
    db.exec(row, {3, 41, 0, 60.25});
    db.exec(row, {4, 41, 7, 7});  // another month
    const JournalDocumentSums march = document_totals(db, 3, 2026, 41);
    EXPECT_DOUBLE_EQ(march.debit, 100.25);
    EXPECT_DOUBLE_EQ(march.credit, 60.25);
    EXPECT_DOUBLE_EQ(document_totals(db, 3, 2026, 42).debit, 0);

    db.exec("INSERT INTO Stredisk (Stred, Text) VALUES (5, 'Rostlinná výroba')");
    EXPECT_EQ(cost_centre_text(db, 5), QStringLiteral("Rostlinná výroba"));
    EXPECT_EQ(cost_centre_text(db, 6), QString());
    db.dropTable("Stredisk");
    EXPECT_EQ(cost_centre_text(db, 5), QString());
}
