/*
 * Prints the costs and revenues carried over from the previous year, one line per centre, output
 * and account. One function builds the fixed layout, the other supplies the rows and the single
 * values. They are tied together by name, so a field placed in the layout needs a column or value
 * of the same name in the sources. `Min_rok` is read as it stands, without sums or filtering.
 */
#include "ledger/core/costs/last_year_costs_print.h"

#include "ledger/core/books/cost_accounting_tables.h"
#include "ledger/core/costs/cost_print_frame.h"
#include "ledger/core/costs/summary_print.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"

namespace morvel::ledger {

report::Report last_year_costs_report() {
    report::ReportBuilder b(QStringLiteral("uc_naklady_minrok_ucet"), QStringLiteral("náklady minulého roku"));
    b.margins(15, 10, 10, 10);
    begin_cost_print(b, 185, 34);
    b.field(QStringLiteral("nadpis"), 0, 22, 185, 6).size(12).bold().center();
    b.column_header(7);
    const char* heads[] = {"střed.", "výkon", "SU", "AU", "Kč  MÁ  DÁTI", "Kč  DAL"};
    const double xs[] = {0, 18, 36, 52, 70, 120}, ws[] = {16, 16, 14, 14, 48, 48};
    for (int i = 0; i < 6; ++i) {
        b.text(QString::fromUtf8(heads[i]), xs[i], 0, ws[i], 5);
        if (i >= 4) b.right();
    }
    b.line(0, 6, 170, 6);
    b.detail(4.5);
    // Each name stands at the index of its heading above and shares its position and width, so a
    // column moved in one array has to move in all four; the two amounts, at indexes 4 and 5, are
    // aligned right.
    const char* fields[] = {"U3", "U4", "U1", "U2", "md", "dal"};
    for (int i = 0; i < 6; ++i) {
        b.field(QString::fromLatin1(fields[i]), xs[i], 0, ws[i], 4.5);
        if (i >= 4) b.right();
    }
    end_cost_print(b, 185, QStringLiteral("<<<  konec tisku  >>>"));
    return b.build();
}

report::DataSources last_year_costs_sources(store::Database& db, const FirmSetup& firm, int year,
                                            const QDateTime& printed) {
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{QStringLiteral("U3"), QStringLiteral("U4"),
                                                                    QStringLiteral("U1"), QStringLiteral("U2"),
                                                                    QStringLiteral("md"), QStringLiteral("dal")});
    // Without the table the dataset stays empty, but the title and the years are still supplied.
    if (db.tableExists(last_year_costs_table_name)) {
        store::Query q = db.query(QStringLiteral("select * from min_rok order by u3, u4, u1, u2"));
        while (q.next())
            rows->add_row({q.value(QStringLiteral("U3")), q.value(QStringLiteral("U4")), q.value(QStringLiteral("U1")),
                           q.value(QStringLiteral("U2")), cost_amount_text(q.value(QStringLiteral("Kcs_Md")).toDouble()),
                           cost_amount_text(q.value(QStringLiteral("Kcs_Dal")).toDouble())});
    }
    report::DataSources s = cost_print_sources(rows, firm, year, printed);
    s.set(QStringLiteral("roro"), year).set(QStringLiteral("min_roro"), year - 1);
    // For year 2024 the title names 2023 as the source and 2024 as the target.
    s.set(QStringLiteral("nadpis"), QStringLiteral("NÁKLADY  A  VÝNOSY  ROKU  %1  PŘEVZATÉ  DO  ROKU  %2").arg(year - 1).arg(year));
    return s;
}

} // namespace morvel::ledger
