#include "platform/store/table_replacement.h"

#include "platform/store/database.h"
#include "platform/store/database_impl.h"

namespace morvel::store {

void replace_table(Database& db, const TableDef& def, const std::vector<QVariantList>& rows) {
    if (!db.isMemory()) {
        const auto hold = db.impl()->holdWrites();
        db.impl()->replaceTable(def, rows);
        return;
    }
    db.dropTable(def.name);
    db.createTable(def);
    db.transaction([&] {
        for (const QVariantList& row : rows) {
            QVariantHash values;
            int i = 0;
            for (const FieldDef& f : def.fields)
                if (f.type != FieldType::AutoInc) values.insert(f.name, row.value(i++));
            db.insert(def.name, values);
        }
    });
}

} // namespace morvel::store
