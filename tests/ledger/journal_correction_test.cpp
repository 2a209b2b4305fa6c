#include "ledger/core/browse/journal_correction.h"
#include "ledger/core/entry/vat_panel_rules.h"
#include "ledger/core/posting/journal_posting.h"
#include "recap_journal_fixture.h"
#include "shared/core/action_error.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

QString allowed_any() {
    return QString(20, '.') + "0099";
}

struct CorrectionJournal : test::LedgerJournalFixture {
    QStringList chart{"211000" + allowed_any() + "Pokladna", "311000" + allowed_any() + "Odběratelé",
                      "501000" + allowed_any() + "Spotřeba"};
    QStringList outputs{"007" + allowed_any()};
    QStringList units{"00000005"};
    qint64 row = 0;

    CorrectionJournal() {
        session.control.cost_range1_from = 500;
        session.control.cost_range1_to = 599;
        session.control.customer_vat_accounts[0] = 311;
        session.control.closed_months[2] = true;
        add({3, 2026, 7, 211, 0, 100.0, {}, {{"Doklad", 40}, {"Kcs", 100.0}, {"Text", "nákup"}}});
        row = add({3, 2026, 7, 501, 0, 250.5, {}, {{"Doklad", 41}, {"Kcs", 250.5}, {"Vykon", 7}, {"Text", "spotřeba"},
                                                   {"Puvod", "ruční vstup"}, {"Datum_Zapisu", "2026-03-02 08:00:00"},
                                                   {"Datum_Zuctovani", "2026-03-02"}, {"KH_PREDMET", 19}}});
        add({4, 2026, 8, 211, 0, {}, 250.5, {{"Doklad", 41}, {"Kcs", 250.5}}});
    }
    EntryRules rules() { return {session.control, chart, outputs, units, session.vat}; }
    store::Record record(qint64 id) {
        store::Query q = db().query("SELECT * FROM Uctovano WHERE Pocitadlo = ?", {id});
        q.next();
        return q.record();
    }
    CorrectionForm form() { return correction_form_of(record(row)); }
    void write(const CorrectionForm& f) { write_correction(db(), row, f, rules(), 2026, session.controlRecordPath()); }
    QList<QVariantList> allRows() {
        QList<QVariantList> rows;
        store::Query q = db().query("SELECT * FROM Uctovano ORDER BY Pocitadlo");
        while (q.next())
            rows << q.record().values();
        return rows;
    }
};

} // namespace

TEST(JournalCorrection, RulesListTheirFaults) {
    CorrectionJournal j;
    const CorrectionForm good = j.form();
    EXPECT_TRUE(correction_faults(good, j.rules(), 2026, 2026).isEmpty()) << correction_faults(good, j.rules(), 2026, 2026).join("|").toStdString();
    struct Case {
        const char* what;
        std::function<void(CorrectionForm&)> change;
        QStringList faults;
    };
    const Case cases[] = {
        {"month 13", [](CorrectionForm& f) { f.month = "13"; }, {"Takový měsíc neexistuje !!!"}},
        {"closed month", [](CorrectionForm& f) { f.month = "2"; }, {"POZOR: tento měsíc je již uzavřený - nelze zapsat !!!"}},
        {"no document", [](CorrectionForm& f) { f.document = "0"; }, {"Není zadané číslo dokladu."}},
        {"account outside the chart", [](CorrectionForm& f) { f.su = "502"; }, {"Účet není v osnově."}},
        {"output missing on a cost account", [](CorrectionForm& f) { f.output = ""; }, {"Výkon není povolen."}},
        {"output on a balance account", [](CorrectionForm& f) { f.su = "211"; f.calcUnit = "5"; },
         {"Účet nesmí mít zadaný výkon.", "Účet nesmí mít zadanou kalkulační jednotku."}},
        {"both amounts", [](CorrectionForm& f) { f.credit = "1"; }, {"Koruny nemohou být MD i Dal."}},
        {"calculation unit", [](CorrectionForm& f) { f.calcUnit = "6"; }, {"Nepovolená kalkulační jednotka."}},
        {"open item without invoice and address", [](CorrectionForm& f) { f.su = "311"; f.output = ""; },
         {"Není zadané číslo faktury.", "Nezadali jste adresu pro saldokonto."}},
        {"code 0 with nothing else", [](CorrectionForm& f) { f.vatCode[0] = "0"; f.vatDocument = "D1"; f.duzp = "1.5.2024"; },
         {"Chybný kód DPH (21%)"}},
        {"code and no DUZP", [](CorrectionForm& f) { f.vatCode[1] = "1"; f.vatDocument = "D1"; },
         {"Není vyplněno datum zd. plnění.", "Není zadané datum zdanitelného plnění."}},
        {"code 1 with a base and no tax", [](CorrectionForm& f) { f.vatCode[0] = "1"; f.vatBase[0] = "100"; f.vatDocument = "D"; f.duzp = "1,5,2024"; },
         {"Chybná data na panelu DPH (21%)"}},
        {"code 25 with a base", [](CorrectionForm& f) { f.vatCode[0] = "25"; f.vatBase[0] = "100"; f.vatDocument = "D"; f.duzp = "29.2.2024"; }, {}},
        {"a tax without base", [](CorrectionForm& f) { f.vatCode[2] = "1"; f.vatTax[2] = "10"; f.vatDocument = "D"; f.duzp = "01.05.2024"; }, {}},
        {"impossible DUZP", [](CorrectionForm& f) { f.vatCode[0] = "1"; f.vatDocument = "D"; f.duzp = "29.2.2023"; },
         {"Chyba u data zdanitelného plnění."}},
    };
    for (const Case& c : cases) {
        CorrectionForm f = good;
        c.change(f);
        EXPECT_EQ(correction_faults(f, j.rules(), 2026, 2026), c.faults) << c.what;
    }
    // A row of another year follows the flag of month 0.
    CorrectionForm other = good;
    EXPECT_TRUE(correction_faults(other, j.rules(), 2026, 2025).isEmpty());
    j.session.control.closed_months[0] = true;
    EXPECT_EQ(correction_faults(other, j.rules(), 2026, 2025).first(), closed_month_write_text());
}

TEST(JournalCorrection, DateTestAndSubjectItems) {
    for (const char* good : {"1.5.2024", "1,5,2024", "29.2.2024", "01.05.2024", "1.12.2024"})
        EXPECT_TRUE(spravna_struktura_data(good)) << good;
    for (const char* bad : {"31.4.2024", "29.2.2023", "x1.5.2024", "1.5.24", "1.13.2024", "1.5.20245"})
        EXPECT_FALSE(spravna_struktura_data(bad)) << bad;
    EXPECT_EQ(supply_subject_items()[subject_item_of(19)], "19 Elektřina");
    EXPECT_EQ(supply_subject_items()[subject_item_of(21)], "21 Telekomunikační služby");
    EXPECT_EQ(supply_subject_items()[subject_item_of(16)], "16 Přenosná zařízení pro automatizované zpracování dat");
    EXPECT_EQ(subject_item_of(2), -1);
}

TEST(JournalCorrection, WritesTheRowInPlaceAndNothingElse) {
    CorrectionJournal j;
    const QList<QVariantList> before = j.allRows();
    const store::Record old = j.record(j.row);
    CorrectionForm f = j.form();
    f.debit = "300,25";
    f.text = "oprava";
    f.month = "4";
    j.write(f);
    const QList<QVariantList> after = j.allRows();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i)
        if (i != 1) {
            EXPECT_EQ(after[i], before[i]) << "row " << i + 1;
        }
    const store::Record r = j.record(j.row);
    EXPECT_DOUBLE_EQ(r.number("Kcs_MD"), 300.25);
    EXPECT_DOUBLE_EQ(r.number("Kcs"), 300.25);
    EXPECT_DOUBLE_EQ(r.number("Kcs_Dal"), 0.0);
    EXPECT_EQ(r.text("Text"), "oprava");
    EXPECT_EQ(r.integer("Mesic_zuctovani"), 4);
    EXPECT_EQ(r.integer("Davka"), 7);
    EXPECT_EQ(r.integer("Rok_zuctovani"), 2026);
    EXPECT_EQ(r.text("Puvod"), "ruční vstup");
    EXPECT_EQ(r.value("Datum_Zapisu"), old.value("Datum_Zapisu"));
    EXPECT_EQ(r.value("Datum_Zuctovani"), old.value("Datum_Zuctovani"));
    EXPECT_EQ(r.integer("KH_PREDMET"), 19);                // kept when saved unchanged
    EXPECT_TRUE(r.isNull("Datum_vystaveni"));                // not an invoice row: date zero
    EXPECT_TRUE(r.isNull("Datum_Zdanitelneho_plneni"));      // no VAT code
}

TEST(JournalCorrection, ClosedMonthsAndUnknownCodesAreRefusedOrKept) {
    CorrectionJournal j;
    const QList<QVariantList> before = j.allRows();
    CorrectionForm f = j.form();
    f.month = "2"; // closed
    EXPECT_THROW(j.write(f), ActionError);
    f.month = "14";
    EXPECT_THROW(j.write(f), ActionError);
    // The month of the row closed by another program after the window opened.
    f.month = "3";
    LedgerControlRecord control = j.session.control;
    control.closed_months[3] = true;
    control.save(j.session.controlRecordPath());
    try {
        j.write(f);
        FAIL();
    } catch (const ActionError& e) {
        EXPECT_EQ(e.message(), closed_month_write_text());
    }
    EXPECT_EQ(j.allRows(), before);

    control.closed_months[3] = false;
    control.save(j.session.controlRecordPath());
    j.db().exec("UPDATE Uctovano SET KH_PREDMET = 2, KH_REZIM = 7 WHERE Pocitadlo = ?", {j.row});
    j.write(j.form());
    EXPECT_EQ(j.record(j.row).integer("KH_PREDMET"), 2);
    EXPECT_EQ(j.record(j.row).integer("KH_REZIM"), 7);
}
