#pragma once
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <QVariantHash>

namespace morvel::test {

// A payroll folder of a new firm with the month's gross-wage table, where a test puts employees,
// their gross wages, fixed items and children, and computes the month. The proposed layout gives
// module 1 the columns 1-2, module 10 the columns 13-14 and module 13 (advances) the column 17.
class PayrollMonth {
public:
    explicit PayrollMonth(int year = 2026, int month = 3) : year(year), month(month) {
        payroll::found_payroll_folder(temp.path(), year, QStringLiteral("/"));
        payroll::ensure_gross_wage_table(db, month);
    }

    // A card employed since 2020, kinds 1, a signed declaration and the taxpayer credit.
    void addEmployee(int number, const QVariantHash& fields = {}) {
        QVariantHash card{{"Cislo", number},          {"Prijmeni", QStringLiteral("Zaměstnanec %1").arg(number)},
                          {"Jmeno", "Jan"},           {"Jake_socialni", 1},
                          {"Jake_zdravotni", 1},      {"Jaka_dan", 1},
                          {"Podepsal_prohlaseni", true}, {"Odp_poplatnik", 2570},
                          {"tpd", 40},                {"Zamestnanec", true},
                          {"Cislo_zdrav_poj", 111},   {"pomer_od", "2020-01-01"}};
        for (auto it = fields.begin(); it != fields.end(); ++it) card.insert(it.key(), it.value());
        db.insert(QStringLiteral("Os_karty"), card);
    }
    void addGross(int employee, int module, int column, double amount) {
        payroll::GrossWageRow row;
        row.month = month;
        row.employee = employee;
        row.module = module;
        row.column = column;
        row.column_name = QStringLiteral("sloupec %1").arg(column);
        row.amount = amount;
        payroll::stamp_employee(db, row);
        payroll::append_gross_wage_row(db, row);
    }
    void addFixed(int employee, int column, double amount) {
        db.insert(QStringLiteral("Fixni"), {{"Cislo_pracovnika", employee}, {"Sloupec", column}, {"Kcs", amount}});
    }
    void addChild(int employee, int credit, const QString& birth_number) {
        db.insert(QStringLiteral("Deti"), {{"Cislo_pracovnika", employee}, {"Prijmeni", "Dítě"}, {"Jmeno", "Eva"},
                                           {"rc", birth_number}, {"Odpocitatelna_dan", credit}});
    }

    payroll::NetPayRequest request() const {
        payroll::NetPayRequest r;
        r.year = year;
        r.month = month;
        r.settings = payroll::PayrollSettingsRecord::load(payroll::payroll_settings_path(temp.path()));
        r.statutory = payroll::read_statutory_parameters(temp.path(), year, r.settings.employer_social_rate);
        return r;
    }
    payroll::NetPayResult compute() { return payroll::compute_net_pay(db, request()); }

    // The sum of an employee's rows of a module in a table of the folder (the month's pay list).
    double value(int employee, int module, const QString& table = {}) {
        return db.scalar(QStringLiteral("SELECT TOTAL(Hodnota) FROM %1 WHERE Cislo_pracovnika = ? AND Modul = ?")
                             .arg(table.isEmpty() ? payroll::pay_list_name(month) : table),
                         {employee, module})
            .toDouble();
    }
    QString note(int employee, int module) {
        return db.scalar(QStringLiteral("SELECT Poznamka FROM %1 WHERE Cislo_pracovnika = ? AND Modul = ?")
                             .arg(payroll::pay_list_name(month)),
                         {employee, module})
            .toString();
    }

    int year;
    int month;
    TempFolder temp;
    store::Database db{temp.path()};
};

} // namespace morvel::test
