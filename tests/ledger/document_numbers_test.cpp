#include "journal_entry_fixture.h"
#include "ledger/core/documents/accounting_document_print.h"
#include "ledger/core/documents/document_runs.h"
#include "platform/report/file_outputs.h"
#include "platform/report/report_document.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;
using morvel::test::EntryFixture;

namespace {

void post(store::Database& db, int month, int document, int su, double md, double dal, int year = 2026) {
    db.insert(journal_table_name, {{"Rok_zuctovani", year},
                                   {"Mesic_zuctovani", month},
                                   {"Doklad", document},
                                   {"Su", su},
                                   {"Kcs_MD", md},
                                   {"Kcs_Dal", dal},
                                   {"Datum_Zuctovani", QDate(year, month ? month : 1, 10)},
                                   {"Text", QStringLiteral("řádek %1").arg(document)}});
}

} // namespace

TEST(DocumentRuns, GapsStartNewRunsAndRepeatsChangeNothing) {
    using R = NumberRun;
    EXPECT_EQ(number_runs({1, 1, 2, 3, 5, 5, 6, 9}), QList<R>({{1, 3}, {5, 6}, {9, 9}}));
    EXPECT_EQ(number_runs({7}), QList<R>({{7, 7}}));
    EXPECT_EQ(number_runs({}), QList<R>({{0, 0}}));
    EXPECT_EQ(runs_text({{1, 3}, {9, 9}}), QStringLiteral("\r1 - 3\r9 - 9"));
}

TEST(DocumentRuns, NumbersOfOneMonthAndYearOnly) {
    EntryFixture f;
    for (int d : {5, 3, 3, 4, 10})
        post(f.db, 3, d, 211, 1, 0);
    post(f.db, 4, 6, 211, 1, 0);
    post(f.db, 3, 6, 211, 1, 0, 2025);
    EXPECT_EQ(number_runs(month_document_numbers(f.db, 2026, 3)), QList<NumberRun>({{3, 5}, {10, 10}}));
}

TEST(AccountingDocumentPrint, RangeIsCheckedAndDefaultsToEveryNumber) {
    EXPECT_EQ(document_range("", "").from, 1);
    EXPECT_EQ(document_range("", "").to, 999999999);
    EXPECT_EQ(document_range("5", "").to, 999999999);
    EXPECT_EQ(document_range("9", "5").fault, QStringLiteral("Zadaný interval pro doklad neexistuje."));
    EXPECT_TRUE(document_range("5", "5").fault.isEmpty());
}

TEST(AccountingDocumentPrint, EachDocumentOnAPageOfItsOwnWithItsTotalsAndDots) {
    EntryFixture f;
    post(f.db, 3, 7, 518, 100, 0);
    post(f.db, 3, 7, 211, 0, 100);
    post(f.db, 3, 8, 0, 0, 0); // a row without an account still prints, with dots
    post(f.db, 3, 9, 211, 5, 0); // outside the range
    post(f.db, 4, 7, 211, 5, 0); // another month
    const FirmSetup firm{"Statek Lhota s.r.o.", "Lhota 1", "Lhota", "12345679", ""};
    report::ReportDocument doc(
        accounting_document_report(DocumentForm::ByRange, firm, 2026, {}, QDateTime::currentDateTime()),
        documents_in_range_sources(f.db, 2026, 3, document_range("7", "8")));
    const QString text = report::report_text(doc);
    EXPECT_EQ(doc.page_count(), 2);
    const QStringList pages = text.split(QChar('\f'));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("ÚČETNÍ DOKLAD č. 7")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("100,00")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Datum uskutečnění účetního případu: 10.3.2026")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Datum:")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("ÚČETNÍ DOKLAD č. 8")));
    EXPECT_TRUE(pages[1].simplified().contains(QStringLiteral("... / ... .. ... ...")));
    EXPECT_FALSE(text.contains(QStringLiteral("č. 9")));
    EXPECT_FALSE(text.contains(QStringLiteral("Příkazce operace")));
}

TEST(AccountingDocumentPrint, ApprovalBlockReplacesThePrintDateAndTime) {
    EntryFixture f;
    post(f.db, 3, 7, 518, 100, 0);
    DocumentApproval approval{true, "Jan Novák", "Eva Malá", "Petr Dvořák", "Ida Černá"};
    report::ReportDocument doc(
        accounting_document_report(DocumentForm::Written, {}, 2026, approval, QDateTime::currentDateTime()),
        documents_in_range_sources(f.db, 2026, 3, document_range("", "")));
    const QString text = report::report_text(doc);
    EXPECT_FALSE(text.contains(QStringLiteral("Datum:")));
    EXPECT_FALSE(text.contains(QStringLiteral("Čas:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Zúčtováno dne: 10.3.2026")));
    for (const char* name : {"Příkazce operace: Jan Novák", "Správce rozpočtu: Eva Malá",
                             "Průběžná řídící kontrola: Petr Dvořák", "Následná řídící kontrola: Ida Černá"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
}
