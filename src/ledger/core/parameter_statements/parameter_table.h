#pragma once
#include "ledger/core/parameter_statements/parameter_items.h"
#include "ledger/core/parameter_statements/statement_layout.h"

#include <QList>
#include <QString>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// One row of a parameter table (ROVY_H_Z, ROVY_H_P, ROVY_PRI of the ledger folder).
struct ParameterRow {
    qint64 pocitadlo = 0;
    QString jaky_vykaz;  // "ROZVAHA", "VÝSLEDOVKA", "PŘÍLOHA"
    int radek = 0;
    QString oznaceni;
    QString text;
    QString parametr;
};

bool parameter_table_exists(store::Database& db, StatementLayout layout);
// The rows in the order they were written, which is the order of the forms.
QList<ParameterRow> read_parameter_rows(store::Database& db, StatementLayout layout);
// Changes the parameter text of the one row `pocitadlo` and nothing else; refuses a text that
// fails the syntax test.
void store_parameter(store::Database& db, StatementLayout layout, const ParameterRow& row, const QString& parametr);

// A row as the statements read it: its statement letter, number and items.
struct ParameterLine {
    QChar statement;
    int row = 0;
    std::vector<ParameterItem> items;
};

// The lines of every row, or the description of the first row that fails the syntax test
// ("Výkaz: ROZVAHA, Řádek: 5, Parametr: 5x1").
struct ParameterLoad {
    std::vector<ParameterLine> lines;
    QString fault;
};
ParameterLoad load_parameter_lines(const QList<ParameterRow>& rows, StatementLayout layout);
// What "sestavit výkaz" tells when the load found a fault.
QString parameter_load_refusal(StatementLayout layout, const QString& fault);

} // namespace morvel::ledger
