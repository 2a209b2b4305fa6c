/*
 * Looks for an inventory number in the registers of all firm folders under the data root and
 * formats what was found. Each register is exported to a temporary copy and read from there, and a
 * folder that fails is noted while the search goes on.
 */
#include "assets/core/register/year_search.h"

#include "assets/core/prints/asset_print_parts.h"
#include "ledger/core/firm/firm_folders.h"
#include "platform/path_resolver.h"
#include "platform/store/outside_table.h"
#include "platform/store/store_error.h"
#include "shared/core/text_format.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>

namespace morvel::assets {

QList<QVariantHash> read_register_copy(const QString& folder, const QStringList& columns) {
    // Another year's register is copied without the store's own triggers and read from the copy,
    // so nothing in a file of another folder runs here.
    QTemporaryDir copies;
    const QString copy = copies.filePath(QStringLiteral("Daz.db"));
    store::export_table_file(resolve_path(folder + QStringLiteral("/Inv_maj/Daz.db")), copy);
    return store::read_outside_table(copy, columns);
}

YearSearch search_other_years(const QString& data_root, const QString& number, const std::function<void()>& between) {
    YearSearch out;
    // Both sides are trimmed and put in upper case, so " a12" finds "A12". The whole number must
    // match, not a part of it.
    const QString wanted = number.trimmed().toUpper();
    for (const QString& firm : ledger::list_firm_folders(data_root)) {
        const QString folder = QDir(data_root).filePath(firm);
        // A folder without a register is passed over and does not count as not searched.
        if (QFileInfo::exists(resolve_path(folder + QStringLiteral("/Inv_maj/Daz.db")))) {
            try {
                const QList<QVariantHash> rows =
                    read_register_copy(folder, {"Pocitadlo", "Inv_cislo", "Nazev", "Vstupni_cena_ucetni_11"});
                for (const QVariantHash& r : rows) {
                    if (r.value(QStringLiteral("Inv_cislo")).toString().trimmed().toUpper() != wanted) continue;
                    out.found << FoundAsset{folder, firm_year(firm),
                                            r.value(QStringLiteral("Pocitadlo")).toLongLong(),
                                            r.value(QStringLiteral("Vstupni_cena_ucetni_11")).toDouble(),
                                            r.value(QStringLiteral("Nazev")).toString()};
                }
            } catch (const std::exception&) {
                out.notSearched << firm;
            }
        }
        // Runs for skipped and failed folders too; an empty function is allowed.
        if (between) between();
    }
    return out;
}

QString found_asset_line(const FoundAsset& f) {
    // The price is shown in whole units, so 1499.50 appears as 1500.
    return pad_text(f.folder, 32, QLatin1Char(' '), false) + pad_text(print_amount(std::round(f.price)), 15, QLatin1Char(' '), true)
           + QStringLiteral("   ") + pad_text(f.name, 40, QLatin1Char(' '), false) + zero_pad(f.row, 6);
}

QString not_searched_text(const QStringList& folders) {
    return QStringLiteral("Tyto firmy nebyly převedeny do nové verze a nebudou prohledány:\r\r") + folders.join(QLatin1Char('\n'));
}

} // namespace morvel::assets
