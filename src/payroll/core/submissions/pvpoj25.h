#pragma once
#include "payroll/core/outputs/insurance_month_totals.h"
#include "payroll/core/submissions/statement_lines.h"
#include "payroll/core/submissions/statement_settings.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// One employee of the employer's premium discount, from a pay-list row of the discount base.
struct DiscountedEmployee {
    int employee = 0;
    QString first_name;
    QString surname;
    bool has_card = false;
    QString birth_number;  // digits only
    QDate birth_date;
    int base = 0;          // rounded up
    QChar reason;          // "A" to "G"
    double weekly_hours = 0;
};

// The figures of the monthly statement from 2025: the month totals of the payment orders and
// one line per discounted employee in the pay list's order.
struct Pvpoj25Figures {
    SocialInsuranceTotals social;
    DiscountTotals employer_discount;
    DiscountTotals employee_discount;
    std::vector<DiscountedEmployee> employees;
};

Pvpoj25Figures pvpoj25_figures(store::Database& payroll, int month, const SocialRates& rates);

// The statement's document, checked first against what the administration's portal takes; a
// value it would refuse raises XmlError naming the field as the window labels it.
QByteArray pvpoj25_document(const StatementSettings& settings, const Pvpoj25Figures& figures, int month, int year,
                            const QDate& today);

// The whole "Vytvořit": the month's pay list must exist (StatementError with its message), every
// figure is computed and checked before the file is put in place. Gives the file's path.
QString write_pvpoj25(const StatementRun& run, const StatementSettings& settings, const SocialRates& rates);

// "PVPOJ25-7.1.2025.xml"
QString pvpoj25_file_name(const QDate& today);

} // namespace morvel::payroll
