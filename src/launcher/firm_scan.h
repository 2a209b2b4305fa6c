#pragma once
#include "platform/date_value.h"
#include "shared/firm_folders.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace morvel::launcher {

// Longer than two characters and ending in two digits (the year): "AB24", "Firma24".
bool is_firm_folder_name(const QString& name);

// A firm folder directly under the data root: such a name, holding Firma/Setup.Db or Ucet/Setup.Db.
bool is_firm_folder(const QString& data_root, const QString& name);

// The newest last-write time of the tables (*.db) in the firm's six module folders; 0 when none.
DateValue newest_table_time(const QString& firm_folder);

// Names of the firm folders whose tables were written at or after the last backup (both in the
// two-second steps of file times), in name order.
QStringList changed_firms(const QString& data_root, const QDateTime& last_backup);

} // namespace morvel::launcher
