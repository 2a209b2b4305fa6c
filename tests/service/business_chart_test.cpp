#include "ledger/core/control/wip_settings.h"
#include "ledger/core/posting/journal_posting.h"
#include "ledger/core/statements/account_list.h"
#include "ledger/core/statements/business_statement_model.h"
#include "ledger/core/statements/business_statements.h"
#include "ledger/core/statements/statement_check.h"
#include "ledger/core/statements/statement_coverage.h"
#include "ledger/core/tables/ledger_tables.h"
#include "platform/store/database.h"
#include "platform/store/table_replacement.h"
#include "service/core/charts/model_charts.h"
#include "service/core/tables/definition_tables.h"
#include "service/core/tables/layout_table_def.h"
#include "service/windows/chart_window.h"
#include "service/core/charts/chart_from_model.h"
#include "shared/core/statement_model_lines.h"
#include "shared/ui_helpers.h"
#include "support/service_fixture.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

using namespace morvel;
using namespace morvel::service;
using morvel::test::answer_next_box;
using morvel::test::ServiceFixture;

namespace {

// The profit-and-loss rows of the business statements that take `su` (a whole synthetic account).
int rows_taking(int su) {
    int rows = 0;
    for (const StatementModelLine& line : statement_model_lines()) {
        if (QLatin1StringView(line.section) != QLatin1StringView("Z") || QLatin1StringView(line.type) != QLatin1StringView("U"))
            continue;
        for (const ledger::AccountItem& item : ledger::parse_account_list(QString::fromUtf8(line.accounts)))
            if (item.su_from <= su && su <= item.su_to && item.au_from == 0 && item.au_to == 999) ++rows;
    }
    return rows;
}

const ledger::StatementFigure& figure(const QList<ledger::StatementFigure>& figures, const char* section, int line) {
    for (const ledger::StatementFigure& f : figures)
        if (f.row.section == QLatin1String(section) && f.row.line == line) return f;
    throw std::runtime_error("no such row");
}

double netto(const QList<ledger::StatementFigure>& figures, const char* section, int line) {
    return figure(figures, section, line).netto;
}

// A founded business chart is the one in force since 2016, every cost and revenue account of it
// lands in one row of the profit and loss, every account in one row of the balance sheet for
// either sign of its balance, and a month posted on all of them closes the books.
void expect_chart_since_2016(const QString& ledger_folder, const QString& templates_folder, int year) {
    store::Database db(ledger_folder);
    const auto name_of = [&](int su) {
        return db.scalar(QStringLiteral("SELECT Nazev FROM Osnova WHERE Su = ? AND Au = 0"), {su}).toString();
    };
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova WHERE Su BETWEEN 580 AND 580 OR Su BETWEEN 589 "
                                       "AND 589 OR Su BETWEEN 593 AND 594 OR Su BETWEEN 610 AND 639 OR Su BETWEEN 650 "
                                       "AND 659 OR Su BETWEEN 670 AND 689"))
                  .toInt(),
              0);
    // No formation expenses, deferred exchange differences or group headings, which no row takes.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova WHERE Su IN (10, 11, 40, 50, 70, 71, 210, 386, 387)"))
                  .toInt(),
              0);
    EXPECT_EQ(name_of(582), QStringLiteral("Změna stavu polotovarů vlastní výroby"));
    EXPECT_EQ(name_of(583), QStringLiteral("Změna stavu výrobků"));
    EXPECT_EQ(name_of(588), QStringLiteral("Aktivace dlouhodobého hmotného majetku"));
    EXPECT_EQ(name_of(549), QStringLiteral("Manka a škody z provozní činnosti"));

    // The work-in-progress ranges a new firm gets name accounts of its chart.
    const ledger::WipSettings wip = ledger::WipSettings::defaults();
    for (int row = 0; row < 6; ++row) {
        const QString from = wip.intervals[row * 4], to = wip.intervals[row * 4 + 2];
        if (!from.isEmpty() && from == to) {
            EXPECT_FALSE(name_of(from.toInt()).isEmpty()) << from.toStdString();
        }
    }

    QList<int> costs_and_revenues;
    store::Query q = db.query(QStringLiteral("SELECT Su FROM Osnova WHERE Au = 0 AND Su BETWEEN 500 AND 699 ORDER BY Su"));
    while (q.next()) costs_and_revenues << q.value(0).toInt();
    ASSERT_GT(costs_and_revenues.size(), 60);
    for (const int su : costs_and_revenues) EXPECT_EQ(rows_taking(su), 1) << su;

    // January: every account of the chart below class 7 against the bank, one document each, the
    // side alternating from one account to the next, the analytics of the corrections 091 and 092
    // by every first digit besides; February turns every balance over.
    QList<std::pair<int, int>> accounts;
    q = db.query(QStringLiteral("SELECT Su, Au FROM Osnova WHERE Su < 700 ORDER BY Su, Au"));
    while (q.next()) accounts.append({q.value(0).toInt(), q.value(1).toInt()});
    ASSERT_GT(accounts.size(), 200);
    for (const int su : {91, 92})
        for (int digit = 1; digit <= 9; ++digit) accounts.append({su, digit * 100 + 1});
    ledger::create_missing_ledger_tables(db, year, templates_folder);
    ASSERT_TRUE(ledger::write_statement_model(ledger_folder, QStringLiteral("VykazyH")));
    const auto post_month = [&](int month, double factor) {
        QList<ledger::JournalRow> rows;
        for (int i = 0; i < accounts.size(); ++i) {
            const auto [su, au] = accounts[i];
            const double amount = factor * (1000.0 + 137.37 * i) * (i % 2 ? -1 : 1);
            const auto line = [&](int account, double debit) {
                return ledger::JournalRow{{"Mesic_zuctovani", month}, {"Doklad", i + 1},
                                          {"Su", account},            {"Au", account == su ? au : 0},
                                          {"Kcs_MD", std::max(debit, 0.0)}, {"Kcs_Dal", std::max(-debit, 0.0)},
                                          {"Kcs", std::fabs(debit)}};
            };
            rows << line(su, amount) << line(su == 221 ? 211 : 221, -amount);
        }
        ledger::PostingRequest request;
        request.origin = QStringLiteral("zkouška");
        request.year = year;
        request.balanced_documents = true;
        return ledger::post_to_journal(db, rows, request).posted();
    };
    ASSERT_TRUE(post_month(1, 1));
    ASSERT_TRUE(post_month(2, -2));

    const auto balance_of = [&](const char* accounts_where, int month) {
        return db.scalar(QStringLiteral("SELECT TOTAL(Kcs_MD) - TOTAL(Kcs_Dal) FROM Uctovano WHERE Mesic_zuctovani <= ? AND ") +
                             QLatin1String(accounts_where),
                         {month})
            .toDouble();
    };
    for (const int month : {1, 2}) {
        SCOPED_TRACE(month);
        const ledger::StatementRequest request{year, month, false, {}};
        EXPECT_EQ(ledger::mistaken_account_texts(ledger::accounts_not_taken_once(db, request)).join('\n').toStdString(), "");

        const QList<ledger::StatementFigure> f = ledger::compute_business_statements(db, request);
        const ledger::StatementDifferences d = ledger::statement_differences(f);
        EXPECT_EQ(std::make_tuple(d.balance, d.result), std::make_tuple(0.0, 0.0));
        EXPECT_NEAR(netto(f, "A", 1), netto(f, "P", 78), 0.005);
        EXPECT_NEAR(netto(f, "Z", 55), -balance_of("Su BETWEEN 500 AND 699", month), 0.005);
        // The balance sheet's result is the profit and loss's and what 431 holds.
        const double on_431 = -balance_of("Su = 431", month);
        ASSERT_NE(on_431, 0.0);
        EXPECT_NEAR(figure(f, "P", 98).earlier_result, on_431, 0.005);
        EXPECT_NEAR(netto(f, "P", 98) - on_431, netto(f, "Z", 55), 0.005);

        // In thousands the differences are rounding, which the adjustment settles.
        const ledger::StatementAdjustment adjusted = ledger::adjust_business_statements(db, {year, month, true, {}});
        EXPECT_EQ(adjusted.refusal.join('\n').toStdString(), "");
        const ledger::StatementDifferences after = ledger::statement_differences(adjusted.figures);
        EXPECT_EQ(std::make_tuple(after.balance, after.result), std::make_tuple(0.0, 0.0));
    }
}

} // namespace

TEST(BusinessChart, TheChartWindowFoundsTheChartSince2016) {
    ServiceFixture f;
    ASSERT_TRUE(service_session().cti_konfiguracni_soubor(QStringLiteral("UCET")));
    build_model_charts(f.firm.templatesFolder());
    ChartWindow window;
    window.show();
    auto done = answer_next_box();
    auto* business = window.findChild<QPushButton*>(QStringLiteral("Button1"));
    business->setFocus();
    QTest::keyClick(business, Qt::Key_Return);
    EXPECT_EQ(done->text, QStringLiteral("Účtový rozvrh byl založen."));
    expect_chart_since_2016(f.firm.ledgerFolder(), f.firm.templatesFolder(), f.firm.year());
}

// An installation's model chart written by an earlier version holds the revenue groups 61 and 62
// and names 582 "Škody", or, a later one, the formation expenses and the deferred exchange
// differences: the first firm founded from it gets the chart since 2016, and the model is the
// program's again.
TEST(BusinessChart, AnOlderInstallationsModelIsRebuiltBeforeAFirmIsFoundedFromIt) {
    const struct {
        const char* name;
        int after;  // the older model's account comes after this one
        int account;
        const char* account_name;
    } cases[] = {{"before 2016", 604, 613, "Změna stavu výrobků"},
                 {"formation expenses", 14, 11, "Zřizovací výdaje"},
                 {"exchange differences", 385, 386, "Kursové rozdíly aktivní"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceFixture f;
        const QString templates = f.firm.templatesFolder();
        std::vector<QVariantList> older;
        for (const ModelAccount& a : business_chart_accounts()) {
            if (a.Su == 582 && c.account == 613) {
                older.push_back({582, QStringLiteral("Škody"), a.Aktivni, a.Priznani});
                continue;
            }
            older.push_back({a.Su, a.Nazev, a.Aktivni, a.Priznani});
            if (a.Su == c.after)
                older.push_back({c.account, QString::fromUtf8(c.account_name), jaky_ucet(c.account),
                                 jde_do_priznani(c.account, ChartKind::Business)});
        }
        {
            store::Database db(templates);
            store::replace_table(db, table_def(model_chart_layout(ChartKind::Business)), older);
        }
        ASSERT_TRUE(found_chart_from_model(f.firm.ledgerFolder(), templates, ChartKind::Business, Dopln_strediska({}), {}));
        EXPECT_EQ(read_model_chart(templates, ChartKind::Business), business_chart_accounts());
        expect_chart_since_2016(f.firm.ledgerFolder(), templates, f.firm.year());
    }
}
