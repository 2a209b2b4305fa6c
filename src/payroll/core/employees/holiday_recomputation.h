#pragma once
#include <QString>
#include <functional>

namespace morvel::payroll {

// The one-off carrying over of the holiday entitlement at the start of a year: every card whose
// number of last year ("Cislo_min_rok") has a card in last year's payroll gets
//   Dovolena_narok           = last year's entitlement (hours),
//   DOVOLENA_NEVYCERPANO_HOD = last year's entitlement + hours left over − hours drawn (module 72),
//   Dovolena_nevycerpano     = last year's days left over − days drawn (module 71).
// Cards without such a card keep their fields.

// True while the employee list offers it: the processed year is the calendar year (or the next,
// carried over before the year turned) and its recomputation is not marked done in Nastaveni.ini ([dovolena<year>] proveden_prepocet).
bool holiday_recomputation_offered(const QString& payroll_folder, int processed_year, int current_year);
bool holiday_recomputation_done(const QString& payroll_folder, int year);

// Changes the cards in one transaction and then marks the year done; `progress` hears what is
// being done. Returns the number of cards changed. Throws ActionError, with nothing changed and
// nothing marked, when last year's payroll or its cards are missing.
int recompute_holiday_entitlement(const QString& payroll_folder, const QString& previous_payroll_folder, int year,
                                  const std::function<void(const QString&)>& progress = {});

} // namespace morvel::payroll
