#pragma once
#include "platform/report/data_sources.h"

#include <QDate>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

struct StatutoryParameters;

// Another taxpayer who also supports the employee's children, as the declaration names them.
struct OtherTaxpayer {
    bool present = false;
    QString first_name, surname, birth_number, residence, payer_name, payer_address;
    bool claims_advantage = false;
    bool employed = false;
};

// "mz_prohlaseni_dp_fo_zc": the employee's declaration for the year (dataset "prac", the card):
// the credits the card claims as "X" marks, at most five children with the lowest birth numbers
// (dite<n>_jmeno, _prijmeni, _rc, _poradi "1.", "2." or "3.", _zletile "X" for 18 to 25 years on
// `today`), the date and the other taxpayer.
report::DataSources taxpayer_declaration_sources(store::Database& payroll, int year, int employee, const QDate& date,
                                                 const OtherTaxpayer& other, const StatutoryParameters& monthly,
                                                 const QDate& today);

// "mz_zadost_o_rocni_zuctovani_zaloh_a_danoveho_zvyhodneni": roro, prijmeni, jmeno and rc without
// its "-", the last three also as the one row of dataset "prac".
report::DataSources settlement_request_sources(store::Database& payroll, int year, int employee);

} // namespace morvel::payroll
