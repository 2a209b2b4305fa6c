// The prints of a posted journal laid out by the report engine on one small journal: every amount
// reads "741 051,00", invoice numbers stay codes. The stock posting's document shares the rows'
// texts of the accounting document.
#include "journal_entry_fixture.h"

#include "ledger/core/browse/selection_prints.h"
#include "ledger/core/cash/cash_voucher.h"
#include "ledger/core/cash/cash_voucher_report.h"
#include "ledger/core/cash/cash_voucher_table.h"
#include "ledger/core/costs/foreign_currency_print.h"
#include "ledger/core/costs/formula_print.h"
#include "ledger/core/costs/summary_print.h"
#include "ledger/core/documents/accounting_document_print.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/recap/batch_statistics.h"
#include "ledger/core/recap/statistics_report.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/report/file_outputs.h"
#include "platform/report/report_document.h"
#include "platform/store/table_cursor.h"
#include "shared/core/amount_style.h"

#include <gtest/gtest.h>

#include <functional>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// A fixed moment instead of the clock, so that the printed date can be compared as "1.4.2026".
const QDateTime print_moment(QDate(2026, 4, 1), QTime(8, 30));
const FirmSetup firm{"Statek Lhota s.r.o.", "Lhota 1", "Lhota", "12345679", ""};

// Document 7 of March: a supplier's invoice 2026004 of 741 051,00 and a cash receipt of 1 234,50.
QList<qint64> post_document(store::Database& db) {
    // Each side adds up to 741 051,00 + 1 234,50 = 742 285,50, the total expected of the prints
    // that show one.
    QList<qint64> ids;
    const auto row = [&](int su, double md, double dal, const QVariant& invoice) {
        ids << db.insert(journal_table_name, {{"Rok_zuctovani", 2026},
                                              {"Mesic_zuctovani", 3},
                                              {"Davka", 1},
                                              {"Doklad", 7},
                                              {"Su", su},
                                              {"Kcs_MD", md},
                                              {"Kcs_Dal", dal},
                                              {"Cfa", invoice},
                                              {"Datum_Zuctovani", QDate(2026, 3, 10)},
                                              {"Text", QStringLiteral("řádek")}});
    };
    // The invoice number is stored as a floating-point number like the amounts, so a print that
    // formatted numbers alike would group it or give it decimals. The receipt rows pass an empty
    // value instead.
    row(518, 741051, 0, 2026004.0);
    row(321, 0, 741051, 2026004.0);
    row(211, 1234.5, 0, {});
    row(602, 0, 1234.5, {});
    return ids;
}

// One print under test: text lays it out on a fixture whose journal already holds document 7.
struct Print {
    const char* name;
    std::function<QString(test::EntryFixture&, const QList<qint64>&)> text;
    QStringList shown; // amounts and codes the print must show as they are written here
};

// Has to stand above the prints array, which copies it while being initialised: objects in one
// source file are initialised in order of definition.
const QStringList rows_shown{QStringLiteral("741 051,00"), QStringLiteral("1 234,50")};

QString laid_out(const report::Report& report, report::DataSources sources) {
    report::ReportDocument doc(report, std::move(sources));
    return report::report_text(doc);
}

// Builds its own document 7 with the same two amounts, because a voucher is made from an entry
// document and not from journal rows. It is stored and read back by number, so the print sees what
// the table holds.
QString cash_voucher_text(test::EntryFixture& f, const QList<qint64>&) {
    EntryDocument doc = test::general_document(QStringLiteral("7"));
    test::set_line(doc, 1, {"741051", "211", "", "", "", "602", "", "", "", "tržba za obilí"});
    test::set_line(doc, 2, {"1234,5", "211", "", "", "", "602", "", "", "", "tržba za seno"});
    const VoucherPreparation p = prepare_cash_voucher(doc, f.rules);
    // The fault takes the place of the printed text: the amounts are then missing and the failing
    // expectation shows the reason.
    if (!p.prepared()) return p.fault;
    store_cash_voucher(f.db, p.voucher);
    return laid_out(cash_voucher_report(), cash_voucher_sources(cash_vouchers_in_range(f.db, 7, 7), firm,
                                                                VatRates{}, 2026, print_moment));
}

// Reads the whole journal without a filter, so both widths print the same four rows.
QString selection_text(test::EntryFixture& f, bool wide) {
    store::TableCursor rows(f.db, journal_table_name);
    return laid_out(wide ? wide_selection_report() : narrow_selection_report(),
                    selection_sources(rows, {QStringLiteral("VÝBĚR"), QStringLiteral("BEZ  OMEZENÍ"), 2026},
                                      firm, print_moment, wide));
}

// Each print lists only what it is expected to contain: the statistics just the total, the wide
// selection the invoice number in place of the total.
const Print prints[] = {
    {"účetní doklad",
     [](test::EntryFixture& f, const QList<qint64>&) {
         return laid_out(accounting_document_report(DocumentForm::ByRange, firm, 2026, {}, print_moment),
                         documents_in_range_sources(f.db, 2026, 3, document_range("7", "7")));
     },
     rows_shown + QStringList{QStringLiteral("2026004"), QStringLiteral("742 285,50")}},
    {"statistika pořízených údajů",
     [](test::EntryFixture& f, const QList<qint64>&) {
         return laid_out(statistics_report(),
                         statistics_sources(month_statistics(f.db, 2026, 3), firm, print_moment));
     },
     {QStringLiteral("742 285,50")}},
    {"výběr položek", [](test::EntryFixture& f, const QList<qint64>&) { return selection_text(f, false); },
     rows_shown + QStringList{QStringLiteral("742 285,50")}},
    {"výběr položek široký",
     [](test::EntryFixture& f, const QList<qint64>&) { return selection_text(f, true); },
     rows_shown + QStringList{QStringLiteral("2026004")}},
    {"pokladní doklad", cash_voucher_text, rows_shown + QStringList{QStringLiteral("742 285,50")}},
};

} // namespace

TEST(PrintAmounts, EveryMainPrintShowsAmountsInTheCzechFormAndCodesUngrouped) {
    for (const Print& print : prints) {
        // A new fixture for each print, so that what one stores, such as the cash voucher, cannot
        // reach the next.
        test::EntryFixture f;
        const QList<qint64> ids = post_document(f.db);
        const QString text = print.text(f, ids);
        for (const QString& shown : print.shown)
            EXPECT_TRUE(text.contains(shown)) << print.name << ": " << shown.toStdString() << "\n"
                                              << text.toStdString();
        // Goes over the whole text, so a badly formed amount is found even where the list of
        // expected texts does not name it.
        EXPECT_EQ(amount_style_faults(text), QStringList()) << print.name;
        // A code grouped like an amount would read "2 026004", so this form is looked for
        // separately.
        EXPECT_FALSE(text.contains(QStringLiteral("2 026004"))) << print.name;
    }
}

// The heading's "datum" is the day printed even where the rows have a date field of their own.
TEST(PrintHeadings, TheDayPrintedStandsAbovePostingDates) {
    test::EntryFixture f;
    post_document(f.db);
    // The selection has rows posted on 10 March, which must not replace the day of printing in the
    // heading. The other two get no rows at all, so their date can come only from the print
    // moment.
    const std::pair<const char*, QString> prints[] = {
        {"výběr položek", selection_text(f, false)},
        {"rozpis kalkulací", laid_out(itemised_report(), itemised_sources({}, CostNames(f.db), firm,
                                                                         CalculationHeading{2026, {}, {}, print_moment}))},
        {"cizí měna", laid_out(currency_entries_report(), currency_entries_sources({}, {}, {}, firm, 2026, print_moment))},
    };
    for (const auto& [name, text] : prints)
        EXPECT_TRUE(text.contains(QStringLiteral("Datum: 1.4.2026"))) << name << "\n" << text.toStdString();
}

// An amount needs a space between thousands and a decimal comma: "741051,00" fails on the first,
// "741051.00" on both. Three decimals pass, as in "100,000 ks". The words around a number count
// too: 09.47 passes as a time before "hod." and fails before "Kč".
TEST(AmountStyle, AmountsReadOnlyInTheCzechFormDatesAndCodesPass) {
    const std::pair<const char*, bool> cases[] = {
        {"Celkem 741 051,00 Kč", true}, {"-1 234,50", true},    {"0,05", true},
        {"18.12.2026", true},           {"Stav k 1.1.", true},  {"faktura 2026004", true},
        {"100,000 ks", true},           {"verze 1.2.3", true},  {"741051.00", false},
        {"MD 1000.00 DAL", false},      {"1 234567.00", false}, {"741051,00", false},
        {"1 234567,00", false},         {"-2.50", false},       {"cena 693,125", true},
        {"v 09.47 hod.", true},         {"09.47 Kč", false},
    };
    for (const auto& [text, fine] : cases)
        EXPECT_EQ(amount_style_faults(QString::fromUtf8(text)).isEmpty(), fine) << text;
}
