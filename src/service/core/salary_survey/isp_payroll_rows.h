#pragma once
#include <QString>

#include <map>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::service {

// What the survey reads of one employee's payroll rows in months 1 to P, in the order the
// months and their tables give.
struct IspGrossRow {
    int module = 0;
    int column = 0;
    double unworked_days = 0;   // Dny_neod
    double unworked_hours = 0;  // Hod_neod
    QString text;
};
struct IspPayRow {
    int month = 0;
    int module = 0;
    int column = 0;
    double value = 0;  // Hodnota
    QString note;      // Poznamka
};
struct IspCompensation {
    double working_days = 0;  // Dnu_pracovnich
    double total = 0;         // Celkova_nahrada
    QString funds[3];         // Fond_A, Fond_B, Fond_C ("h:mm")
};
struct IspEmployeeRows {
    std::vector<IspGrossRow> gross;
    std::vector<IspPayRow> pay;
    std::vector<IspCompensation> compensations;  // kind 0 of months up to P
};

// The gross wages, pay lists and compensations of months 1 to `last_month` for the employees
// numbered `from` to `to`, each table read once. Throws ActionError when the period has no pay
// list or no gross-wage table at all, or the folder has no Nahrady.db.
class IspPayrollRows {
public:
    IspPayrollRows(store::Database& payroll, int last_month, int from, int to);
    const IspEmployeeRows& of(int employee) const;

private:
    std::map<int, IspEmployeeRows> rows_;
    IspEmployeeRows none_;
};

} // namespace morvel::service
