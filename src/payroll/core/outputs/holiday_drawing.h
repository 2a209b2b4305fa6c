#pragma once
#include "platform/report/dataset.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// Which employees "Čerpání dovolené" lists.
struct HolidayDrawingFilter {
    enum class Employees { WithSomethingLeft, All, Range };
    Employees employees = Employees::WithSomethingLeft;
    int from = 0;              // employee numbers, both included, with Range
    int to = 999999999;
    bool by_centre = false;    // "Pracovníci z rozsahu středisek": home cost centres, both included
    int centre_from = 0;
    int centre_to = 99;
};

// One employee's holiday of the year: entitlement from the card, days and hours drawn month by
// month from the pay lists (modules 71 and 72), and what remains.
struct HolidayDrawingRow {
    int number = 0;
    QString surname;
    QString first_name;  // with ", " and the title when the card has one
    int centre = 0;
    std::array<double, 12> days{};
    std::array<double, 12> hours{};
    double entitlement_days = 0;   // the days left over on the card
    double entitlement_hours = 0;  // the year's entitlement and the hours left over
    double drawn_days = 0;
    double drawn_hours = 0;
    double left_days = 0;
    double left_hours = 0;
};

// The overview's rows in number order, each month's pay list read once.
QList<HolidayDrawingRow> holiday_drawing(store::Database& payroll, const HolidayDrawingFilter& filter);

// The rows as the template's dataset (CISLO, PRIJMENI, JMENO, STREDISKO, D1, H1 ... D12, H12,
// NAROK_D, NAROK_H, CERPANO_D, CERPANO_H, ZBYVA_D, ZBYVA_H).
std::shared_ptr<report::MemoryDataset> holiday_drawing_dataset(const QList<HolidayDrawingRow>& rows);

// The template's restriction texts "filtr_prac" and "filtr_str".
QString holiday_drawing_employee_text(const HolidayDrawingFilter& filter);
QString holiday_drawing_centre_text(const HolidayDrawingFilter& filter);

} // namespace morvel::payroll
