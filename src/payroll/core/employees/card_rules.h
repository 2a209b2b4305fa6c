#pragma once
#include "platform/date_value.h"

#include <QString>
#include <QStringList>

namespace morvel::payroll {

struct StatutoryParameters;

// The sex list's item (0 "Muž", 1 "Žena", 2 "Nezjištěno") from the digits of a birth number, so
// that "RRMMDD/XXXX" and "RR-MM-DD/XXXX" both tell.
int sex_item_of_birth_number(const QString& birth_number);
// The DDMMYY text of a date; empty for no date.
QString ddmmyy_of(DateValue date);

// "Nárok letos" in hours: weekly hours × whole weeks of the employment within the year / 52 ×
// weeks of holiday, rounded up to a whole hour.
int holiday_entitlement_hours(double weekly_hours, DateValue from, DateValue to, int year, int holiday_weeks);

// The monthly disability credit of the invalidity list's item 0-4.
int disability_credit(int item, const StatutoryParameters& statutory);

// The texts of the card's insurance and tax lists for the firm's rates.
QStringList social_insurance_items(double employee_social_rate);
QStringList health_insurance_items(double employee_health_rate, double employer_health_rate, int minimum_wage);
QStringList tax_items(int withholding_limit);

// The value sets of the card's lists; the code is the first character of an item.
const QStringList& activity_kind_items();  // Cssz_druh_cinnosti
const QStringList& pension_items();        // CSSZ111
QString activity_kind_text(const QString& code);  // the whole item, "---" when unknown

// A number as the lists show it: shortest form, decimal comma ("6,5", "11").
QString shortest_number(double value);

} // namespace morvel::payroll
