/*
 * Turns a layout into its table file name and caption, and decides which rows are computed from
 * others. That decision rests on text codes: row_code joins statement letter, layout digit and
 * padded row, and is_sum_row looks the result up in one set covering all three layouts. The same
 * row number can thus be a sum row in one layout and a plain row in another.
 */
#include "ledger/core/parameter_statements/statement_layout.h"

#include "shared/core/text_format.h"

#include <QSet>

namespace morvel::ledger {

QString parameter_table_file(StatementLayout layout) {
    switch (layout) {
    case StatementLayout::Short: return QStringLiteral("ROVY_H_Z.Db");
    case StatementLayout::Full: return QStringLiteral("ROVY_H_P.Db");
    case StatementLayout::Contributory: break;
    }
    return QStringLiteral("ROVY_PRI.Db");
}

QString layout_caption(StatementLayout layout) {
    switch (layout) {
    case StatementLayout::Short: return QStringLiteral("(hospodářská organizace zkrácený rozsah)");
    case StatementLayout::Full: return QStringLiteral("(hospodářská organizace plný rozsah)");
    case StatementLayout::Contributory: break;
    }
    return QStringLiteral("(příspěvková organizace)");
}

// An empty text gives a null QChar, which equals none of 'R', 'V' and 'P', so callers can compare
// without checking first.
QChar statement_letter(const QString& jaky_vykaz) {
    return jaky_vykaz.isEmpty() ? QChar() : jaky_vykaz.at(0);
}

QString row_code(QChar statement, int layout_digit, int row) {
    return QString(statement) + QString::number(layout_digit) + zero_pad(row, 3);
}

namespace {

QSet<QString> sum_row_codes() {
    struct Rows {
        const char* prefix;
        std::initializer_list<int> rows;
    };
    const Rows lists[] = {
        {"R1", {1, 3, 5, 15, 23, 24, 31, 37, 45, 50, 51, 55, 56, 59, 64, 68, 71, 72, 73, 77, 84, 93, 97, 98}},
        {"R2", {1, 3, 4, 13, 23, 31, 32, 39, 47, 57, 62, 66, 67, 68, 72, 77, 80, 83, 84, 85, 90, 101, 113, 117}},
        {"R3", {1,   9,   15,  26,  33,  41,  42,  51,  58,  66,  69,  74,  75,  79,  83,  88,  89,  96,  103, 109, 118,
                119, 124, 125, 126, 131, 138, 141, 151, 158, 159, 166, 172, 175, 178, 184, 187, 189, 195, 196, 201, 202}},
        {"V1", {3, 4, 8, 11, 23, 32, 33, 36, 39, 42, 44, 45}},
        {"V2", {3, 4, 8, 11, 12, 19, 22, 30, 33, 48, 52, 55, 58, 60, 62, 63}},
        {"V3", {31, 58, 59, 62}},
    };
    QSet<QString> codes;
    for (const Rows& list : lists)
        for (const int row : list.rows) codes.insert(QString::fromLatin1(list.prefix) + zero_pad(row, 3));
    return codes;
}

} // namespace

bool is_sum_row(QChar statement, StatementLayout layout, int row) {
    // Built on the first call and kept for the later ones. Row 8 of the full income statement
    // becomes "V2008" and is found; row 8 of the contributory one becomes "V3008" and is not.
    static const QSet<QString> codes = sum_row_codes();
    return codes.contains(row_code(statement, layout_digit(layout), row));
}

} // namespace morvel::ledger
