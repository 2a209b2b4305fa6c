#include "ledger/core/firm/ledger_files_check.h"

#include "platform/path_resolver.h"

#include <QDir>

namespace morvel::ledger {

QString missing_ledger_files_message(const QString& ledger_folder, const QStringList& files) {
    QString list;
    for (const QString& file : files)
        if (find_entry(ledger_folder, file).isEmpty()) list += QStringLiteral("\n- \"") + file.toUpper() + QLatin1Char('"');
    if (list.isEmpty()) return {};
    return QStringLiteral("V adresáři \"") + QDir::toNativeSeparators(ledger_folder) +
           QStringLiteral("\" nebyly nalezeny soubory pro účetnictví:") + list +
           QStringLiteral("\n\nVe zpracování nelze pokračovat.");
}

} // namespace morvel::ledger
