#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/firm/month_figures.h"
#include "ledger/core/recap/batch_statistics.h"
#include "ledger/core/recap/recapitulation_table.h"
#include "ledger/windows/recap/recapitulation_window.h"
#include "ledger/core/recap/statistics_report.h"
#include "platform/report/report_document.h"
#include "recap_journal_fixture.h"
#include "shared/core/file_times.h"
#include "support/test_scope.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

QVariantHash with_origin(const QString& puvod) {
    return {{"Puvod", puvod}};
}

// Every text the laid-out report prints, page by page.
QStringList printed_texts(const report::ReportDocument& doc) {
    QStringList texts;
    for (const report::BandInstance& b : doc.instances())
        for (int i = 0; i < int(b.items.size()); ++i)
            texts << doc.item_text(b, i).trimmed();
    return texts;
}

} // namespace

TEST(Recapitulation, MonthRowsShowCountsSumsUnbalancedMarkersAndClosedMonths) {
    test::LedgerJournalFixture f;
    f.session.control.closed_months[0] = true;
    f.session.control.closed_months[1] = true;
    f.add({{0, 2026, 1, 211, 0, 5000.0, {}},
           {7, 2025, 4, 311, 0, 1200.0, {}}, // open item carried from last year: "Stav k 1.1."
           {1, 2026, 1, 221, 0, 10000.0, {}},
           {1, 2026, 2, 311, 0, {}, 9999.99},
           {1, 2026, 3, 0, 0, {}, {}}, // row without an account: counted, not summed
           {2, 2026, 1, 501, 0, 100.0004, {}},
           {2, 2026, 1, 321, 0, {}, 100.0}});
    Nacti_ucetni_pripady(f.session);

    RecapitulationWindow w(f.session);
    w.show();
    ASSERT_EQ(w.objectName(), "TForm16");
    QTableWidget* g = w.grid();
    auto row = [&](int r) {
        QStringList cells;
        for (int c = 0; c <= 6; ++c)
            cells << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return cells;
    };
    auto kc = [](const char* amount) { return QString::fromUtf8(amount) + QStringLiteral(" Kč"); };
    EXPECT_EQ(g->item(0, 0)->text(), "2026");
    EXPECT_EQ(row(1).mid(0, 6), (QStringList{"Stav k 1.1.", "4", "2", "2", kc("6 200,00"), ""}));
    EXPECT_EQ(row(2).mid(0, 6), (QStringList{"Leden ", "2", "3", "2", kc("10 000,00"), kc("9 999,99")}));
    EXPECT_EQ(row(3).mid(0, 6), (QStringList{"Únor ", "1", "2", "2", kc("100,00"), kc("100,00")}));
    EXPECT_EQ(row(4).mid(1), QStringList(6, QString()));

    EXPECT_TRUE(w.marker(0)->isVisible());  // 6 200 against nothing
    EXPECT_TRUE(w.marker(1)->isVisible());  // 10 000.00 against 9 999.99
    EXPECT_FALSE(w.marker(2)->isVisible()); // differs by less than 0.001
    EXPECT_FALSE(w.marker(3)->isVisible());

    EXPECT_EQ(g->item(1, 3)->background().color(), QColor(Qt::red));
    EXPECT_EQ(g->item(2, 5)->foreground().color(), QColor(Qt::white));
    EXPECT_EQ(g->item(3, 3)->background().color(), QColor(Qt::white));
    EXPECT_EQ(g->item(2, 6)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(g->item(2, 4)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_FALSE(w.findChild<QLabel*>("lbPosledniZapis")->text().isEmpty());

    auto* rozepis = w.findChild<QPushButton*>("btRozepis");
    auto* months = w.findChild<QComboBox*>("cbObdobi");
    EXPECT_FALSE(rozepis->isEnabled());
    EXPECT_EQ(months->currentIndex(), -1);
    months->setCurrentIndex(2);
    emit months->activated(2);
    EXPECT_TRUE(rozepis->isEnabled());
    w.findChild<QPushButton*>("btPokracovat")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST(Recapitulation, FileTimesShowMinutesWithTwoDigits) {
    FileDateParts p{7, 3, 2026, 9, 5};
    EXPECT_EQ(file_time_text(p), "7.3.2026 9:05");
}

TEST(Recapitulation, StatisticsSumEachBatchOfTheMonthWithTheOriginOfItsLastRow) {
    test::LedgerJournalFixture f;
    f.add({{3, 2026, 2, 211, 0, 100.10, {}, with_origin("ruční vstup")},
           {3, 2026, 1, 311, 0, 0.1, {}, with_origin("FA zboží a služeb")},
           {3, 2026, 1, 0, 0, {}, 0.2, with_origin("zásoby")}, // rows without an account count too
           {3, 2026, 2, 321, 0, {}, 100.10, with_origin("mzdy 001")},
           {4, 2026, 1, 211, 0, 7.0, {}},   // another month
           {3, 2025, 1, 211, 0, 9.0, {}}}); // another year
    const MonthStatistics s = month_statistics(f.db(), 2026, 3);
    ASSERT_EQ(s.batches.size(), 2);
    EXPECT_EQ(s.batches[0].batch, 1);
    EXPECT_EQ(s.batches[0].rows, 2);
    EXPECT_DOUBLE_EQ(s.batches[0].debit, 0.1);
    EXPECT_DOUBLE_EQ(s.batches[0].credit, 0.2);
    EXPECT_EQ(s.batches[0].origin, "zásoby");
    EXPECT_EQ(s.batches[1].batch, 2);
    EXPECT_EQ(s.batches[1].origin, "mzdy 001");
    EXPECT_EQ(s.rows, 4);
    EXPECT_DOUBLE_EQ(s.debit, 100.2);
    EXPECT_DOUBLE_EQ(s.credit, 100.3);
    EXPECT_TRUE(month_statistics(f.db(), 2026, 5).batches.isEmpty());
}

TEST(Recapitulation, StatisticsPrintOneLinePerBatchAndTheTotalsOnPagesOfTheirOwn) {
    test::LedgerJournalFixture f;
    for (int batch = 1; batch <= 70; ++batch)
        f.add({5, 2026, batch, 211, 0, batch * 1000.0, {}, with_origin("ruční vstup")});
    const FirmSetup firm = read_firm_setup(f.db());
    const QDateTime at(QDate(2026, 6, 1), QTime(8, 30));

    report::ReportDocument doc(statistics_report(),
                               statistics_sources(month_statistics(f.db(), 2026, 5), firm, at));
    doc.run_to_end();
    EXPECT_GE(doc.page_count(), 2);
    const QStringList texts = printed_texts(doc);
    EXPECT_TRUE(texts.contains("STATISTIKA  POŘÍZENÝCH  ÚDAJŮ  5/2026"));
    EXPECT_TRUE(texts.contains("Zkušební firma s.r.o."));
    EXPECT_TRUE(texts.contains("IČ 12345679"));
    EXPECT_TRUE(texts.contains("Datum: 1.6.2026"));
    EXPECT_TRUE(texts.contains("70."));
    EXPECT_TRUE(texts.contains("70 000,00"));
    EXPECT_TRUE(texts.contains("2 485 000,00")); // the month's debit
    EXPECT_EQ(texts.count("70"), 2);            // the month's rows, twice
    EXPECT_TRUE(texts.contains("Konec stránky: 2"));
    EXPECT_EQ(texts.last(), QStringLiteral("Konec stránky: %1").arg(doc.page_count()));

    report::ReportDocument empty(statistics_report(),
                                 statistics_sources(month_statistics(f.db(), 2026, 6), firm, at));
    empty.run_to_end();
    EXPECT_EQ(empty.page_count(), 1);
    const QStringList none = printed_texts(empty);
    EXPECT_TRUE(none.contains("Celkem:"));
    EXPECT_TRUE(none.contains("<<<  konec tisku  >>>"));
    EXPECT_EQ(none.count("0"), 2);
    EXPECT_FALSE(none.contains("1."));
}

TEST(Recapitulation, ContinuingLeadsToThePostingAndGoingBackDoesNot) {
    test::LedgerJournalFixture f;
    f.add({3, 2026, 7, 211, 0, 1.0, {}});
    QWidget main_window;
    Nacti_ucetni_pripady(f.session);
    for (const char* button : {"btPokracovat", "btZpet"}) {
        QTimer::singleShot(0, morvel::test::test_scope(), [&] {
            auto* w = main_window.findChild<RecapitulationWindow*>();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->grid()->item(4, 1)->text(), "7");
            w->findChild<QPushButton*>(button)->click();
        });
        EXPECT_EQ(show_recapitulation(&main_window, f.session), std::string(button) == "btPokracovat");
    }
    EXPECT_EQ(main_window.findChildren<RecapitulationWindow*>().size(), 1); // made once and kept
}
