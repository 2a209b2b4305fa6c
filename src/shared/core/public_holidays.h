#pragma once
#include <QDate>
#include <QList>

#include "platform/date_value.h"

namespace morvel {

// Easter Sunday of a year by the Gregorian rule.
QDate easter_sunday(int year);

// The Czech public holidays of a year in date order: none before 2009; Good Friday from 2016;
// in 2010-2013 only those that fall on Monday to Friday, as the suite has always listed them.
QList<QDate> public_holidays(int year);

// True when the day of the date value is one of public_holidays of its year.
bool is_public_holiday(DateValue date);

} // namespace morvel
