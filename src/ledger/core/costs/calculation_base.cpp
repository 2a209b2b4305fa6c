#include "ledger/core/costs/calculation_base.h"

#include "ledger/core/books/cost_accounting_tables.h"
#include "ledger/core/control/ledger_control_record.h"
#include "platform/store/database.h"
#include "shared/core/range_lists.h"

namespace morvel::ledger {

std::pair<int, int> CalculationFilter::months_of(const QString& first, const QString& last) {
    const auto month = [](const QString& t, int blank) { return t.trimmed().isEmpty() ? blank : t.trimmed().toInt(); };
    return {month(first, 1), month(last, 12)};
}

bool CalculationFilter::lists_select(int centre, int output) const {
    const QString o = outputs.trimmed(), c = centres.trimmed();
    if (o.isEmpty() && c.isEmpty()) return true;
    if (!c.isEmpty() && !number_in_list(centre, centres)) return false;
    if (!o.isEmpty()) return number_in_list(output, outputs);
    return true;
}

bool CalculationFilter::selects(const CalculationRow& row) const {
    if (row.month < first_month || row.month > last_month) return false;
    return lists_select(row.centre, row.output);
}

QString CalculationFilter::restriction_text() const {
    return QStringLiteral("Omezení: ") +
           (outputs.isEmpty() ? QStringLiteral("Všechny výkony") : QStringLiteral("Výkon=") + outputs) +
           (centres.isEmpty() ? QStringLiteral(", všechna střediska") : QStringLiteral(", středisko=") + centres);
}

QList<CalculationRow> load_calculation_base(store::Database& db, const LedgerControlRecord& control,
                                            const RunProgress& progress, bool* interrupted) {
    QList<CalculationRow> rows;
    if (interrupted) *interrupted = false;
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toLongLong();
    store::Query q = db.query(
        QStringLiteral("SELECT Mesic_zuctovani, Datum_Zuctovani, Pocitadlo, Davka, Doklad, Su, Au, St, Vykon, Kalk_jed, "
                       "Kcs_MD, Kcs_Dal, Nj1, Nj2, Text, Puvod FROM Uctovano ORDER BY Pocitadlo"));
    qint64 done = 0;
    while (q.next()) {
        if (++done % 25 == 0 && !go_on(progress, done, total)) {
            if (interrupted) *interrupted = true;
            break;
        }
        const int su = q.value(5).toInt();
        if (!control.is_result_account(su)) continue;
        CalculationRow r;
        r.month = q.value(0).toInt();
        r.date = q.value(1).toDate();
        r.item = q.value(2).toLongLong();
        r.batch = q.value(3).toInt();
        r.document = q.value(4).toInt();
        r.su = su;
        r.au = q.value(6).toInt();
        r.centre = q.value(7).toInt();
        r.output = q.value(8).toInt();
        r.unit = q.value(9).toInt();
        r.md = q.value(10).toDouble();
        r.dal = q.value(11).toDouble();
        r.nj1 = q.value(12).toDouble();
        r.nj2 = q.value(13).toDouble();
        r.text = q.value(14).toString();
        r.origin = q.value(15).toString();
        rows << r;
    }
    return rows;
}

namespace {

CalculationRow added_row(const CostAccountingRow& r, int month, double sign) {
    CalculationRow row;
    row.month = month;
    row.su = r.su;
    row.au = r.au;
    row.centre = r.st;
    row.output = r.output;
    row.md = sign * r.md;
    row.dal = sign * r.dal;
    return row;
}

} // namespace

QList<CalculationRow> overhead_additions(store::Database& db, const CalculationFilter& filter) {
    QList<CalculationRow> rows;
    for (const CostAccountingRow& r : overhead_rows(db)) {
        if (r.month == filter.first_month - 1) rows << added_row(r, filter.first_month, -1);
        if (r.month == filter.last_month) rows << added_row(r, filter.last_month, 1);
    }
    return rows;
}

QList<CalculationRow> last_year_additions(store::Database& db, const CalculationFilter& filter) {
    QList<CalculationRow> rows;
    for (const CostAccountingRow& r : last_year_cost_rows(db))
        if (filter.lists_select(r.st, r.output)) rows << added_row(r, filter.first_month, 1);
    return rows;
}

QString calculation_period_text(const CalculationFilter& f, int year, int with_last_year) {
    QString text = QStringLiteral("za  období %1").arg(f.first_month);
    if (f.last_month != f.first_month) text += QStringLiteral(" - %1").arg(f.last_month);
    text += QStringLiteral(" / %1").arg(year);
    if (with_last_year == 0) text += QStringLiteral("   (jen běžný rok)");
    if (with_last_year == 1) text += QStringLiteral("   (včetně min.roku)");
    return text;
}

} // namespace morvel::ledger
