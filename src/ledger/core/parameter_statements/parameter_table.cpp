/*
 * Reads and changes the parameter table of a statement layout and turns its rows into lines for
 * the statements. read_parameter_rows supplies the rows, store_parameter writes one text back, and
 * load_parameter_lines parses them all or stops at the first fault. The same syntax test guards
 * both storing and loading.
 */
#include "ledger/core/parameter_statements/parameter_table.h"

#include "ledger/core/parameter_statements/parameter_text.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"

namespace morvel::ledger {

namespace {

// A table name cannot be a bound value, so it goes into the SQL text as a quoted identifier.
QString quoted_table(StatementLayout layout) {
    return QLatin1Char('"') + parameter_table_file(layout) + QLatin1Char('"');
}

} // namespace

bool parameter_table_exists(store::Database& db, StatementLayout layout) {
    return db.tableExists(parameter_table_file(layout));
}

QList<ParameterRow> read_parameter_rows(store::Database& db, StatementLayout layout) {
    QList<ParameterRow> rows;
    // The columns follow the order of ParameterRow's fields, which are filled by position below.
    store::Query q = db.query(QStringLiteral("SELECT Pocitadlo, jaky_vykaz, Radek, Oznaceni, Text, Parametr FROM ") +
                              quoted_table(layout) + QStringLiteral(" ORDER BY rowid"));
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString(),
                     q.value(4).toString(), q.value(5).toString()});
    return rows;
}

void store_parameter(store::Database& db, StatementLayout layout, const ParameterRow& row, const QString& parametr) {
    // Tested before the transaction, so a refused text never reaches the table.
    if (const auto fault = parameter_syntax_fault(row.jaky_vykaz, row.radek, parametr, layout))
        throw ActionError(QStringLiteral("chyba na posici %1").arg(*fault));
    db.transaction([&] {
        // An empty text is stored as NULL.
        const int changed =
            db.exec(QStringLiteral("UPDATE ") + quoted_table(layout) + QStringLiteral(" SET Parametr = ? WHERE Pocitadlo = ?"),
                    {parametr.isEmpty() ? QVariant() : QVariant(parametr), row.pocitadlo});
        // SQLite also counts a matched row whose text stays the same, so 0 means that the row is
        // gone.
        if (changed != 1)
            throw ActionError(QStringLiteral("Řádek %1 výkazu %2 mezitím někdo smazal; parametr nebyl uložen.")
                                  .arg(row.radek)
                                  .arg(row.jaky_vykaz.trimmed()));
    });
}

ParameterLoad load_parameter_lines(const QList<ParameterRow>& rows, StatementLayout layout) {
    ParameterLoad load;
    for (const ParameterRow& row : rows) {
        if (parameter_syntax_fault(row.jaky_vykaz, row.radek, row.parametr, layout)) {
            // Drops the lines read so far: a load with a fault carries no lines.
            load.lines.clear();
            load.fault = QStringLiteral("Výkaz: %1, Řádek: %2, Parametr: %3").arg(row.jaky_vykaz).arg(row.radek).arg(row.parametr);
            return load;
        }
        load.lines.push_back({statement_letter(row.jaky_vykaz), row.radek, parse_parameter_items(row.parametr)});
    }
    return load;
}

QString parameter_load_refusal(StatementLayout layout, const QString& fault) {
    // Both values go in with one arg call, so a "%1" inside the fault's parameter text is not
    // replaced again.
    return QStringLiteral("Soubor \"%1\" vykazuje logickou chybu.\n%2\n\nNelze pokračovat - proveďte kontrolu a opravu.")
        .arg(parameter_table_file(layout), fault);
}

} // namespace morvel::ledger
