#include "books_fixture.h"
#include "ledger/windows/books/books_window.h"
#include "ledger/windows/books/cash_book_window.h"
#include "ledger/core/books/book_runs.h"
#include "platform/report/page_output.h"
#include "platform/report_fixture.h"
#include "support/preview_text.h"
#include "shared/widgets/print_preview_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

struct BooksWindowsFixture : test::BooksFixture {
    BooksWindowsFixture() {
        firm.makeCurrent();
        session.control = control;
    }

    QString preview_text_of(const std::function<void()>& run) { return test::preview_text_of(run); }
};

template <typename T> T* child(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST(BooksWindow, MonthsEnableTheButtonsAndTheTrialBalancePreviews) {
    BooksWindowsFixture f;
    BooksWindow w(f.session);
    w.show();
    auto* from = child<QLineEdit>(w, "edOpOd");
    auto* to = child<QLineEdit>(w, "edOpDo");
    auto* firm_narrow = child<QPushButton>(w, "btOpPodUzka");
    from->clear();
    EXPECT_FALSE(firm_narrow->isEnabled());
    EXPECT_EQ(firm_narrow->focusPolicy(), Qt::ClickFocus);
    from->setText(QStringLiteral("2"));
    EXPECT_EQ(to->text(), QStringLiteral("2"));  // the first month is copied into the second
    to->setText(QStringLiteral("13"));
    EXPECT_FALSE(firm_narrow->isEnabled());
    to->setText(QStringLiteral("3"));
    EXPECT_TRUE(firm_narrow->isEnabled());

    const QString text = f.preview_text_of([&] { firm_narrow->click(); });
    EXPECT_EQ(w.verze(), 5);
    EXPECT_TRUE(text.contains(QStringLiteral("OBRATOVÁ  PŘEDVAHA  PODNIKOVÁ"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("za účetní období únor - březen 2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("1 250,10")));
    // 411 stands outside the chart (a debit account) with a credit balance: on the credit side,
    // positive, in its analytic line and its synthetic total alike.
    EXPECT_TRUE(text.contains(QStringLiteral("|411|0|||...     |1 000,00|...     |...     |...     |1 000,00|")));
    EXPECT_TRUE(text.contains(QStringLiteral("|SU 411|...     |1 000,00|...     |...     |...     |1 000,00|")));
    EXPECT_FALSE(text.contains(QStringLiteral("-1 000,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("REKAPITULACE  DLE  ÚČTOVÝCH  TŘÍD")));
    EXPECT_TRUE(f.work_tables(QStringLiteral("OP")).isEmpty());
}

TEST(CashBookWindow, PreviewsTheBookAndLeavesNoWorkTable) {
    BooksWindowsFixture f;
    CashBookWindow w(f.session);
    w.show();
    child<QLineEdit>(w, "edOd")->setText(QStringLiteral("2"));
    child<QLineEdit>(w, "edDo")->setText(QStringLiteral("3"));
    child<QLineEdit>(w, "edAu")->setText(QStringLiteral("0"));
    const QString text = f.preview_text_of([&] { child<QPushButton>(w, "Button7")->click(); });
    EXPECT_TRUE(text.contains(QStringLiteral("POKLADNÍ  KNIHA  02 - 03 / 2026"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 200,10")));
    EXPECT_FALSE(text.contains(QStringLiteral("SÚ 211 / 001")));
    EXPECT_TRUE(f.work_tables(QStringLiteral("PK")).isEmpty());
}

// The whole book to PDF, read back by an independent reader: the accounts, the grand total on a
// page of its own and the recapitulation on the last page.
TEST(GeneralLedgerPrint, WidePdfHoldsAccountsTotalsAndRecapitulation) {
    BooksWindowsFixture f;
    const PreparedBook book = general_ledger_book(f.session, BookPeriod::of(2026, 2, 3), true);
    report::ReportDocument doc(book.report, book.sources);
    const QString pdf = f.temp.file(QStringLiteral("hlavni_kniha.pdf"));
    report::write_pdf(doc, pdf);
    const QString text = test::run_tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3) << text.toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("HLAVNÍ KNIHA")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("za účetní období únor - březen 2026")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("211 / 000: Pokladna")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Zůstatek účtu 211 k 31.3.2026:")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1 250,10")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Konec stránky: 1")));
    // pdftotext gives double blanks as one.
    const QString& total = pages[pages.size() - 2];
    EXPECT_TRUE(total.contains(QStringLiteral("CELKOVÝ SOUČET:")));
    EXPECT_TRUE(total.contains(QStringLiteral("2 513,10 MD")));
    EXPECT_TRUE(total.contains(QStringLiteral("<<< konec tisku >>>")));
    EXPECT_FALSE(total.contains(QStringLiteral("Pokladna")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("REKAPITULACE HOSPODÁŘSKÉHO VÝSLEDKU")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("-649,90")));
}
