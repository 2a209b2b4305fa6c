#pragma once
#include <QString>

#include <optional>

namespace morvel {

// Longer than two characters, ending in two digits (the year) and one path component only, so a
// name read from Morvel.ini never reaches another folder: "AB24", "Firma24".
bool is_firm_folder_name(const QString& name);

// The year a firm folder's name ends in: 2000 + its last two digits ("AGRO23": 2023); none when
// the name does not end in two digits.
std::optional<int> firm_folder_year(const QString& name);
// The open firm's accounting year by `firm_folder_year`; 2000 without a firm. Throws ActionError
// for a name that does not end in two digits.
int firm_year(const QString& firm);

// A folder directly under the data root with such a name that holds Ucet/Setup.Db or the old
// Firma/Setup.Db (names of the files in any letter case).
bool is_firm_folder(const QString& data_root, const QString& name);

// Where the firm `name` is built before it is renamed into place whole: a hidden folder whose
// name does not end in the year, so no firm list ever takes it for a firm. Each founding builds
// in a folder of its own named from it (HeldBuildingFolder, platform/folder_placement.h).
QString founding_folder(const QString& data_root, const QString& name);

// data root + the next year's firm folder, whose name is only ever taken as a firm folder name
// under the data root; throws ActionError for a name that is none.
QString next_year_firm_folder(const QString& data_root, const QString& firm);
// That folder as a year-end window shows it; empty for a firm name it cannot be derived from.
QString next_year_firm_folder_shown(const QString& data_root, const QString& firm);

} // namespace morvel
