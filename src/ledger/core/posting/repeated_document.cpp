#include "ledger/core/posting/repeated_document.h"

#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/dates.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::ledger {

namespace {

// The folder's journal table, or nothing when the folder or the table is missing.
std::optional<store::Database> journal_of(const QString& folder, const QString& table) {
    const QString resolved = resolve_path(folder);
    if (resolved.isEmpty() || !QFileInfo::exists(QDir(resolved).filePath(table + QStringLiteral(".db"))))
        return std::nullopt;
    std::optional<store::Database> db(std::in_place, resolved);
    if (!db->tableExists(table)) return std::nullopt;
    return db;
}

} // namespace

QStringList other_documents_numbered(const QString& folder, const QString& table, const DocumentNumberCheck& check) {
    if (check.document <= 0) return {};
    std::optional<store::Database> journal = journal_of(folder, table);
    if (!journal) return {};
    store::Database& db = *journal;
    QString sql = QStringLiteral("SELECT DISTINCT coalesce(Puvod, '') FROM %1 WHERE Rok_zuctovani = ? AND "
                                 "Mesic_zuctovani = ? AND Doklad = ?")
                      .arg(table);
    QVariantList params{check.year, check.month, check.document};
    if (!check.same_document_origin.isEmpty()) {
        sql += QStringLiteral(" AND upper(coalesce(Puvod, '')) NOT LIKE upper(?)");
        params << check.same_document_origin;
    }
    store::Query q = db.query(sql + QStringLiteral(" ORDER BY 1"), params);
    QStringList origins;
    while (q.next()) origins << q.value(0).toString().trimmed();
    return origins;
}


qint64 highest_document_number(const QString& folder, const QString& table, int year, int month) {
    std::optional<store::Database> db = journal_of(folder, table);
    if (!db) return 0;
    return db->scalar(QStringLiteral("SELECT COALESCE(MAX(Doklad), 0) FROM %1 WHERE Rok_zuctovani = ? AND "
                                     "Mesic_zuctovani = ?")
                          .arg(table),
                      {year, month})
        .toLongLong();
}

std::optional<QString> repeated_document_question(const DocumentNumberCheck& check, const QStringList& origins) {
    if (origins.isEmpty()) return std::nullopt;
    QStringList named;
    for (const QString& origin : origins) named << (origin.isEmpty() ? QStringLiteral("bez původu") : origin);
    named.removeDuplicates();
    return QStringLiteral("Účetní doklad č. %1 už v měsíci %2 je (%3).\n"
                          "Dva doklady se stejným číslem nelze v deníku ani v sestavách rozlišit.\n\n"
                          "Zapsat přesto další doklad se stejným číslem?")
        .arg(check.document)
        .arg(month_name(check.month, check.year), named.join(QStringLiteral(", ")));
}

} // namespace morvel::ledger
