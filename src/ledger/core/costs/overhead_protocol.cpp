/*
 * Prints how the overheads were distributed as of one month, grouped by overhead row. The sources
 * turn the stored rows of `Rezie` into print lines of three kinds, a group heading, a detail and a
 * total, each filling different columns of one dataset. The layout has a single detail band in
 * which the fields of these kinds lie over one another, so the kinds must not fill the same place
 * on one line. Amounts are shown in three pairs of columns: credited, distributed and
 * undistributed.
 */
#include "ledger/core/costs/overhead_protocol.h"

#include "ledger/core/books/cost_accounting_tables.h"
#include "ledger/core/costs/cost_print_frame.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <array>
#include <cmath>

namespace morvel::ledger {

namespace {

// The code below fills rows by index: pair n (0 to 2) has its text at 2 + 2n and its amount at 3 +
// 2n, the row number is at 8 and the total label at 9. A changed order here must be followed
// there.
const QStringList kFields{QStringLiteral("nazev"), QStringLiteral("ucty"), QStringLiteral("p1"), QStringLiteral("k1"),
                          QStringLiteral("p2"),    QStringLiteral("k2"),   QStringLiteral("p3"), QStringLiteral("k3"),
                          QStringLiteral("radek"), QStringLiteral("soucet")};

// A detail line belongs to one pair; it overwrites that pair's dots and leaves them in the other
// two.
QVariantList empty_pairs() {
    QVariantList row(kFields.size());
    for (int pair = 0; pair < 3; ++pair) {
        row[2 + pair * 2] = QStringLiteral("     ...");
        row[3 + pair * 2] = QStringLiteral("...   ");
    }
    return row;
}

} // namespace

report::Report overhead_protocol_report() {
    report::ReportBuilder b(QStringLiteral("TForm54"), QStringLiteral("rozpuštěné režie"));
    const double width = 190;
    b.margins(10, 10, 10, 10);
    begin_cost_print(b, width, 34);
    b.text(QStringLiteral("PROTOKOL  O  ROZPUŠTĚNÝCH  REŽIÍCH"), 0, 22, width, 6).size(12).bold().center();
    b.field(QStringLiteral("obdobi"), 0, 28, width, 5).center();

    b.column_header(11);
    const char* heads[] = {"zúčtovaná režie   (dal)", "rozpuštěno   (má dáti)", "nevyhodnocené položky"};
    for (int pair = 0; pair < 3; ++pair) {
        const double x = pair * 58;
        b.text(QString::fromUtf8(heads[pair]), x, 0, 56, 5).center();
        b.text(QStringLiteral("st - výk"), x, 5, 20, 5);
        b.text(QStringLiteral("Kč"), x + 20, 5, 34, 5).right();
    }
    b.text(QStringLiteral("řádek"), 176, 5, 14, 5).right();
    b.line(0, 10.5, width, 10.5);

    b.detail(4.5);
    b.field(QStringLiteral("nazev"), 0, 0, 90, 4.5).bold();
    b.field(QStringLiteral("ucty"), 90, 0, 100, 4.5);
    // Shares the left edge with "nazev" and "p1": a heading, a detail and a total line each fill
    // just one of the three.
    b.field(QStringLiteral("soucet"), 0, 0, 40, 4.5).bold();
    for (int pair = 0; pair < 3; ++pair) {
        const double x = pair * 58;
        b.field(QStringLiteral("p%1").arg(pair + 1), x, 0, 20, 4.5);
        b.field(QStringLiteral("k%1").arg(pair + 1), x + 20, 0, 34, 4.5).right();
    }
    b.field(QStringLiteral("radek"), 176, 0, 14, 4.5).right();
    end_cost_print(b, width, QStringLiteral("<<<  konec tisku  >>>"));
    return b.build();
}

report::DataSources overhead_protocol_sources(store::Database& db, const OverheadPlan& plan, int month, int year,
                                              const FirmSetup& firm, const QDateTime& printed) {
    auto lines = std::make_shared<report::MemoryDataset>(kFields);
    if (db.tableExists(overheads_table_name)) {
        // A month in `Rezie` already holds the state from January on, so one month is selected and
        // nothing is summed over months. Ordering by Radek keeps each group together, which the
        // change test below relies on.
        store::Query q = db.query(
            QStringLiteral("SELECT Radek, \"Index\", U3, U4, Kcs_MD, Kcs_Dal FROM Rezie WHERE Mesic = ? "
                           "AND (abs(Kcs_MD) > 0.001 OR abs(Kcs_Dal) > 0.001) ORDER BY Radek, \"Index\", U3, U4, Pocitadlo"),
            {month});
        int current = -1;
        std::array<AmountSum, 3> sums;
        const auto close_group = [&] {
            // Nothing has been opened before the first row, so no total is printed then or for an
            // empty result.
            if (current < 0) return;
            QVariantList row(kFields.size());
            row[9] = QStringLiteral("S o u č e t :");
            for (int pair = 0; pair < 3; ++pair) row[3 + pair * 2] = format_grouped(sums[pair].value());
            lines->add_row(row);
            lines->add_row(QVariantList(kFields.size()));
            sums = {};
        };
        while (q.next()) {
            const int radek = q.value(0).toInt();
            if (radek != current) {
                close_group();
                current = radek;
                QVariantList head(kFields.size());
                // Name and accounts come from the plan passed in, not from the table; a row number
                // the plan lacks gets a blank heading.
                for (const OverheadRowPlan& r : plan.rows)
                    if (r.row == radek) {
                        head[0] = r.name;
                        // With accounts 599 and 699 and analytic 2 this reads "599/002 - 699/002",
                        // the second arg filling both places of %2.
                        head[1] = QStringLiteral("%1/%2 - %3/%2")
                                      .arg(plan.internal_costs_su)
                                      .arg(zero_pad(r.analytic, 3))
                                      .arg(plan.internal_revenues_su);
                    }
                lines->add_row(head);
            }
            const int kind = q.value(1).toInt();
            // Kind 2 is the debit side and takes Kcs_MD, the other kinds take Kcs_Dal.
            // Undistributed items were stored as negative credits and print with that sign.
            const int pair = kind == 1 ? 0 : kind == 2 ? 1 : 2;
            const double amount = kind == 2 ? q.value(4).toDouble() : q.value(5).toDouble();
            sums[pair].add(amount);
            QVariantList row = empty_pairs();
            row[2 + pair * 2] = zero_pad(q.value(2).toInt(), 2) + QStringLiteral(" - ") + zero_pad(q.value(3).toInt(), 3);
            row[3 + pair * 2] = format_grouped(amount);
            row[8] = radek;
            lines->add_row(row);
        }
        // The loop closes a group when the next one starts, so the last group has to be closed
        // here.
        close_group();
    }
    report::DataSources sources = cost_print_sources(lines, firm, year, printed);
    sources.set(QStringLiteral("obdobi"),
                QStringLiteral("(stav ke konci zúčtovacího období %1)").arg(zero_pad(month, 2)));
    return sources;
}

} // namespace morvel::ledger
