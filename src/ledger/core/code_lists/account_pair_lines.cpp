/*
 * Reads the lines of an account-pair template as ready cell texts and copies them into the entry
 * grid. The two steps share a fixed order of ten cells, so the copy needs no knowledge of the
 * table's columns.
 */
#include "ledger/core/code_lists/account_pair_lines.h"

#include "ledger/core/entry/entry_document.h"
#include "platform/store/table_cursor.h"

#include <QLocale>
#include <cmath>

namespace morvel::ledger {

namespace {

QString number_cell(int value) {
    return value <= 0 ? QString() : QString::number(value);
}

// A number text with the decimal comma, as the entry grid holds amounts.
QString amount_cell(double value) {
    // The absolute value is tested, so a negative amount is kept: -5.5 gives "-5,5", while 0.001
    // gives an empty cell.
    if (std::abs(value) <= 0.001) return {};
    return QLocale::c()
        .toString(value, 'f', QLocale::FloatingPointShortest)
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

std::vector<AccountPairLine> account_pair_lines(store::Database& db, int number) {
    std::vector<AccountPairLine> lines;
    if (!db.tableExists(QStringLiteral("Souvztaz"))) return lines;
    store::TableCursor cursor(db, QStringLiteral("Souvztaz"));
    cursor.setIndex(QStringLiteral("By_tr1"));
    // Equal bounds limit the cursor to the rows of one template.
    cursor.setRange({number}, {number});
    // The order fixes the cell: entry 0 goes to index 1, entry 7 to index 8.
    static const char* const sides[] = {"Su_MD", "Au_MD", "St_MD", "Vykon_MD",
                                        "Su_D",  "Au_D",  "St_D",  "Vykon_D"};
    for (bool more = cursor.first(); more && lines.size() < account_pair_max_lines; more = cursor.next()) {
        const store::Record row = cursor.record();
        AccountPairLine line;
        line[0] = amount_cell(row.number(QStringLiteral("Kcs")));
        for (int i = 0; i < 8; ++i)
            line[i + 1] = number_cell(row.integer(QLatin1String(sides[i])));
        line[9] = row.text(QStringLiteral("Text"));
        lines.push_back(line);
    }
    return lines;
}

// Grid lines count from 1, the vector from 0. Lines beyond the grid are dropped, and an empty cell
// of the template also replaces what the grid held.
void fill_posting_grid(PostingGrid& grid, const std::vector<AccountPairLine>& lines) {
    for (size_t i = 0; i < lines.size() && i < size_t(entry_lines); ++i)
        for (int c = 0; c < 10; ++c)
            grid.at(int(i) + 1, col_amount + c) = lines[i][c];
}

} // namespace morvel::ledger
