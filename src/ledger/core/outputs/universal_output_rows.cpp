#include "ledger/core/outputs/universal_output_rows.h"

#include "ledger/core/books/book_texts.h"
#include "ledger/core/outputs/universal_output_fields.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"

namespace morvel::ledger {

namespace {

// The amount of the row's side, as the sort and the subtotal on "Kč" see it.
const QString kSideAmount = QStringLiteral(
    "(CASE WHEN coalesce(Kcs_Dal, 0) <> 0 THEN Kcs_Dal WHEN coalesce(Kcs_MD, 0) <> 0 THEN Kcs_MD END)");
const QString kDateNumber =
    QStringLiteral("coalesce(DATE_NUMBER(Datum_Zuctovani), 18991230)");

QString field_expression(int code) {
    if (code == CodeAmount) return kSideAmount;
    return QString::fromLatin1(universal_field(code)->column);
}

// The tested column of a limit row: the journal's own `Kcs` for the amount.
QString limit_expression(int code) {
    if (code == CodeDate) return kDateNumber;
    return QStringLiteral("coalesce(%1, 0)").arg(QString::fromLatin1(universal_field(code)->column));
}

bool decimal_limit(int code) {
    return code == CodeAmount || code == CodeNj1 || code == CodeNj2 || code == CodeInvoice;
}

const QString kWholeColumns = QStringLiteral(
    ", Pocitadlo, Mesic_zuctovani, Davka, Doklad, Datum_Zuctovani, Su, Au, St, Vykon, Kalk_jed, Dod_odb, Nj1, Nj2, "
    "Cfa, Text, Puvod, ") + kSideAmount;

} // namespace

UniversalRows::UniversalRows(store::Database& db, int year, const UniversalEntries& e, const UniversalLimits& l,
                             bool whole_rows)
    : whole_rows_(whole_rows) {
    if (!db.tableExists(journal_table_name)) return;
    QString select = QStringLiteral("SELECT Kcs_MD, Kcs_Dal");
    for (const QString& box : e.groups) {
        const int code = universal_code(box);
        select += QStringLiteral(", ") + (code ? field_expression(code) : QStringLiteral("NULL"));
    }
    if (whole_rows) select += kWholeColumns;
    // Every row of the year is read anyway: a scan in the journal's order beats the year's index,
    // which fetches each row apart.
    QString where = QStringLiteral(" FROM Uctovano NOT INDEXED WHERE Rok_zuctovani = ?");
    QVariantList params{year};
    if (l.side == UniversalSide::Debit) where += QStringLiteral(" AND coalesce(Kcs_MD, 0) <> 0");
    if (l.side == UniversalSide::Credit) where += QStringLiteral(" AND coalesce(Kcs_Dal, 0) <> 0");
    if (!l.text.isEmpty()) {
        where += QStringLiteral(" AND instr(UPPER(coalesce(Text, '')), ?) > 0");
        params << l.text;
    }
    for (int code = 1; code <= universal_field_count; ++code) {
        if (code == CodeSu || code == CodeAu) continue;
        const QString v = limit_expression(code);
        const double from = l.from[size_t(code - 1)], to = l.to[size_t(code - 1)];
        if (decimal_limit(code)) {
            // The open range first: it settles nearly every row without the two abs() calls.
            where += QStringLiteral(" AND ((%1 > ? AND %1 < ?) OR abs(%1 - ?) < 0.001 OR abs(%1 - ?) < 0.001)").arg(v);
            params << from << to << from << to;
        } else {
            where += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(v);
            params << qint64(from) << qint64(to);
        }
    }
    where += QStringLiteral(" AND coalesce(Su, 0) * 1000 + coalesce(Au, 0) BETWEEN ? AND ?");
    params << l.account_from << l.account_to;
    QString order = QStringLiteral(" ORDER BY ");
    for (const QString& box : e.sort)
        if (const int code = universal_code(box)) order += field_expression(code) + QStringLiteral(", ");
    order += QStringLiteral("Pocitadlo");
    query_.emplace(db.query(select + where + order, params));
}

bool UniversalRows::next(UniversalRow& r) {
    if (!query_ || !query_->next()) return false;
    store::Query& q = *query_;
    r.md = q.value(0).toDouble();
    r.dal = q.value(1).toDouble();
    for (int i = 0; i < 4; ++i) r.group_values[size_t(i)] = q.value(2 + i);
    if (!whole_rows_) return true;
    int c = 6;
    r.polozka = int(q.int64(c++));
    r.month = int(q.int64(c++));
    r.batch = int(q.int64(c++));
    r.document = int(q.int64(c++));
    r.date = q.value(c++).toDate();
    r.su = int(q.int64(c++));
    r.au = int(q.int64(c++));
    r.st = int(q.int64(c++));
    r.output = int(q.int64(c++));
    r.unit = int(q.int64(c++));
    r.partner = int(q.int64(c++));
    r.nj1 = q.value(c++).toDouble();
    r.nj2 = q.value(c++).toDouble();
    r.invoice = q.value(c++).toDouble();
    r.text = q.value(c++).toString();
    r.origin = q.value(c++).toString();
    r.kcs = q.value(c++);
    return true;
}

QString group_value_text(int code, const QVariant& value) {
    switch (code) {
    case 0: return QString();
    case CodeMonth: return QStringLiteral("%1").arg(value.toInt(), 2, 10, QLatin1Char('0'));
    case CodeDate: {
        const QDate date = value.toDate();
        return date.isValid() ? date.toString(QStringLiteral("d.M.yyyy")) : QString();
    }
    case CodeAmount: return amount_text(value.toDouble());
    case CodeSu:
    case CodeAu: return digits(value.toInt(), 3);
    case CodeNj1:
    case CodeNj2:
    case CodeInvoice: return number_text(value.toDouble());
    default: return QString::number(value.toLongLong());
    }
}

} // namespace morvel::ledger
