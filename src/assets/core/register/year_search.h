#pragma once
#include <QList>
#include <QString>
#include <QVariantHash>
#include <QStringList>
#include <functional>

namespace morvel::assets {

// An asset of the same inventory number found in a firm folder of the data root: the folder's
// whole path and year are kept, so the line leads back to its register however long the path.
struct FoundAsset {
    QString folder;  // the firm folder
    int year = 0;
    qint64 row = 0;  // Pocitadlo in that folder's register
    double price = 0;
    QString name;
};

struct YearSearch {
    QList<FoundAsset> found;
    QStringList notSearched;  // firm folders whose register could not be read
};

// Looks for `number` in the register of every firm folder of the data root that has one, the
// current firm's included. Each register is read from a copy through a read-only connection of its
// own that trusts nothing in the file; `between_folders` runs after each folder, so a window stays live.
YearSearch search_other_years(const QString& data_root, const QString& number,
                              const std::function<void()>& between_folders = {});

// The found line as the search list shows it: folder, price, name and row number.
QString found_asset_line(const FoundAsset& found);

// The rows of `columns` of a firm folder's register, read from a copy that trusts nothing in the
// file. Throws when the register cannot be read.
QList<QVariantHash> read_register_copy(const QString& folder, const QStringList& columns);

// What the search says of the folders it could not read.
QString not_searched_text(const QStringList& folders);

} // namespace morvel::assets
