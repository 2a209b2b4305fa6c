/*
 * Fills the journal table with hand-made rows, lets Nacti_ucetni_pripady sum them into the
 * session, and compares the figures by month. Slot 0 gathers the rows of earlier years as the
 * opening state, and slots 1 to 12 are the months of the session's year. Rows without an account
 * count as rows but add nothing to sums, batches or entry times.
 */
#include "ledger/core/firm/month_figures.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/date_value.h"
#include "support/firm_fixture.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// su is a QVariant so that a row can carry either 0 or a null account; both must be treated as no
// account.
struct Row {
    int year, month, batch;
    QVariant su;
    double debit, credit;
    const char* written;
};

// Sets only the year, the folder and the database, without running the program's opening.
LedgerSession session_over(const test::FirmFixture& firm, const QList<Row>& rows) {
    LedgerSession s;
    s.year = firm.year();
    s.ledgerFolder = firm.ledgerFolder();
    s.db = std::make_unique<store::Database>(firm.ledgerFolder());
    for (const Row& r : rows)
        s.db->exec(QStringLiteral(
                       "INSERT INTO Uctovano (Rok_zuctovani, Mesic_zuctovani, Davka, Su, Kcs_MD, Kcs_Dal, "
                       "Datum_Zapisu) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {r.year, r.month, r.batch, r.su, r.debit, r.credit, QString::fromLatin1(r.written)});
    return s;
}

using Figures = std::tuple<int, int, int, double, double, std::string, int>;

// Packs the figures into a tuple so that one comparison covers them all.
Figures figures(const LedgerSession& s, int month) {
    const MonthFigures& f = s.months[month];
    return {f.rows,   f.rowsWithAccount,         f.highestBatch,    f.debit,
            f.credit, f.lastEntry.toStdString(), s.nextBatch[month]};
}

} // namespace

TEST(MonthFigures, CountsSumsBatchesAndEntryTimesPerMonth) {
    test::TempFolder temp;
    const test::FirmFixture firm = test::make_ledger_firm(temp); // year 2026
    LedgerSession s = session_over(
        firm, {
                  {2025, 12, 7, 211, 100, 0, "2025-12-30 10:00:00"}, // an earlier year: opening state
                  {2024, 5, 9, 0, 50, 0, "2024-05-01 08:00:00"},     // earlier, without an account
                  {2026, 3, 5, 311, 1000.5, 0, "2026-03-10 09:15:00"},
                  {2026, 3, 2, 604, 0, 1000.5, "2026-03-31 17:45:30"},   // the last row with an account
                  {2026, 3, 8, 0, 999, 999, "2026-04-01 00:00:00"},      // no account: counted, nothing else
                  {2026, 3, 9, QVariant(), 1, 1, "2026-04-02 00:00:00"}, // blank account is no account
                  {2026, 4, 3, 0, 10, 10, "2026-04-05 12:00:00"},        // a month of rows without accounts
                  {2027, 1, 1, 311, 5, 5, "2027-01-02 00:00:00"},        // a later year counts nowhere
                  {2026, 6, 1, 311, 20, 0, "2026-06-15"},                // an entry time at midnight
              });
    Nacti_ucetni_pripady(s);

    // rows, rows with an account, highest batch, debit, credit, last entry time; next batch
    EXPECT_EQ(figures(s, 0), Figures(2, 1, 7, 100.0, 0.0, "30.12.2025 10:00:00", 8));
    // Batches 8 and 9 belong to rows without an account, so the highest is 5 and the next 6.
    EXPECT_EQ(figures(s, 3), Figures(4, 2, 5, 1000.5, 1000.5, "31.3.2026 17:45:30", 6));
    EXPECT_EQ(figures(s, 4), Figures(1, 0, 0, 0.0, 0.0, "", 1));
    // A time of midnight is left out of the text.
    EXPECT_EQ(s.months[6].lastEntry, "15.6.2026");
    EXPECT_EQ(s.months[1].rows, 0); // January of 2027 is not January of 2026
    EXPECT_EQ(s.nextBatch[12], 1);
    // All nine rows count here, even the one of 2027.
    EXPECT_EQ(s.journalRows, 9);
}

TEST(MonthFigures, InterruptOrMissingJournalLeavesEmptyFigures) {
    test::TempFolder temp;
    const test::FirmFixture firm = test::make_ledger_firm(temp);
    LedgerSession s = session_over(firm, {{2026, 2, 4, 311, 1, 0, "2026-02-01 10:00:00"}});
    s.interrupted = true;
    // With the interrupt set, the reading leaves the figures empty, and the next batch falls back
    // to 1.
    Nacti_ucetni_pripady(s);
    EXPECT_EQ(s.months[2].rows, 0);
    EXPECT_EQ(s.nextBatch[2], 1);

    s.interrupted = false;
    Nacti_ucetni_pripady(s);
    EXPECT_EQ(s.months[2].rows, 1);
    EXPECT_EQ(s.nextBatch[2], 5);

    s.db->dropTable(journal_table_name);
    // The figures from the previous call must be cleared, not kept, when the table is gone.
    Nacti_ucetni_pripady(s);
    EXPECT_EQ(s.months[2].rows, 0);
    EXPECT_EQ(s.journalRows, 0);
}
