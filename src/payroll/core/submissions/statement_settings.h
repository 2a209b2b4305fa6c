#pragma once
#include <QString>

namespace morvel::payroll {

// The employer's and the filling person's data that every monthly insurance statement carries,
// kept in the payroll folder's Nastaveni.ini, section Data_Form117, as typed.
struct StatementSettings {
    QString district_code;   // OsszKod
    QString district_name;   // OsszNazev
    QString name;            // Nazev
    QString company_id;      // Ic
    QString variable_symbol; // VS
    QString street;          // Ulice
    QString house_number;    // Cp
    QString town;            // Obec
    QString postcode;        // Psc
    QString country = QStringLiteral("CZ");  // Stat
    QString bank_account;    // BankovniSpojeni
    QString surname;         // Prijmeni
    QString first_name;      // Jmeno
    QString phone;           // Telefon
    QString email;           // Email
    bool operator==(const StatementSettings&) const = default;
};

StatementSettings read_statement_settings(const QString& payroll_folder);
// The statement windows of years without an e-mail field leave the stored e-mail as it is.
void write_statement_settings(const QString& payroll_folder, const StatementSettings& settings, bool with_email = true);

} // namespace morvel::payroll
