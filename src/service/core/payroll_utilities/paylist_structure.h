#pragma once
#include <QString>

#include <array>
#include <vector>

namespace morvel::service {

// The pay-list structure `modul`: the first 18 bytes of the payroll control record rid_mzdy.idx.
constexpr int kPayListStructureBytes = 18;
using PayListStructure = std::array<int, kPayListStructureBytes>;

// One line of the window: a module, its description and the bytes of its first and last column
// (the same byte for a module of one column).
struct PayListModule {
    int module;
    QString description;
    int first_byte;
    int last_byte;
};
const std::vector<PayListModule>& paylist_modules();

// The 18 bytes of the folder's control record; throws FileError when it is missing or short.
PayListStructure read_paylist_structure(const QString& payroll_folder);
// Reads the record again and replaces only its 18 bytes, so what the payroll program wrote
// meanwhile is kept; written under a temporary name and renamed. Throws FileError.
void save_paylist_structure(const QString& payroll_folder, const PayListStructure& structure);

} // namespace morvel::service
