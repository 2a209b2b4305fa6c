#pragma once
#include "platform/report/data_sources.h"

#include <QDateTime>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// What the templates of the payroll's lists are handed. The rows are read whole when the print
// starts, so the preview outlives the tables it was made from.

// "mz_ridici": the pay-list columns (dataset "Ridici") in the order of modules and columns, each
// with its module's name ("Modul_slovy"); "roro" the year.
report::DataSources pay_list_columns_print_sources(store::Database& payroll, int year);

// "mz_stroje": the machines (dataset "Stroje") by number; "roro" the year, "firma" the firm folder.
report::DataSources machines_print_sources(store::Database& payroll, int year, const QString& firm);

// "mz_fixni_polozky": every fixed item (dataset "FixniPolozky") with the employee's "Prijmeni"
// and "Jmeno" and the column's "Text", by column, surname and first name; "roro", "firma".
report::DataSources fixed_items_print_sources(store::Database& payroll, int year, const QString& firm);

// "mz_rpd": one row a calendar and month (dataset "RPD": Pocitadlo, Rok, Nazev, Mesic,
// Mesic_slovy, D1..D31, Dni, Hodiny), the calendars in the list's order; only the calendar
// `only_id` when it is not 0.
report::DataSources calendars_print_sources(store::Database& payroll, qint64 only_id = 0);

} // namespace morvel::payroll
