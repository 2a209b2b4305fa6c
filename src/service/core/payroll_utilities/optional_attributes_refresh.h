#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace morvel::service {

// "Dohrání volitelných hledisek": the cards' current names and optional attributes copied into
// every gross-wage table and pay list of the year (a pay list's first name carries the card's
// title after ", "). Each table is changed in one transaction; `table_started` hears each table's
// name before it is worked, `progress` the cards done of it. Gives the tables changed. Throws
// StoreError; the tables finished before stay changed.
QStringList refresh_optional_attributes(const QString& payroll_folder,
                                        const std::function<void(const QString& table)>& table_started = {},
                                        const std::function<void(int done, int total)>& progress = {});

} // namespace morvel::service
