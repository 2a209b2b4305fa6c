/*
 * Creates a parameter table from a few rows of statement, row number and parameter, deriving the
 * label and description from the row number.
 */
#pragma once
#include "ledger/core/parameter_statements/statement_layout.h"
#include "platform/store/database.h"

#include <initializer_list>

namespace morvel::test {

// Both texts are UTF-8, as names like "VÝSLEDOVKA" need. An empty parametr is how the tests write
// a sum row.
struct ParameterTableRow {
    const char* statement;
    int row;
    const char* parametr;
};

// A parameter table of the layout as the service program lays it out, rows in the order given.
inline void write_parameter_table(store::Database& db, ledger::StatementLayout layout,
                                  std::initializer_list<ParameterTableRow> rows) {
    // The file name includes its extension, which the store adds no part of here: "ROVY_H_P.Db"
    // less three characters gives "ROVY_H_P".
    const QString name = ledger::parameter_table_file(layout).chopped(3);
    db.createTable(store::TableBuilder(name)
                       .autoInc("Pocitadlo")
                       .text("jaky_vykaz", 10)
                       .smallInt("Radek")
                       .text("Oznaceni", 12)
                       .text("Text", 50)
                       .text("Parametr", 50));
    for (const ParameterTableRow& r : rows)
        db.insert(name, {{"jaky_vykaz", QString::fromUtf8(r.statement)},
                         {"Radek", r.row},
                         {"Oznaceni", QStringLiteral("%1.").arg(r.row)},
                         {"Text", QStringLiteral("řádek %1").arg(r.row)},
                         {"Parametr", QString::fromUtf8(r.parametr)}});
}

} // namespace morvel::test
