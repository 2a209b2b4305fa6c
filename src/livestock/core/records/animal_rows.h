#pragma once
#include <QString>
#include <QVariantHash>

namespace morvel::store {
class Database;
class Record;
}

namespace morvel::livestock {

// A column of one month: month_column("kg_", 3) is "kg_3".
inline QString month_column(const char* prefix, int month) {
    return QString::fromLatin1(prefix) + QString::number(month);
}

// The Zvi_pol row of an animal by its Pocitadlo; an empty record when there is none.
store::Record animal_row(store::Database& db, qint64 id);
// Sets the given columns of that row (a null value empties the column).
void update_animal_row(store::Database& db, qint64 id, const QVariantHash& values);
// The depreciation months `month`..12 an animal gets back when its removal is undone, by its
// category's percent; empty for an animal without asset values. Without its category the row's
// own percent serves and `category_found` is cleared.
QVariantHash restored_depreciation(store::Database& db, const store::Record& row, int month, bool* category_found);

} // namespace morvel::livestock
