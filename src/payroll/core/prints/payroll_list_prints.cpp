/*
 * Collects the data for the payroll's list templates, copying the rows into memory datasets before
 * returning. Three of the lists run a single statement through a common helper that takes the
 * column names from the query itself, so the SQL decides which fields a template sees. The
 * calendar list is instead computed from the calendars, one row for each month. Year and firm
 * travel beside the datasets as named values.
 */
#include "payroll/core/prints/payroll_list_prints.h"

#include "payroll/core/calendar/working_calendar.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/dates.h"
#include "shared/core/payroll_helpers.h"

namespace morvel::payroll {

namespace {

// The statement's rows with the names of its columns; `extra` adds computed columns to each row.
std::shared_ptr<report::MemoryDataset>
statement_rows(store::Database& db, const QString& sql, const QStringList& extra_fields = {},
               const std::function<QVariantList(const store::Query&)>& extra = {}) {
    // The function extra must return one value for each name in extra_fields, in the same order,
    // because the values are simply appended after the query's own columns.
    store::Query q = db.query(sql);
    auto rows = std::make_shared<report::MemoryDataset>(q.columnNames() + extra_fields);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.columnCount(); ++i) row << q.value(i);
        if (extra) row << extra(q);
        rows->add_row(row);
    }
    return rows;
}

report::DataSources year_and_firm(int year, const QString& firm) {
    report::DataSources sources;
    sources.set(QStringLiteral("roro"), QString::number(year));
    sources.set(QStringLiteral("firma"), firm);
    return sources;
}

// "Březen" for March.
QString calendar_month(int month) {
    // Keeps only the first word of the name, so a year following it does not reach the print.
    const QString name = month_name(month, 2000).section(QLatin1Char(' '), 0, 0);
    return name.left(1).toUpper() + name.mid(1);
}

} // namespace

report::DataSources pay_list_columns_print_sources(store::Database& payroll, int year) {
    report::DataSources sources;
    sources.add(QStringLiteral("Ridici"),
                statement_rows(payroll, QStringLiteral("SELECT * FROM Ridici ORDER BY Modul, Sloupec, Pocitadlo"),
                               {QStringLiteral("Modul_slovy")}, [](const store::Query& q) {
                                   return QVariantList{wage_item_name(q.value(QStringLiteral("Modul")).toInt())};
                               }));
    sources.set(QStringLiteral("roro"), QString::number(year));
    return sources;
}

report::DataSources machines_print_sources(store::Database& payroll, int year, const QString& firm) {
    report::DataSources sources = year_and_firm(year, firm);
    sources.add(QStringLiteral("Stroje"),
                statement_rows(payroll, QStringLiteral("SELECT * FROM Stroje ORDER BY Stroj, Pocitadlo")));
    return sources;
}

// Each item is joined to one card at most, the one with the lowest Pocitadlo, so an employee
// number found on two cards does not print the item twice. LIMIT 1 does the same for the column's
// text. Bank code and constant symbol are padded to four digits, 800 giving "0800", and a zero or
// NULL gives an empty text.
report::DataSources fixed_items_print_sources(store::Database& payroll, int year, const QString& firm) {
    // An item whose employee or column has no row still prints, with blank names.
    const QString sql = QStringLiteral(
        "SELECT f.*, COALESCE(k.Prijmeni, '') AS Prijmeni, COALESCE(k.Jmeno, '') AS Jmeno,"
        " CASE WHEN COALESCE(f.Kod_banky, 0) = 0 THEN '' ELSE substr('0000' || f.Kod_banky, -4) END AS Banka,"
        " CASE WHEN COALESCE(f.Konstantni, 0) = 0 THEN '' ELSE substr('0000' || f.Konstantni, -4) END AS KS,"
        " COALESCE((SELECT r.text FROM Ridici r WHERE r.Sloupec = f.Sloupec ORDER BY r.Modul, r.Pocitadlo LIMIT 1), '')"
        " AS Text"
        " FROM Fixni f LEFT JOIN Os_karty k ON k.Pocitadlo ="
        " (SELECT MIN(c.Pocitadlo) FROM Os_karty c WHERE c.Cislo = f.Cislo_pracovnika)"
        " ORDER BY f.Sloupec, Prijmeni, Jmeno, f.Pocitadlo");
    report::DataSources sources = year_and_firm(year, firm);
    sources.add(QStringLiteral("FixniPolozky"), statement_rows(payroll, sql));
    return sources;
}

report::DataSources calendars_print_sources(store::Database& payroll, qint64 only_id) {
    QStringList fields{QStringLiteral("Pocitadlo"), QStringLiteral("Rok"), QStringLiteral("Nazev"),
                       QStringLiteral("Mesic"), QStringLiteral("Mesic_slovy")};
    // There are 38 columns: five for the calendar and month, 31 days and two totals. The rows
    // below must be filled in this order.
    for (int day = 1; day <= 31; ++day) fields << QStringLiteral("D%1").arg(day);
    fields << QStringLiteral("Dni") << QStringLiteral("Hodiny");
    auto rows = std::make_shared<report::MemoryDataset>(fields);
    for (const WorkingCalendar& calendar : read_calendars(payroll)) {
        // An id that matches no calendar leaves the dataset empty.
        if (only_id != 0 && calendar.id != only_id) continue;
        for (int month = 1; month <= 12; ++month) {
            // Needs an entry in funds for each of the twelve months.
            const QStringList& days = calendar.funds[month - 1];
            QVariantList row{calendar.id, calendar.year, calendar.name, month,
                             calendar_month(month)};
            // Every row needs 31 day values, so a list of 30 days gets zero_fund in D31.
            for (int day = 0; day < 31; ++day) row << (day < days.size() ? days[day] : zero_fund);
            // Both totals are taken from the month's own list, without the days filled in above.
            const MonthFund fund = month_fund(days);
            row << fund.days << minutes_text(total_minutes(days));
            rows->add_row(row);
        }
    }
    report::DataSources sources;
    sources.add(QStringLiteral("RPD"), rows);
    return sources;
}

} // namespace morvel::payroll
