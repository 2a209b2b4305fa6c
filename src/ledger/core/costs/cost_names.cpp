/*
 * Reads number-to-name tables into hashes once, on construction, so that later lookups need no
 * database.
 */
#include "ledger/core/costs/cost_names.h"

#include "platform/path_resolver.h"
#include "platform/store/database.h"

#include <QFileInfo>

namespace morvel::ledger {

namespace {

// A missing table leaves its hash empty. The first row for a number wins, so the ORDER BY of each
// query decides which duplicate is kept.
void read(store::Database& db, const QString& table, const QString& sql, QHash<int, QString>& into) {
    if (!db.tableExists(table)) return;
    store::Query q = db.query(sql);
    while (q.next())
        if (!into.contains(q.value(0).toInt())) into.insert(q.value(0).toInt(), q.value(1).toString());
}

} // namespace

CostNames::CostNames(store::Database& db, const QString& model_chart_folder, int firm_type) {
    read(db, QStringLiteral("Vykony"), QStringLiteral("SELECT Vykon, Text FROM Vykony ORDER BY rowid"), outputs_);
    read(db, QStringLiteral("Stredisk"), QStringLiteral("SELECT Stred, Text FROM Stredisk ORDER BY rowid"), centres_);
    // The key is built as in `account()`: 501/001 is stored under 501001.
    read(db, QStringLiteral("Osnova"), QStringLiteral("SELECT Su * 1000 + Au, Nazev FROM Osnova ORDER BY Su, Au, Pocitadlo"),
         accounts_);
    read(db, QStringLiteral("Kalk_jed"), QStringLiteral("SELECT Cislo, Text FROM Kalk_jed ORDER BY Cislo, Pocitadlo"), units_);
    if (model_chart_folder.isEmpty()) return;
    const QString name = firm_type == 1 ? QStringLiteral("uc_vzor_hos") : QStringLiteral("uc_vzor_pri");
    // The model chart is optional: the folder is opened as a database only once the table's file
    // has been found there.
    if (find_entry(model_chart_folder, name + QStringLiteral(".DB")).isEmpty()) return;
    store::Database templates(model_chart_folder);
    read(templates, name, QStringLiteral("SELECT Su, Nazev FROM %1 ORDER BY rowid").arg(name), model_);
}

} // namespace morvel::ledger
