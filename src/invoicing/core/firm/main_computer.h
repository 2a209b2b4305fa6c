#pragma once
#include <QString>

namespace morvel {
class DriveMap;
}

namespace morvel::invoicing {

// The drive letter of this computer's data: the letter whose folder in [Jednotky] of Morvel.ini
// holds the install root, else "C", the drive of a system without mapped letters.
QString local_drive_letter(const DriveMap& drives, const QString& install_root);

// The ledger folder as the computer that keeps the ledger sees it: this computer's ledger folder
// when `drive` is the local letter (or blank); otherwise the folder mapped to `drive` followed
// by the ledger folder's path below the data root's parent ("MorvelData/FIRMA26/Ucet"), as
// "K:" takes the place of "C:" in the same path on the other computer. A letter that is not
// mapped gives its stored form, which no folder answers.
QString main_computer_folder(const QString& ledger_folder, const QString& data_root, const QString& drive,
                             const QString& local_drive, const DriveMap& drives);

} // namespace morvel::invoicing
