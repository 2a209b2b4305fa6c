#pragma once
#include "platform/report/dataset.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The absence codes a day may carry, and their legend lines ("A - absence neomluvená", ...).
inline const QString attendance_codes = QStringLiteral("ABCDNOPSTEUVZX");
QStringList attendance_code_legend();
// Whether a typed character is a code (or the blank that clears it), in either case.
bool is_attendance_code(QChar c);

// One employee's month of attendance ("Evidence docházky").
struct AttendanceMonth {
    std::array<double, 31> hours{};
    std::array<QString, 31> codes;
    QString note;
    double sum_hours = 0;
    int days_worked = 0;
    int days_not_worked = 0;
};

// The sums "Přepočítej" gives over the month's first `days` days: all hours; days worked are those
// with hours or the code S (a holiday counted as worked); the others are days not worked.
void recount_attendance(AttendanceMonth& month, int days);

// A row of the list: every card of the payroll with its attendance of the month, if any.
struct AttendanceRow {
    int number = 0;
    QString worker;  // surname, a space and first name
    bool recorded = false;
    AttendanceMonth month;
};

// "Číslo" and "Příjmení" of the list's filter: a number keeps that employee, a text the surnames
// that contain it in any case; both bound as values.
struct AttendanceFilter {
    QString number;
    QString surname;
};

// Creates Dochazka.db when the folder lacks it.
void ensure_attendance_table(store::Database& payroll);
QList<AttendanceRow> attendance_rows(store::Database& payroll, int month, const AttendanceFilter& filter = {});
// Saves the employee's month: a first save inserts its row, a later one rewrites the rows there
// are, in one transaction.
void save_attendance(store::Database& payroll, int employee, int month, const AttendanceMonth& values);

// The list as the template's dataset "Dochazka" (Cislo, Pracovnik, Hod1-Hod31, Typ1-Typ31,
// Poznamka, Suma_hod, Suma_odprac, Suma_neodprac).
std::shared_ptr<report::MemoryDataset> attendance_dataset(const QList<AttendanceRow>& rows);
// Month name and year for the template's "obdobi": Březen 2025.
QString attendance_period(int month, int year);

} // namespace morvel::payroll
