#pragma once
#include <QStringList>

namespace morvel {
class DriveMap;
}

namespace morvel::ledger {

// The ledger folder a module posts into. A drive letter that Morvel.ini's [Jednotky] maps stands
// for the main computer's data root, so the firm's ledger there is <mapped folder>/<firm>/Ucet.
// The install root's own letter, an empty one or "/" mean the ledger on this computer. Any other
// letter names a folder that cannot be reached ("D:" before the local path), and the file test
// says so.
QString main_ledger_folder(const QString& local_ledger_folder, const QString& firm, const QString& drive,
                           const QString& install_root, const DriveMap& drives);
// Whether the main ledger folder is another one than the local (compared in capitals).
bool ledger_elsewhere(const QString& local_ledger_folder, const QString& main_folder);

// The message that stops a posting when rid_ucet.idx or uctovano.db is missing from the main
// computer's ledger folder; empty when both are there.
QString main_ledger_files_fault(const QString& main_folder);

// Copies the main computer's rid_ucet.idx over the local one when it is one record exactly;
// throws FileError (and leaves the local one) otherwise.
void copy_main_ledger_control(const QString& main_folder, const QString& local_ledger_folder);

// Files missing from a folder, one line each ("\n- "UCTOVANO.DB""); empty when all are there.
QString missing_ledger_file_lines(const QString& folder, const QStringList& files);
QString without_trailing_slash(QString folder);

} // namespace morvel::ledger
