/*
 * Defines two tables of cost amounts and reads both through one helper into the same row type. For
 * the reader they differ in one point: one has a month column, the other gets a constant instead.
 * Reading follows Pocitadlo, the automatic number, and not the second index of each table.
 */
#include "ledger/core/books/cost_accounting_tables.h"

#include "platform/store/database.h"

namespace morvel::ledger {

namespace {

// `month_column` is put into the SQL as text, so it may be a column name or a literal.
QList<CostAccountingRow> read_rows(store::Database& db, const QString& table, const QString& month_column) {
    QList<CostAccountingRow> rows;
    // Checked first, because the query below would name a table that is not there.
    if (!db.tableExists(table)) return rows;
    store::Query q = db.query(QStringLiteral("SELECT %1, U1, U2, U3, U4, Kcs_MD, Kcs_Dal FROM %2 ORDER BY Pocitadlo")
                                  .arg(month_column, table));
    while (q.next())
        rows << CostAccountingRow{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                                  q.value(4).toInt(), q.value(5).toDouble(), q.value(6).toDouble()};
    return rows;
}

} // namespace

store::TableDef overheads_table_def() {
    return store::TableBuilder(overheads_table_name)
        .autoInc("Pocitadlo")
        .smallInt("Radek")
        .smallInt("Index")
        .smallInt("Mesic")
        .smallInt("U1")
        .smallInt("U2")
        .smallInt("U3")
        .smallInt("U4")
        .number("Kcs_MD")
        .number("Kcs_Dal")
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Tisk", {"Radek", "Index", "U3", "U4", "Pocitadlo"});
}

store::TableDef last_year_costs_table_def() {
    return store::TableBuilder(last_year_costs_table_name)
        .autoInc("Pocitadlo")
        .smallInt("U1")
        .smallInt("U2")
        .smallInt("U3")
        .smallInt("U4")
        .number("Kcs_Md")
        .number("Kcs_Dal")
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Ucet", {"U3", "U4", "U1", "U2", "Pocitadlo"});
}

QList<CostAccountingRow> overhead_rows(store::Database& db) {
    return read_rows(db, overheads_table_name, QStringLiteral("Mesic"));
}

QList<CostAccountingRow> last_year_cost_rows(store::Database& db) {
    // The literal 0 stands where a month column would be, so each row comes back with month 0.
    return read_rows(db, last_year_costs_table_name, QStringLiteral("0"));
}

} // namespace morvel::ledger
