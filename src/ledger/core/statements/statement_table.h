#pragma once
#include "platform/store/field_def.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The row definitions of the business balance sheet ("A" assets, "P" liabilities) and of the
// profit-and-loss statement ("Z"), kept per firm in the ledger folder.
inline const QString statement_table_name = QStringLiteral("VykazyH");

store::TableDef statement_table_def();

struct StatementRow {
    int key = 0;      // Pocitadlo
    QString section;  // A, P or Z
    QString label;    // Oznaceni: A., B.I., B.I.1.
    QString name;
    int line = 0;     // Radek, the printed row number
    QString accounts; // type U: account list; type R: row list
    QString corrections;
    double kor = 0;     // rounding correction of the period, in thousands
    double kor_min = 0; // the same for the previous period
    QString type;       // U accounts, S sum of the level below, R listed rows
    bool shortened = false;
};

// Which rows the definition window lists.
enum class StatementKind { BalanceSheet, ProfitAndLoss };

// The rows of one statement ordered by row number; `corrected_only` keeps the rows with a
// rounding correction.
QList<StatementRow> read_statement_rows(store::Database& db, StatementKind kind, bool corrected_only);
// Every row of the table in key order.
QList<StatementRow> read_all_statement_rows(store::Database& db);

// Writes the editable fields of the row with `key`.
void save_statement_row(store::Database& db, const StatementRow& row);

// 0 for a blank label, 1 for one shorter than three characters, else 1 + the dots inside it.
int statement_level(const QString& label);

// "Účet 311 se vyskytuje na více řádcích." once for each repeat of an account-list item over the
// rows; items compare as text, so 311 and 311* differ.
QStringList repeated_account_items(const QList<StatementRow>& rows);

} // namespace morvel::ledger
