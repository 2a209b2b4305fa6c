#include "service/core/journal/document_balance.h"

#include "platform/store/database.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::service {

namespace {

// Documents with rows both inside and outside the block; the sums are of the rows outside.
constexpr const char* cut_documents =
    "SELECT Mesic_zuctovani, Doklad, "
    "TOTAL(CASE WHEN Pocitadlo BETWEEN ? AND ? THEN 0 ELSE Kcs_MD END), "
    "TOTAL(CASE WHEN Pocitadlo BETWEEN ? AND ? THEN 0 ELSE Kcs_Dal END) "
    "FROM Uctovano WHERE COALESCE(Doklad, 0) <> 0 GROUP BY Mesic_zuctovani, Doklad "
    "HAVING SUM(Pocitadlo BETWEEN ? AND ?) > 0 AND SUM(Pocitadlo NOT BETWEEN ? AND ?) > 0 "
    "ORDER BY Mesic_zuctovani, Doklad";

} // namespace

QStringList documents_unbalanced_without_block(store::Database& ledger, int lower, int upper) {
    QStringList lines;
    store::Query q = ledger.query(QString::fromLatin1(cut_documents), {lower, upper, lower, upper, lower, upper, lower, upper});
    while (q.next()) {
        const double debit = q.value(2).toDouble(), credit = q.value(3).toDouble();
        if (std::fabs(debit - credit) < 0.005) continue;
        lines << QStringLiteral("doklad %1 (měsíc %2): MD %3, Dal %4")
                     .arg(q.value(1).toLongLong())
                     .arg(q.value(0).toInt())
                     .arg(format_grouped(debit), format_grouped(credit));
    }
    return lines;
}

QStringList documents_split_by_month_change(store::Database& ledger, int lower, int upper, int month) {
    QStringList lines;
    store::Query q = ledger.query(QString::fromLatin1(cut_documents), {lower, upper, lower, upper, lower, upper, lower, upper});
    while (q.next()) {
        if (q.value(0).toInt() == month) continue;  // the moved rows stay beside the others
        lines << QStringLiteral("doklad %1: část v měsíci %2, část by přešla do měsíce %3")
                     .arg(q.value(1).toLongLong())
                     .arg(q.value(0).toInt())
                     .arg(month);
    }
    return lines;
}

QString broken_documents_question(const QStringList& lines) {
    const int shown = 20;
    QString text = QStringLiteral("Změna rozdělí tyto doklady:\n\n") + lines.mid(0, shown).join(QLatin1Char('\n'));
    if (lines.size() > shown) text += QStringLiteral("\n… a dalších %1").arg(lines.size() - shown);
    return text + QStringLiteral("\n\nOpravdu pokračovat?");
}

} // namespace morvel::service
