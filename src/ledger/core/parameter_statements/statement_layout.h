#pragma once
#include <QChar>
#include <QString>
#include <optional>

namespace morvel::ledger {

// The three forms of the older statements compiled from the parameter tables of the ledger
// folder; the number is the one the statements' own texts and row codes use.
enum class StatementLayout { Short = 1, Full = 2, Contributory = 3 };

inline int layout_digit(StatementLayout layout) { return int(layout); }
inline bool is_business_layout(StatementLayout layout) { return layout != StatementLayout::Contributory; }

QString parameter_table_file(StatementLayout layout);  // "ROVY_H_Z.Db", "ROVY_H_P.Db", "ROVY_PRI.Db"
QString layout_caption(StatementLayout layout);        // "(hospodářská organizace plný rozsah)" …

// The statement of a row by the first letter of its `jaky_vykaz`: 'R' balance sheet, 'V' income
// statement, 'P' annex.
QChar statement_letter(const QString& jaky_vykaz);

// "R2013": statement letter, layout digit and the row zero-padded to three digits.
QString row_code(QChar statement, int layout_digit, int row);
// A row whose value the statement computes from other rows: its parameter is not corrected and
// the result window does not let its values be changed. Annex rows never are.
bool is_sum_row(QChar statement, StatementLayout layout, int row);

} // namespace morvel::ledger
