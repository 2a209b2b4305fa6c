#pragma once
#include "platform/store/field_def.h"

namespace morvel::table_upgrade {

// The tables of the unified monthly employer report in the payroll folder.
store::TableDef jmhz_attributes_table_def();     // karty: attribute values per employee
store::TableDef jmhz_registrations_table_def();  // regzec: submissions of the registration
store::TableDef jmhz_employees_table_def();      // pod_zam: employees of a submission
store::TableDef jmhz_found_values_table_def();   // zam_atr: values found per employee and submission

} // namespace morvel::table_upgrade
