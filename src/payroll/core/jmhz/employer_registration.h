#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace morvel::payroll {

// The employer's data of the monthly report, section [jmhz] of the firm's Data.ini.
struct EmployerRegistration {
    QString email = QStringLiteral("@");  // a137
    QString district_office;              // a004, "711 OSSZ Tábor" or its code
    QString tax_office;                   // a411
    QString tax_office_branch;            // a412
    QString variable_symbol;              // a221
    QString payer_number;                 // a123
    QString data_box;                     // a140
    bool social_enterprise = false;       // a212
    bool work_agency = false;             // a210
    bool sheltered_market = false;        // a211
    bool operator==(const EmployerRegistration&) const = default;
};

EmployerRegistration read_employer_registration(const QString& data_ini);
// The seven texts as they stand, the three marks as booleans; nothing when the file reads so already.
void write_employer_registration(const QString& data_ini, const EmployerRegistration& e);

// The red memo's lines, in their order; empty when the file may be written.
QStringList check_employer_registration(const EmployerRegistration& e);

// The employer's additional registration REGZELDOPL (UTF-8, version 1.2).
QByteArray regzel_dopl_document(const EmployerRegistration& e);
// regzel_dopl.xml in the outputs folder, replacing an earlier one whole; gives its path.
QString write_regzel_dopl(const QString& outputs_folder, const EmployerRegistration& e);

} // namespace morvel::payroll
