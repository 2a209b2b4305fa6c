/*
 * Gathers, for each employee in the chosen months, the days of employment, the excluded days, the
 * social insurance base and the gross wage, and prints them as a list. registration_sheet_rows
 * selects the pay-list rows, registration_sheet_lines folds them into one line per employee, and
 * the last two functions lay out and fill the report. Excluded days come from three places: counts
 * inside benefit notes, compensation records that a row's note points to, and compensation records
 * with a zero amount. The line builder expects rows grouped by employee.
 */
#include "payroll/core/item_statistics/registration_sheet_records.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/item_statistics/statistics_prints.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"

#include <QHash>

#include <cmath>

namespace morvel::payroll {

namespace {

// A three-digit count at `from` (1-based) of the note; 0 when it is no number.
int note_count(const QString& note, int from) {
    // A note that ends before this position gives an empty text, which is no number and so counts
    // 0; the callers need no length check.
    bool ok = false;
    const int n = note.mid(from - 1, 3).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The compensation records of the year: calendar days by gross-wage row and month, and the days
// of each employee's records that carry no compensation.
struct CompensationDays {
    // Both the row id and the month must match for a lookup to succeed.
    QHash<std::pair<qint64, int>, double> by_row;
    QHash<int, double> unpaid;

    // Reads the whole table once, so the lines can be built without a query per row. Without the
    // table both maps stay empty and their lookups give 0.
    explicit CompensationDays(store::Database& payroll) {
        if (!payroll.tableExists(QStringLiteral("Nahrady"))) return;
        store::Query q = payroll.query(
            QStringLiteral("SELECT Id_hrube, Mesic, Cislo_pracovnika, Dnu_kalendarnich, Celkova_nahrada FROM Nahrady"));
        while (q.next()) {
            const double days = q.value(3).toDouble();
            const std::pair<qint64, int> key{q.value(0).toLongLong(), q.value(1).toInt()};
            if (!by_row.contains(key)) by_row.insert(key, days);  // the first record of a row, as a lookup finds it
            // A null amount would convert to 0 as well, so it is tested first: only a stored zero
            // counts as unpaid.
            if (!q.value(4).isNull() && q.value(4).toDouble() == 0) unpaid[q.value(2).toInt()] += days;
        }
    }
};

} // namespace

int benefit_note_days(const QString& note, int year) {
    if (note.trimmed().isEmpty()) return 0;
    // The kind is read from the untrimmed note because the counts stand at fixed positions; a note
    // starting with a blank gives 0.
    const QChar kind = note[0];
    if (kind == QLatin1Char('P')) return note_count(note, 6);
    if (kind != QLatin1Char('N') && kind != QLatin1Char('O')) return 0;
    // A sickness note with "003" at 23 and "011" at 26 gives 14 days. The later positions are
    // added only from their year on, so the same note may count differently in 2003 and 2008.
    int days = note_count(note, 23) + note_count(note, 26);
    if (year >= 2004) days += note_count(note, 41);
    if (year >= 2008) days += note_count(note, 50);
    return days;
}

std::vector<PayListRow> registration_sheet_rows(store::Database& payroll, const StatisticsSelection& selection,
                                                const StatutoryParameters& statutory) {
    QString condition = QStringLiteral(" AND (Modul IN (2, 4, 61)");
    QVariantList params;
    QStringList columns;
    // A column of 0 or less is not set up and is skipped. The placeholders and the parameters grow
    // together, which keeps their number and order equal.
    for (int c : {statutory.sickness_compensation_column, statutory.quarantine_compensation_column,
                  statutory.care_compensation_column, statutory.maternity_compensation_column})
        if (c > 0) {
            columns << QStringLiteral("?");
            params << c;
        }
    // With no column set up this part is left out, as an empty IN list is not valid in standard
    // SQL. With two it reads "OR (Modul = 5 AND Sloupec IN (?, ?))", and the outer bracket keeps
    // the OR from widening the selection's own conditions.
    if (!columns.isEmpty()) condition += QStringLiteral(" OR (Modul = 5 AND Sloupec IN (%1))").arg(columns.join(QStringLiteral(", ")));
    condition += QLatin1Char(')');
    return read_selected_rows(payroll, selection, condition, params);
}

std::vector<RegistrationSheetLine> registration_sheet_lines(store::Database& payroll, const std::vector<PayListRow>& rows,
                                                            const StatisticsSelection& selection,
                                                            const QHash<int, StatisticsCard>& cards,
                                                            const PayrollSettingsRecord& settings, int year) {
    const CompensationDays compensations(payroll);
    std::vector<RegistrationSheetLine> lines;
    // The inner loop moves i on to the next employee. Someone with compensation records but no row
    // here gets no line.
    for (size_t i = 0; i < rows.size();) {
        RegistrationSheetLine line;
        line.employee = rows[i].employee;
        line.name = rows[i].surname.trimmed() + QLatin1Char(' ') + rows[i].first_name.trimmed();
        AmountSum gross, base;
        for (; i < rows.size() && rows[i].employee == line.employee; ++i) {
            const PayListRow& r = rows[i];
            if (r.module == 2) gross.add(r.value);
            if (r.module == 61) base.add(r.value);
            // When the employer pays the benefits, a benefit row without an amount adds no days;
            // otherwise its days count even at zero.
            if (r.module == 4 && !(settings.employer_pays_sickness_benefits && near_zero(r.value)))
                line.excluded_days += benefit_note_days(r.note, year);
            if (r.module == 5) {
                // The note names the gross-wage row the compensation came from.
                bool ok = false;
                const qint64 id = r.note.trimmed().toLongLong(&ok);
                // An id without a record adds 0. Part days are cut off for each row, so 3.5 counts
                // as 3.
                if (ok) line.excluded_days += int(std::trunc(compensations.by_row.value({id, r.month})));
            }
        }
        // Days of compensation records without any compensation, of the whole year.
        line.excluded_days += int(std::trunc(compensations.unpaid.value(line.employee)));
        line.gross = gross.value();
        line.social_base = base.value();
        if (line.excluded_days < 1 && near_zero(line.social_base) && near_zero(line.gross)) continue;
        // Without a card, or without a starting date on it, the employed days stay 0 but the line
        // is still printed.
        if (const auto card = cards.constFind(line.employee); card != cards.constEnd() && !card->employed_from.isNull())
            for (int m : selection.months()) line.employed_days += employment_days_in_month(*card, m, year, false);
        lines.push_back(line);
    }
    return lines;
}

report::Report registration_sheet_report() {
    constexpr double width = 190;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("podklady pro evidenční listy"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    begin_output_print(b, width);
    b.column_header(15);
    // The second text of each entry names the dataset column, so it must match the names in
    // registration_sheet_sources.
    const std::vector<StatisticsColumn> columns = {
        {{"", "číslo", "pracovníka"}, "cislo", 0, 18, true},
        {{"", "", "p ř í j m e n í   -   j m é n o"}, "jmeno", 21, 64, false},
        {{"kalendářní dny", "po které trval", "pracovní poměr"}, "dny_pomeru", 86, 26, true},
        {{"kalendářní dny", "nemoc-OČR", "peněžitá pomoc"}, "vyloucene", 113, 26, true},
        {{"základ pro", "výpočet", "soc.pojištění"}, "zaklad", 140, 24, true},
        {{"hrubá mzda", "celkem", ""}, "hruba", 166, 24, true}};
    add_statistics_headings(b, columns, 0);
    b.line(0, 14, width, 14);
    b.detail(4.5);
    add_statistics_fields(b, columns);
    // This band draws the closing rule and holds no totals.
    b.summary(8);
    b.line(0, 0.5, width, 0.5);
    end_output_print(b, width, 2);
    return b.build();
}

report::DataSources registration_sheet_sources(const std::vector<RegistrationSheetLine>& lines,
                                               const StatisticsSelection& selection, const ledger::FirmSetup& firm, int year) {
    auto ds = std::make_shared<report::MemoryDataset>(QStringList{QStringLiteral("cislo"), QStringLiteral("jmeno"),
                                                                  QStringLiteral("dny_pomeru"), QStringLiteral("vyloucene"),
                                                                  QStringLiteral("zaklad"), QStringLiteral("hruba")});
    // The values go in by position and must follow the order of the column names above.
    for (const RegistrationSheetLine& l : lines)
        ds->add_row({l.employee, l.name, statistics_count(l.employed_days), statistics_count(l.excluded_days),
                     statistics_amount(l.social_base), statistics_amount(l.gross)});
    OutputHeading h;
    h.title = selection.numbered_title(QStringLiteral("PODKLADY  PRO  EVIDENČNÍ  LISTY  "), year);
    h.restriction = selection.restriction_line();
    h.year = year;
    return output_print_sources(ds, firm, h);
}

} // namespace morvel::payroll
