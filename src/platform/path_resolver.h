#pragma once
#include <QByteArray>
#include <QString>

namespace morvel {

// File and folder names are matched without regard to case, as the suite's data was written on a
// file system that ignores case ("Uctovano.db", "UCTOVANO.DB" and "uctovano.db" are one file).
// Every lookup of a data file goes through these functions.

// The real path of the entry `name` directly in `folder` (exact spelling first, then any case);
// empty when there is none.
QString find_entry(const QString& folder, const QString& name);

// `path` with each existing component replaced by its real spelling; components that do not
// exist are kept as written, so the result is also the path to create.
QString resolve_path(const QString& path);

// The same as find_entry for the open folder `folder_fd`: the entry's real name, looked at without
// following a link; empty when there is none.
QByteArray find_entry_at(int folder_fd, const QString& name);

} // namespace morvel
