#pragma once
#include "payroll/core/outputs/output_filter.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// One row of a month's pay list `Listin<MM>` as the outputs read it.
struct PayListRow {
    int month = 0;
    int employee = 0;
    QString surname;
    QString first_name;
    int module = 0;
    int column = 0;
    QString item;  // Co_je_to
    double value = 0;
    QString note;
    std::array<int, 10> aspects{};
    int counter = 0;
};

// The month check every output of a month runs first: one line per missing table of the month
// (gross wages, then the pay list); empty when both are there.
QStringList missing_month_tables(store::Database& payroll, int month);
// "Chod nelze spustit, protože:" with those lines.
QString month_check_message(const QStringList& missing);

// The pay-list rows of months 1 to `last_month` that pass the filter, each month table read once.
struct PayListsOfYear {
    std::vector<PayListRow> rows;
    QStringList missing;  // "Nebyl nalezen soubor \"LISTIN02.DB\"." for each month without a pay list
};
PayListsOfYear read_pay_lists(store::Database& payroll, const OutputFilter& filter, int last_month);
// The rows of one month's pay list that pass the filter, with an extra condition (bound values)
// such as " AND Modul = ?", sorted by the filter's order.
std::vector<PayListRow> read_month_rows(store::Database& payroll, const OutputFilter& filter, int month,
                                        const QString& extra = {}, const QVariantList& extra_params = {});

// Orders rows by employee (number, or surname, first name and number) and then by `then`.
enum class RowOrder { MonthCounter, ItemMonthCounter };
void sort_pay_list_rows(std::vector<PayListRow>& rows, bool alphabetical, RowOrder then);

} // namespace morvel::payroll
