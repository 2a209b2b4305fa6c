/*
 * Lists, checks, copies and sums the gross-wage rows of a month. Browsing lets SQL choose and
 * order the ids and then fetches the full rows by id; the summary groups the same month table
 * directly. A correction is checked by correction_fault, while stored_date and typed_date convert
 * between the typed and the stored form of a date. Copying writes one new row per selected card
 * inside a transaction. The benefit-day functions read and write figures at fixed positions in a
 * text, so both must keep the same layout.
 */
#include "payroll/core/gross/gross_wage_browse.h"

#include "payroll/core/queries/payroll_lookups.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/dates.h"

namespace morvel::payroll {

namespace {

struct Order {
    const char* name;
    const char* fields;
};
// An order is chosen by its position here, which is also its position in gross_wage_order_names,
// so inserting an entry shifts the numbers after it. Pocitadlo ends each field list to settle
// ties. The fields go into the SQL text as they stand.
const Order orders[] = {
    {"Netříděno", "Pocitadlo"},
    {"Číslo pracovníka", "Cislo_pracovnika, Pocitadlo"},
    {"Číslo pracovníka - Sloupec", "Cislo_pracovnika, Sloupec, Pocitadlo"},
    {"Sloupec - Číslo pracovníka", "Sloupec, Cislo_pracovnika, Pocitadlo"},
    {"Středisko - Číslo pracovníka", "Stredisko, Cislo_pracovnika, Sloupec, Pocitadlo"},
    {"Výkon - Číslo pracovníka", "Vykon, Cislo_pracovnika, Sloupec, Pocitadlo"},
    {"Stroj - Číslo pracovníka", "Stroj, Cislo_pracovnika, Sloupec, Pocitadlo"},
    {"Příjmení - Jméno", "Prijmeni, Jmeno, Pocitadlo"},
    {"Příjmení - Jméno - Sloupec", "Prijmeni, Jmeno, Sloupec, Pocitadlo"},
};

bool blank_text(const QString& t) {
    return t.trimmed().isEmpty();
}

// A filter number; nothing (no row matches) for text that is no integer.
QVariant filter_value(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    // An empty QVariant is bound as NULL, and a comparison with NULL is not true for any row. Bad
    // text thus gives an empty list instead of dropping the filter.
    return ok ? QVariant(v) : QVariant();
}

int bound(const QString& text, int fallback) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// Copied day, hour and amount values: only those whose magnitude exceeds a thousandth.
std::optional<double> copied(const std::optional<double>& v) {
    // Exactly 0.001 is dropped and 0.002 is kept. Negative values pass by their magnitude, so -8
    // hours are copied.
    return v && std::abs(*v) > 0.001 ? v : std::nullopt;
}
std::optional<int> positive(const std::optional<int>& v) {
    return v && *v > 0 ? v : std::nullopt;
}

int number_at(const QString& text, int position, int length) {
    // Positions count from 1. Text that is too short, blank or not a number reads as 0.
    return text.mid(position - 1, length).trimmed().toInt();
}

// The width is a minimum: 5 in width 3 gives "005", but 1234 stays four characters long and would
// shift the fields behind it.
QString zero_padded(int v, int width) {
    return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
}

} // namespace

QStringList gross_wage_order_names() {
    QStringList names;
    for (const Order& o : orders)
        names << QString::fromUtf8(o.name);
    return names;
}

QList<GrossWageRow> browse_gross_wages(store::Database& payroll, int month, const QString& employee,
                                       const QString& column, int order) {
    QList<GrossWageRow> rows;
    if (!payroll.tableExists(gross_wage_table_name(month))) return rows;
    QStringList conditions;
    QVariantList params;
    if (!blank_text(employee)) {
        conditions << QStringLiteral("Cislo_pracovnika = ?");
        params << filter_value(employee);
    }
    if (!blank_text(column)) {
        conditions << QStringLiteral("Sloupec = ?");
        params << filter_value(column);
    }
    // An order number outside the table falls back to entry 0, by Pocitadlo alone.
    const int o = order >= 0 && order < int(std::size(orders)) ? order : 0;
    store::Query q = payroll.query(
        QStringLiteral("SELECT Pocitadlo FROM %1%2 ORDER BY %3")
            .arg(gross_wage_table_name(month),
                 conditions.isEmpty() ? QString()
                                      : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")),
                 QLatin1String(orders[o].fields)),
        params);
    QList<qint64> ids;
    while (q.next())
        ids << q.int64(0);
    QHash<qint64, GrossWageRow> all;
    // The whole month is read once into a map, so that no query is needed per row; the id list
    // alone decides which rows appear and in what order.
    for (const GrossWageRow& r : read_gross_wage_rows(payroll, month))
        all.insert(r.id, r);
    for (qint64 id : ids)
        rows << all.value(id);
    return rows;
}

std::optional<ColumnParameters> row_column(store::Database& payroll, int module, int column) {
    store::Query q = payroll.query(
        QStringLiteral("SELECT Pocitadlo FROM Ridici WHERE Modul = ? AND Sloupec = ?"), {module, column});
    QList<qint64> ids;
    while (q.next())
        ids << q.int64(0);
    // Module and column must name exactly one record. With duplicates the choice would be
    // ambiguous, so they give nothing, just like no match.
    if (ids.size() != 1) return std::nullopt;
    return read_column_parameters(payroll, ids.front());
}

std::optional<CorrectionFault> correction_fault(const GrossWageCorrection& c, int year,
                                                const PayrollLookups& lookups) {
    using F = CorrectionField;
    // The check stops at the first fault and names the field it belongs to. Blank text, bad text
    // and 0 count alike as a missing employee number, whereas a blank date is accepted.
    bool ok = false;
    const int employee = c.employee.trimmed().toInt(&ok);
    if (!ok || employee == 0)
        return CorrectionFault{QStringLiteral("Nezadali jste číslo pracovníka."), F::Employee};
    if (!blank_text(c.date) && !is_valid_ddmm(c.date.trimmed(), year))
        return CorrectionFault{QStringLiteral("Chybně zadané datum."), F::Date};
    if (c.centre_enabled && blank_text(c.centre))
        return CorrectionFault{QStringLiteral("Není zadané středisko."), F::Centre};
    if (c.output_enabled) {
        const int index = lookups.outputIndex(c.output);
        if (index < 0) return CorrectionFault{QStringLiteral("Výkon není povolen."), F::Output};
        // A rejected centre is reported at the centre field if that is enabled, otherwise at the
        // output.
        if (!lookups.centreAllowed(index, c.centre))
            return CorrectionFault{QStringLiteral("Výkon nemá povolené středisko."),
                                   c.centre_enabled ? F::Centre : F::Output};
    }
    return std::nullopt;
}

QString stored_date(const QString& ddmm) {
    const QString t = ddmm.trimmed();
    if (t.isEmpty()) return {};
    // The text is cut by position, "0503" into "05.03.", without a check, so the date should have
    // passed correction_fault before.
    return t.left(2) + QLatin1Char('.') + t.mid(2, 2) + QLatin1Char('.');
}

QString typed_date(const QString& stored) {
    if (stored.trimmed().isEmpty()) return {};
    // Skips the point at index 2, so "05.03." becomes "0503" again. The final point is ignored.
    return stored.mid(0, 2) + stored.mid(3, 2);
}

int copy_gross_wage_row(store::Database& payroll, int month, qint64 source, const QString& from,
                        const QString& to, bool with_amounts) {
    const GrossWageRow src = read_gross_wage_row(payroll, month, source);
    // Blank or unreadable bounds open the range to 1 and 999999. The source's own employee is left
    // out, so the copy does not double the original row.
    store::Query q = payroll.query(QStringLiteral("SELECT Cislo FROM Os_karty WHERE Cislo >= ? AND Cislo <= ?"
                                                  " AND Cislo <> ? ORDER BY Cislo, Pocitadlo"),
                                   {bound(from, 1), bound(to, 999999), src.employee});
    QList<int> employees;
    while (q.next())
        employees << q.value(0).toInt();
    int count = 0;
    // The appends run in one transaction that names the month's table and Os_karty; the count
    // covers the rows appended.
    payroll.transaction(
        [&] {
            for (int employee : employees) {
                GrossWageRow r;
                r.month = src.month;
                r.employee = employee;
                // Month and employee are set before the row is handed over for stamping.
                stamp_employee(payroll, r);
                // Aspects of 0 are unset, in line with the numbers below, which are copied only
                // when they are not 0.
                for (auto& aspect : r.aspects)
                    if (aspect && *aspect == 0) aspect.reset();
                r.module = src.module;
                r.column = src.column;
                r.column_name = src.column_name;
                r.date = src.date;
                r.text = src.text;
                r.days_worked = copied(src.days_worked);
                r.days_not_worked = copied(src.days_not_worked);
                r.hours_worked = copied(src.hours_worked);
                r.hours_not_worked = copied(src.hours_not_worked);
                r.hours_secondary = copied(src.hours_secondary);
                r.cost_centre = positive(src.cost_centre);
                r.output = positive(src.output);
                r.machine = positive(src.machine);
                // Without amounts the four values and the amount stay unset, while days, hours,
                // centre, output and machine are copied either way.
                if (with_amounts) {
                    for (int i = 0; i < 4; ++i)
                        r.values[i] = copied(src.values[i]);
                    r.amount = copied(src.amount);
                }
                append_gross_wage_row(payroll, r);
                ++count;
            }
        },
        {gross_wage_table_name(month), QStringLiteral("Os_karty")});
    return count;
}

QString copy_done_message(int count) {
    return QStringLiteral("Soubor byl úspěšně rozšířen.\r\n\r\nPočet nově zapsaných vět: %1").arg(count);
}

QStringList gross_summary_pages() {
    return {QStringLiteral("Pracovník - Sloupec"), QStringLiteral("Pracovník"),
            QStringLiteral("Sloupec - Pracovník"), QStringLiteral("Sloupec")};
}

QList<GrossSummaryRow> gross_summary(store::Database& payroll, int month, GrossSummary page) {
    QList<GrossSummaryRow> rows;
    if (!payroll.tableExists(gross_wage_table_name(month))) return rows;
    static const char* const keys[] = {"Cislo_pracovnika, Sloupec", "Cislo_pracovnika",
                                       "Sloupec, Cislo_pracovnika", "Sloupec"};
    // The page serves as the index, so these keys must keep the order of the GrossSummary values.
    const QString key = QLatin1String(keys[static_cast<int>(page)]);
    // One comma means two key columns, so for "Sloupec, Cislo_pracovnika" the sums start at result
    // column 2.
    const int key_count = key.count(QLatin1Char(',')) + 1;
    // %1 puts the same keys into the selection, the grouping and the order. TOTAL gives 0.0 for a
    // group with only NULLs, where SUM would give NULL.
    store::Query q = payroll.query(
        QStringLiteral("SELECT %1, TOTAL(Kc_cel), TOTAL(Dny_od), TOTAL(Dny_neod), TOTAL(Hod_od),"
                       " TOTAL(Hod_neod), TOTAL(Hod_vedl) FROM %2 GROUP BY %1 ORDER BY %1")
            .arg(key, gross_wage_table_name(month)));
    while (q.next()) {
        GrossSummaryRow r;
        for (int k = 0; k < key_count; ++k)
            r.keys << q.value(k).toInt();
        for (int s = 0; s < 6; ++s)
            r.sums[s] = q.value(key_count + s).toDouble();
        rows << r;
    }
    return rows;
}

BenefitDays read_benefit_days(const QString& text) {
    BenefitDays b;
    // Days take 3 characters and rates 6. The first two of each kind stand together at 23 to 40,
    // then days and rate alternate at 41, 44, 50 and 53.
    b.days = {number_at(text, 23, 3), number_at(text, 26, 3), number_at(text, 41, 3), number_at(text, 50, 3)};
    b.rates = {number_at(text, 29, 6), number_at(text, 35, 6), number_at(text, 44, 6),
               number_at(text, 53, 6)};
    return b;
}

QString with_benefit_days(const QString& text, const BenefitDays& b) {
    // The first 22 characters are kept, or padded with spaces so that the figures start at
    // position 23. The figures replace whatever followed; if each fits its width, the text ends up
    // 22 + 36 = 58 characters long.
    return text.left(22).leftJustified(22, QLatin1Char(' ')) + zero_padded(b.days[0], 3) +
           zero_padded(b.days[1], 3) + zero_padded(b.rates[0], 6) + zero_padded(b.rates[1], 6) +
           zero_padded(b.days[2], 3) + zero_padded(b.rates[2], 6) + zero_padded(b.days[3], 3) +
           zero_padded(b.rates[3], 6);
}

} // namespace morvel::payroll
