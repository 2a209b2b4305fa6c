#include "service/core/tables/layout_table_def.h"

#include <QFileInfo>

namespace morvel::service {

namespace {

store::FieldType store_type(FieldKind kind) {
    switch (kind) {
    case FieldKind::AutoInc:
        return store::FieldType::AutoInc;
    case FieldKind::SmallInt:
        return store::FieldType::SmallInt;
    case FieldKind::Text:
        break;
    }
    return store::FieldType::Text;
}

} // namespace

store::TableDef table_def(const TableLayout& layout) {
    store::TableDef def;
    def.name = QFileInfo(layout.fileName).completeBaseName();
    for (const FieldLayout& f : layout.fields)
        def.fields.append({f.name, store_type(f.kind), f.size});
    for (const IndexLayout& i : layout.indexes) {
        store::IndexDef index{i.name, i.fields};
        index.primary = i.primary;
        index.caseInsensitive = i.caseInsensitive;
        def.indexes.append(index);
    }
    return def;
}

} // namespace morvel::service
