#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <functional>
#include <optional>

namespace morvel::store {
class Record;
}

namespace morvel::service {

struct IspEmployeeRows;

// What every employee's values of one run are computed with.
struct IspPeriod {
    int year = 0;          // the firm year Y
    int last_month = 0;    // P, item 1
    QStringList sources;   // the 73 item sources
    QString unit_code;     // "Kód zařízení bez vlastního IČ"

    int period_days() const;  // D: the days of months 1 to P
};

// The employee's record of ISP.db by field name, or none when the employee has no pay-list row
// of the period. `column_shown` hears the column of each gross-wage row read. Throws ActionError
// naming the employee for a value that cannot be read (a fund that is not "h:mm", an education
// value that is no whole number, a source whose columns are not digits).
std::optional<QVariantHash> isp_employee_record(const IspPeriod& period, const store::Record& card,
                                                const IspEmployeeRows& rows,
                                                const std::function<void(int)>& column_shown = {});

// The value of one item source over the employee's sums (for tests and the window's check).
struct IspSums {
    double hours[100] = {};       // unworked hours of the gross-wage columns
    double columns[100] = {};     // pay-list values of the columns
    double granted[6] = {};       // 0 the fixed salary, 1-5 the personal supplements
    int optional_attributes[11] = {};  // Volit_1 .. Volit_10 at 1 .. 10
};
double isp_source_value(const QString& source, const IspSums& sums);

// Years of employment from the start of employment to month P of year Y, to two decimals.
double isp_years_of_employment(const QDate& start, int year, int last_month);

} // namespace morvel::service
