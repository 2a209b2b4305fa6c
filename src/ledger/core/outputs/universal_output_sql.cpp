#include "ledger/core/outputs/universal_output_sql.h"

#include "ledger/core/outputs/universal_output_fields.h"

namespace morvel::ledger {

namespace {

// The amount of the row's side, as the sort and the subtotal on "Kč" see it.
const QString kSideAmount = QStringLiteral(
    "(CASE WHEN coalesce(Kcs_Dal, 0) <> 0 THEN Kcs_Dal WHEN coalesce(Kcs_MD, 0) <> 0 THEN Kcs_MD END)");
const QString kDateNumber = QStringLiteral("coalesce(DATE_NUMBER(Datum_Zuctovani), 18991230)");

// The tested column of a limit row: the journal's own `Kcs` for the amount.
QString limit_expression(int code) {
    if (code == CodeDate) return kDateNumber;
    return QStringLiteral("coalesce(%1, 0)").arg(QString::fromLatin1(universal_field(code)->column));
}

bool decimal_limit(int code) {
    return code == CodeAmount || code == CodeNj1 || code == CodeNj2 || code == CodeInvoice;
}

} // namespace

QString universal_field_expression(int code) {
    if (code == CodeAmount) return kSideAmount;
    return QString::fromLatin1(universal_field(code)->column);
}

UniversalSelection universal_selection(int year, const UniversalLimits& l) {
    // Every row of the year is read anyway: a scan in the journal's order beats the year's index,
    // which fetches each row apart.
    UniversalSelection s{QStringLiteral(" FROM Uctovano NOT INDEXED WHERE Rok_zuctovani = ?"), {year}};
    if (l.side == UniversalSide::Debit) s.from_where += QStringLiteral(" AND coalesce(Kcs_MD, 0) <> 0");
    if (l.side == UniversalSide::Credit) s.from_where += QStringLiteral(" AND coalesce(Kcs_Dal, 0) <> 0");
    if (!l.text.isEmpty()) {
        s.from_where += QStringLiteral(" AND instr(UPPER(coalesce(Text, '')), ?) > 0");
        s.params << l.text;
    }
    for (int code = 1; code <= universal_field_count; ++code) {
        if (code == CodeSu || code == CodeAu) continue;
        const QString v = limit_expression(code);
        const double from = l.from[size_t(code - 1)], to = l.to[size_t(code - 1)];
        if (decimal_limit(code)) {
            // The open range first: it settles nearly every row without the two abs() calls.
            s.from_where +=
                QStringLiteral(" AND ((%1 > ? AND %1 < ?) OR abs(%1 - ?) < 0.001 OR abs(%1 - ?) < 0.001)").arg(v);
            s.params << from << to << from << to;
        } else {
            s.from_where += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(v);
            s.params << qint64(from) << qint64(to);
        }
    }
    s.from_where += QStringLiteral(" AND coalesce(Su, 0) * 1000 + coalesce(Au, 0) BETWEEN ? AND ?");
    s.params << l.account_from << l.account_to;
    return s;
}

} // namespace morvel::ledger
