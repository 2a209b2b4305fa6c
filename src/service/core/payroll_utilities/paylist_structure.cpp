#include "service/core/payroll_utilities/paylist_structure.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "platform/binary_record.h"
#include "platform/file_error.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::service {

namespace {

BinaryRecord whole_record(const QString& payroll_folder) {
    const QString path = payroll::payroll_settings_path(payroll_folder);
    const QFileInfo file(path);
    if (!file.isFile() || file.size() < payroll::PayrollSettingsRecord::size)
        throw FileError(QStringLiteral("Řídící soubor mezd %1 chybí nebo je neúplný.").arg(QDir::toNativeSeparators(path)));
    return BinaryRecord::load(path, payroll::PayrollSettingsRecord::size);
}

} // namespace

const std::vector<PayListModule>& paylist_modules() {
    static const std::vector<PayListModule> modules{
        {1, QStringLiteral("hrubé mzdy"), 0, 1},
        {2, QStringLiteral("hrubé mzdy celkem"), 2, 2},
        {3, QStringLiteral("naturální mzda"), 3, 4},
        {4, QStringLiteral("sociální dávky"), 5, 5},
        {5, QStringLiteral("jiné dávky a náhrady"), 6, 7},
        {6, QStringLiteral("příjem celkem"), 8, 8},
        {7, QStringLiteral("sociální pojištění"), 9, 9},
        {8, QStringLiteral("zdravotní pojištění"), 10, 10},
        {9, QStringLiteral("d a ň"), 11, 11},
        {10, QStringLiteral("srážky"), 12, 13},
        {11, QStringLiteral("příspěvek OS"), 14, 14},
        {12, QStringLiteral("srážky celkem"), 15, 15},
        {13, QStringLiteral("záloha"), 16, 16},
        {14, QStringLiteral("k výplatě"), 17, 17},
    };
    return modules;
}

PayListStructure read_paylist_structure(const QString& payroll_folder) {
    const BinaryRecord record = whole_record(payroll_folder);
    PayListStructure structure{};
    for (int i = 0; i < kPayListStructureBytes; ++i) structure[static_cast<size_t>(i)] = record.uint8_at(i);
    return structure;
}

void save_paylist_structure(const QString& payroll_folder, const PayListStructure& structure) {
    BinaryRecord record = whole_record(payroll_folder);
    for (int i = 0; i < kPayListStructureBytes; ++i)
        record.set_uint8(i, static_cast<std::uint8_t>(structure[static_cast<size_t>(i)]));
    record.save(payroll::payroll_settings_path(payroll_folder));
}

} // namespace morvel::service
