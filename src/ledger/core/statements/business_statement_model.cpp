#include "ledger/core/statements/business_statement_model.h"

#include "ledger/core/statements/statement_table.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/statement_model_lines.h"

#include <QDir>
#include <QFile>

namespace morvel::ledger {

namespace {

// A model an earlier version wrote takes 453 alone in row B.2 and leaves accounts of the model
// chart (028, 088, 222, 326, 454, ...) in no row; one edited to take 454 is the installation's own.
bool earlier_statement_model(store::Database& db, const QString& name) {
    const QString accounts =
        db.scalar(QStringLiteral("SELECT Ucty FROM \"%1\" WHERE Sekce = 'P' AND TRIM(Oznaceni) = 'B.2.'").arg(name))
            .toString();
    return accounts.trimmed() == QLatin1String("453");
}

} // namespace

bool write_statement_model(const QString& folder, const QString& name) {
    const QString temp_name = name + QStringLiteral("_part");
    {
        store::Database db(folder);
        if (!find_entry(folder, name + QStringLiteral(".db")).isEmpty() && !earlier_statement_model(db, name))
            return false;
        db.dropTable(temp_name);
        store::TableDef def = statement_table_def();
        def.name = temp_name;
        db.createTable(def);
        db.transaction([&] {
            for (const StatementModelLine& m : statement_model_lines())
                db.insert(temp_name, {{QStringLiteral("Sekce"), QString::fromUtf8(m.section)},
                                      {QStringLiteral("Oznaceni"), QString::fromUtf8(m.label)},
                                      {QStringLiteral("Nazev"), QString::fromUtf8(m.name)},
                                      {QStringLiteral("Radek"), m.line},
                                      {QStringLiteral("Ucty"), QString::fromUtf8(m.accounts)},
                                      {QStringLiteral("UctyK"), QString::fromUtf8(m.corrections)},
                                      {QStringLiteral("Kor"), 0},
                                      {QStringLiteral("Kor_min"), 0},
                                      {QStringLiteral("Typ"), QString::fromUtf8(m.type)},
                                      {QStringLiteral("ZKRACENY"), m.shortened}});
        });
        db.renameTable(temp_name, name);
    }
    return true;
}

} // namespace morvel::ledger
