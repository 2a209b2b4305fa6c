#pragma once
#include "service/core/tables/table_layout.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace morvel::service {

inline constexpr int statement_mark_width = 12;
inline constexpr int statement_text_width = 50;
inline constexpr int statement_accounts_width = 50;

// Statement names held in `jaky_vykaz`.
QString balance_sheet_name();   // "ROZVAHA"
QString profit_and_loss_name(); // "VÝSLEDOVKA"
QString notes_name();           // "PŘÍLOHA"

// One row of rovy_h_p.db or rovy_pri.db (Pocitadlo is its position from 1).
struct StatementLine {
    QString jaky_vykaz;
    int Radek = 0;
    QString Oznaceni; // always 12 characters
    QString Text;     // always 50 characters
    QString Parametr; // empty on sum lines and lines without accounts

    // Values of the columns after Pocitadlo in the order of `statement_layout`; an empty Parametr is null.
    QVariantList values() const;
};

// The row that loading a line appends: mark filled to 12, text cut and filled to 50, accounts cut to 50.
StatementLine nahraj_vetu(const QString& statement, int line, const QString& mark, const QString& text,
                          const QString& accounts);

// The text with its sum formula right-aligned to column 50; a text too long for that keeps one blank
// before the formula and is cut at 50.
QString text_with_formula(const QString& text, const QString& formula);

// Business organisation: ROZVAHA lines 1-119, then VÝSLEDOVKA lines 1-61.
std::vector<StatementLine> business_statement_lines();
// Contributory organisation: ROZVAHA lines 1-202, VÝSLEDOVKA lines 1-62, PŘÍLOHA lines 1-54.
std::vector<StatementLine> contributory_statement_lines();

QString business_statement_file_name();     // "rovy_h_p.db"
QString contributory_statement_file_name(); // "rovy_pri.db"
TableLayout statement_layout(const QString& fileName);

QString statement_exists_question(const QString& fileName);
QString statement_created_message();

} // namespace morvel::service
