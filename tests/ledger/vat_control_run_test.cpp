#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/vat/vat_control_run.h"
#include "ledger/core/vat/vat_differences_report.h"
#include "platform/report/report_document.h"
#include "recap_journal_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

LedgerControlRecord vat_control_record() {
    LedgerControlRecord control;
    control.supplier_vat_accounts[0] = 321;
    control.customer_vat_accounts[0] = 311;
    control.vat_account = 343;
    control.cash_account = 211;
    return control;
}

QVariantHash basic_panel(double base, double tax) { return {{"DPH22_zaklad", base}, {"DPH22_Kcs", tax}, {"DPH22_kod", 40}}; }

// A document of month 1: its rows share the batch and carry the document number.
struct VatDocumentBuilder {
    test::LedgerJournalFixture& f;
    int document;
    int month = 1;
    void row(int su, int au, double debit, double credit, QVariantHash more = {}) {
        more.insert("Doklad", document);
        f.add({month, 2026, 1, su, au, debit, credit, more});
    }
};

// A purchase invoice of 1000 + 210 VAT whose panel holds `panel_base`.
void purchase(test::LedgerJournalFixture& f, int document, double panel_base, int vat_au = 21, int month = 1) {
    VatDocumentBuilder d{f, document, month};
    d.row(321, 0, 0, 1210, basic_panel(panel_base, 210));
    d.row(343, vat_au, 210, 0);
    d.row(501, 0, 1000, 0);
}

QStringList vat_print_texts(const report::ReportDocument& doc) {
    QStringList texts;
    for (const report::BandInstance& b : doc.instances())
        for (int i = 0; i < int(b.items.size()); ++i) texts << doc.item_text(b, i).trimmed();
    return texts;
}

struct ControlRunFixture : test::LedgerJournalFixture {
    VatRowRules rules{vat_control_record(), VatRates{21, 12, 0}};

    ControlRunFixture() {
        purchase(*this, 1, 1000);                    // agrees
        purchase(*this, 2, 990);                     // panel 10 short
        purchase(*this, 3, 500, 121);                // VAT under rate + 100: no VAT-account sum
        VatDocumentBuilder sale{*this, 4};           // agrees once the signs turn
        sale.row(311, 0, 1210, 0, basic_panel(1000, 210));
        sale.row(343, 21, 0, 210);
        sale.row(601, 0, 0, 1000);
        VatDocumentBuilder short_sale{*this, 5};
        short_sale.row(311, 0, 1210, 0, basic_panel(900, 210));
        short_sale.row(343, 21, 0, 210);
        short_sale.row(601, 0, 0, 1000);
        VatDocumentBuilder internal{*this, 6};       // VAT booked, no purchase or sale account
        internal.row(343, 21, 210, 0);
        internal.row(395, 0, 0, 210);
        VatDocumentBuilder no_rate{*this, 7};        // analytic 0: no second reduced rate
        no_rate.row(343, 0, 100, 0);
        no_rate.row(395, 0, 0, 100);
        purchase(*this, 2, 1000, 21, 2);             // the same number in February is its own document
        purchase(*this, 8, 0, 21, 4);                // outside the period
    }

    QList<int> listed(double tolerance) {
        QList<int> documents;
        for (const VatDifference& d : vat_control_run(db(), 2026, 1, 2, tolerance, rules)) documents << d.document;
        return documents;
    }
};

} // namespace

TEST(VatControlRun, ListsTheDocumentsWhoseBasesDisagreeBeyondTheTolerance) {
    ControlRunFixture f;
    EXPECT_EQ(f.listed(5), (QList<int>{2, 5, 6}));
    EXPECT_EQ(f.listed(10), (QList<int>{5, 6}));  // 10.00 is within a tolerance of 10
    EXPECT_EQ(f.listed(9.99), (QList<int>{2, 5, 6}));
    EXPECT_EQ(f.listed(0), (QList<int>{2, 5, 6}));

    const QList<VatDifference> found = vat_control_run(f.db(), 2026, 1, 2, 5, f.rules);
    ASSERT_EQ(found.size(), 3);
    const VatDifference& short_panel = found[0];
    EXPECT_EQ(short_panel.kind, VatDifference::Purchase);
    EXPECT_EQ(short_panel.month, 1);
    EXPECT_DOUBLE_EQ(short_panel.booked, 1000);
    EXPECT_DOUBLE_EQ(short_panel.computed, 1000);
    EXPECT_DOUBLE_EQ(short_panel.panel, 990);
    EXPECT_EQ(found[1].kind, VatDifference::Sale);
    EXPECT_DOUBLE_EQ(found[1].booked, 1000);
    EXPECT_DOUBLE_EQ(found[1].panel, 900);
    EXPECT_EQ(found[2].kind, VatDifference::Neither);
    EXPECT_DOUBLE_EQ(found[2].booked, 0);
    EXPECT_DOUBLE_EQ(found[2].computed, 1000);
}

TEST(VatControlRun, ToleranceTextIsADecimalWithoutSign) {
    EXPECT_EQ(parse_vat_tolerance(""), 0.0);
    EXPECT_EQ(parse_vat_tolerance("9,99"), 9.99);
    EXPECT_EQ(parse_vat_tolerance("5"), 5.0);
    for (const char* bad : {",", "-5", "1,234", "abc", "5,"}) EXPECT_FALSE(parse_vat_tolerance(bad)) << bad;
    EXPECT_EQ(vat_tolerance_line(0, ""), "( pro všechny diference )");
    EXPECT_EQ(vat_tolerance_line(5, "5"), "( pro diference větší než 5 )");
}

TEST(VatControlRun, DifferencesPrintShowsKindsBasesAndDotsWhereTheyAgree) {
    ControlRunFixture f;
    const QList<VatDifference> found = vat_control_run(f.db(), 2026, 1, 2, 5, f.rules);
    report::ReportDocument doc(vat_differences_report(),
                               vat_differences_sources(found, read_firm_setup(f.db()), 2026, vat_tolerance_line(5, "5"),
                                                       QDateTime(QDate(2026, 4, 2), QTime(9, 0))));
    doc.run_to_end();
    const QStringList texts = vat_print_texts(doc);
    for (const char* expected : {"ZJIŠTĚNÉ  ROZDÍLY  PŘI  ÚČTOVÁNÍ  DPH", "( pro diference větší než 5 )", "Rok: 2026",
                                 "nákup", "prodej", "???", "1 000,00", "990,00", "10,00", "100,00", "...",
                                 "<<<  konec tisku  >>>", "konec stránky: 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    // Document 2: booked and computed agree (dots), both differ from the panel by 10.
    const qsizetype at = texts.indexOf("990,00");
    ASSERT_GE(at, 0);
    EXPECT_EQ(texts.mid(at + 1, 3), (QStringList{"...", "10,00", "10,00"}));
}
