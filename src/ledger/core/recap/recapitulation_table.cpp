#include "ledger/core/recap/recapitulation_table.h"

#include "ledger/core/ledger_session.h"
#include "shared/core/amounts.h"
#include "shared/core/file_times.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

namespace {

QString count_text(int n) {
    return n == 0 ? QString() : QString::number(n);
}
QString sum_text(double x) {
    return x == 0 ? QString() : format_grouped(x) + QStringLiteral(" Kč");
}

} // namespace

const QStringList& recapitulation_headings() {
    static const QStringList headings{QStringLiteral("Dávek"),
                                      QStringLiteral("Položek"),
                                      QStringLiteral("Bez oprav"),
                                      QStringLiteral("Kontrolní číslo MD"),
                                      QStringLiteral("Kontrolní číslo DAL"),
                                      QStringLiteral("Poslední datum")};
    return headings;
}

const QStringList& recapitulation_row_names() {
    static const QStringList names{
        QStringLiteral("Stav k 1.1."), QStringLiteral("Leden "),    QStringLiteral("Únor "),
        QStringLiteral("Březen "),     QStringLiteral("Duben "),    QStringLiteral("Květen "),
        QStringLiteral("Červen "),     QStringLiteral("Červenec "), QStringLiteral("Srpen "),
        QStringLiteral("Září "),       QStringLiteral("Říjen "),    QStringLiteral("Listopad "),
        QStringLiteral("Prosinec ")};
    return names;
}

QStringList recapitulation_cells(const MonthFigures& f) {
    return {count_text(f.highestBatch), count_text(f.rows), count_text(f.rowsWithAccount),
            sum_text(f.debit),          sum_text(f.credit), f.lastEntry};
}

bool is_unbalanced(const MonthFigures& f) {
    return compare_amounts(f.debit, f.credit) != 0;
}

QString file_time_text(const FileDateParts& p) {
    return QStringLiteral("%1.%2.%3 %4:%5")
        .arg(p.day)
        .arg(p.month)
        .arg(p.year)
        .arg(p.hour)
        .arg(zero_pad(p.minute, 2));
}

} // namespace morvel::ledger
