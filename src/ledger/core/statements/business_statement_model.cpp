#include "ledger/core/statements/business_statement_model.h"

#include "ledger/core/statements/statement_table.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/statement_model_lines.h"

#include <QDir>
#include <QFile>

namespace morvel::ledger {

bool write_statement_model(const QString& folder, const QString& name) {
    if (!find_entry(folder, name + QStringLiteral(".db")).isEmpty()) return false;
    const QString temp_name = name + QStringLiteral("_part");
    {
        store::Database db(folder);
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
