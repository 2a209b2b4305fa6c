#include "platform/store/store_error.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::store {

StoreError damaged_table_error(const QString& path) {
    QString stem = QFileInfo(path).fileName();
    if (stem.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) stem.chop(3);
    return StoreError(StoreError::Kind::Damaged,
                      QStringLiteral("Tabulka %1 je poškozená: soubor %2 nelze číst. Obnovte jej ze zálohy.")
                          .arg(stem, QDir::toNativeSeparators(path)));
}

} // namespace morvel::store
