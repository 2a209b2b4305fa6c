#pragma once
#include "platform/store/database.h"

namespace morvel::table_upgrade {

// Row routines of the payroll upgrade, each walking every row of its table in the payroll
// folder's database. Errors (a text date that does not read, a missing column) are thrown.
void fill_employment_dates(store::Database& db);  // os_karty: pomer_od/pomer_do from zam_od/zam_do
void join_text_lines(store::Database& db);        // os_karty: text_ml from text_ml_1..12
void fill_birth_date_field(store::Database& db);  // os_karty: narozen from dat_nar_text
void fill_employee_rc(store::Database& db);       // os_karty: rc = rodne_cislo without "-"
void fill_child_rc(store::Database& db);          // deti: the same
void fill_child_birth_dates(store::Database& db); // deti: Datum_narozeni from rc
void number_children(store::Database& db);        // deti: Poradi 1, 2, 3 ... per employee by birth
void fill_excluded_days(store::Database& db, int year);  // nahrady: Vyloucene_dny of month Mesic

} // namespace morvel::table_upgrade
