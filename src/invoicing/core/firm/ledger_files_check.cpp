#include "invoicing/core/firm/ledger_files_check.h"

#include "platform/path_resolver.h"

#include <QDir>

namespace morvel::invoicing {

const QStringList& needed_ledger_files() {
    static const QStringList files{QStringLiteral("rid_ucet.idx"), QStringLiteral("uctovano.db"),
                                   QStringLiteral("osnova.db"),    QStringLiteral("vykony.db"),
                                   QStringLiteral("texty.db"),     QStringLiteral("Adresy.db")};
    return files;
}

const QStringList& main_computer_ledger_files() {
    static const QStringList files{QStringLiteral("rid_ucet.idx"), QStringLiteral("uctovano.db")};
    return files;
}

namespace {

QString missing_files_text(const QString& folder, const QStringList& files, const QString& purpose) {
    QString list;
    for (const QString& file : files)
        if (find_entry(folder, file).isEmpty()) list += QStringLiteral("\n- \"") + file.toUpper() + QLatin1Char('"');
    if (list.isEmpty()) return {};
    return QStringLiteral("V adresáři \"") + QDir::toNativeSeparators(folder + QLatin1Char('/')) +
           QStringLiteral("\" nebyly nalezeny soubory pro ") + purpose + QLatin1Char(':') + list +
           QStringLiteral("\n\nVe zpracování nelze pokračovat.");
}

} // namespace

QString missing_ledger_files_text(const QString& folder, const QStringList& files) {
    return missing_files_text(folder, files, QStringLiteral("účetnictví"));
}

QString missing_stock_files_text(const QString& stock_folder) {
    return missing_files_text(stock_folder, {QStringLiteral("rid_zas.idx"), QStringLiteral("pohyby.db")},
                              QStringLiteral("zásoby"));
}

} // namespace morvel::invoicing
