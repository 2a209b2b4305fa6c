#pragma once
#include "platform/report/data_sources.h"

namespace morvel::payroll {

// The sources of a one-page form template (the statements' prints): its band prints once, for the
// one row of the dataset "prehled"; the caller sets the form's variables.
report::DataSources form_print_sources();

} // namespace morvel::payroll
