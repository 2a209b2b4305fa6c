#pragma once
#include "platform/date_value.h"
#include "shared/core/firm_folders.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace morvel::launcher {

// The newest last-write time of the tables (*.db) in the firm's six module folders; 0 when none.
DateValue newest_table_time(const QString& firm_folder);

// Names of the firm folders whose tables were written at or after the last backup (both in the
// two-second steps of file times), in name order.
QStringList changed_firms(const QString& data_root, const QDateTime& last_backup);

} // namespace morvel::launcher
