#pragma once
#include "payroll/core/annual_tax/annual_tax_lines.h"
#include "payroll/core/queries/employee_year.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace morvel::payroll {

// A child row of the pay list (module 88) taken apart: 100 characters of surname, first name,
// address, birth number and the month's advantage.
struct ChildPayLine {
    QString surname;
    QString first_name;
    QString address;
    QString birth_number;  // without "-"
    int amount = 0;        // 0 when the amount part is no whole number
};
ChildPayLine split_child_pay_line(const QString& note);

// A claimed child of the certificate: the months claimed at the first-, second- and third-child
// amount.
struct CertificateChild {
    QString full_name;  // first name and surname
    QString birth_number;
    std::array<QList<int>, 3> months;
};

// The annual income certificate of the months taxed by advances. Its income, advances and bonuses
// are those of the annual settlement.
struct IncomeCertificate {
    bool has_pay_lists = false;
    AnnualTaxSums sums;
    double partial_base = 0;   // module 63
    double employee_share = 0; // the employee-paid amounts the module-63 notes name
    int premium = 0;           // partial base − income − employee share, to whole crowns
    double student_credit = 0;
    QList<int> income_months;
    QList<int> solidarity_months;
    QList<int> taxpayer_credit_months;
    QList<int> study_months;
    // By invalidity class: 1 partial, 2 full, 3 ZTP/P, 4 full with ZTP/P.
    std::array<QList<int>, 5> invalidity_months;
    QList<int> unknown_invalidity_months;  // an amount of none of the classes
    std::vector<CertificateChild> children;  // by birth number
};
IncomeCertificate income_certificate(const EmployeeYear& rows, int year, const StatutoryParameters& monthly);

// The certificate of the months taxed by the withholding rate.
struct WithholdingCertificate {
    bool has_pay_lists = false;
    QList<int> months;
    double income = 0;
    double tax = 0;
    double social_base = 0;
    double health_base = 0;
    int premium = 0;  // each employer premium rounded up to whole crowns
};
WithholdingCertificate withholding_certificate(const EmployeeYear& rows, double employer_social_rate,
                                               double employer_health_rate);

// "1,2,3".
QString month_list_text(const QList<int>& months);

} // namespace morvel::payroll
