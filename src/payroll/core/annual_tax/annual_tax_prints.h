#pragma once
#include "platform/report/data_sources.h"

#include <QDate>
#include <QString>

#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

struct StatutoryParameters;

// An employee whose card asks for the annual settlement.
struct AnnualTaxEmployee {
    int number = 0;
    qint64 card = 0;  // Os_karty.Pocitadlo
    QString full_name;  // title, surname and first name as the list shows them
    QString title, surname, first_name, birth_number, street, town, postcode;
};

// The cards with "Roční zúčtování" ticked whose number lies within the bounds, by number.
std::vector<AnnualTaxEmployee> annual_tax_employees(store::Database& payroll, int from = 1, int to = 99999);

// "mz_vypocet_dane_a_danoveho_zvyhodneni_rozsah": dataset "prac" one row per employee with
// jmeno_prijmeni, rc, adresa_bydliste, psc and radek1 .. radek33 (the total column), dataset
// "radky" one row per employee and printed line (the same identity, radek, text, castka);
// variables roro and provedl_dne.
report::DataSources annual_tax_form_sources(store::Database& payroll, int year,
                                            const std::vector<AnnualTaxEmployee>& employees,
                                            const StatutoryParameters& monthly, const QDate& done_on);

// "mz_rekapitulace_dane_a_danoveho_zvyhodneni": dataset "cds1" with Cislo, Jmeno, RC and the totals
// Celkem11, 20, 21, 22, 27, 29, 31, 32 of every employee; variables roro and provedl_dne.
report::DataSources annual_tax_recap_sources(store::Database& payroll, int year,
                                             const std::vector<AnnualTaxEmployee>& employees,
                                             const StatutoryParameters& monthly, const QDate& done_on);

} // namespace morvel::payroll
