/*
 * Delivers the journal rows of one year one at a time, either from a query or from ready sums. The
 * constructor settles the source: a summary first asks universal_summary_groups for sums and falls
 * back to the sorted row query when it gets none, while whole rows go to the query directly.
 * next() then serves whichever source was filled, and ends at once when the journal table does not
 * exist.
 */
#include "ledger/core/outputs/universal_output_rows.h"

#include "ledger/core/books/book_texts.h"
#include "ledger/core/outputs/universal_output_fields.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"

namespace morvel::ledger {

namespace {

// next() reads these columns by position from 6 on, so the order here and the order of its reads
// must change together.
QString whole_columns() {
    return QStringLiteral(", Pocitadlo, Mesic_zuctovani, Davka, Doklad, Datum_Zuctovani, Su, Au, St, Vykon, Kalk_jed, "
                          "Dod_odb, Nj1, Nj2, Cfa, Text, Puvod, ") +
           universal_field_expression(CodeAmount);
}

} // namespace

UniversalRows::UniversalRows(store::Database& db, int year, const UniversalEntries& e, const UniversalLimits& l,
                             bool whole_rows)
    : whole_rows_(whole_rows) {
    if (!db.tableExists(journal_table_name)) return;
    const UniversalSelection selection = universal_selection(year, l);
    if (!whole_rows && (groups_ = universal_summary_groups(db, selection, e))) return;
    QString select = QStringLiteral("SELECT Kcs_MD, Kcs_Dal");
    for (const QString& box : e.groups) {
        const int code = universal_code(box);
        // A box that names no field still takes a NULL column; that keeps the group values at
        // columns 2-5 and the whole-row columns from 6.
        select += QStringLiteral(", ") + (code ? universal_field_expression(code) : QStringLiteral("NULL"));
    }
    if (whole_rows) select += whole_columns();
    QString order = QStringLiteral(" ORDER BY ");
    for (const QString& box : e.sort)
        if (const int code = universal_code(box)) order += universal_field_expression(code) + QStringLiteral(", ");
    // Settles the order of rows with equal sort values, and keeps the clause valid when all sort
    // boxes are blank.
    order += QStringLiteral("Pocitadlo");
    query_.emplace(db.query(select + selection.from_where + order, selection.params));
}

bool UniversalRows::next(UniversalRow& r) {
    if (groups_) {
        if (next_group_ == groups_->size()) return false;
        UniversalGroup& g = (*groups_)[next_group_++];
        // Moved out, so a group can be delivered only once.
        r.group_values = std::move(g.group_values);
        r.amounts = g.amounts;
        return true;
    }
    if (!query_ || !query_->next()) return false;
    store::Query& q = *query_;
    r.md = q.value(0).toDouble();
    r.dal = q.value(1).toDouble();
    // The caller may pass the same row again, so the previous sums must go first.
    r.amounts.clear();
    r.amounts.add(r.md, r.dal);
    for (int i = 0; i < 4; ++i) r.group_values[size_t(i)] = q.value(2 + i);
    // The fields below keep whatever the caller's row held.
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
    // Month 3 gives "03".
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
