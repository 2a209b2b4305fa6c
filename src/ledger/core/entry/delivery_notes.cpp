/*
 * Reads delivery notes from the stock movements, as single items, as a total or as a list by note,
 * and puts a value into the posting grid. The database functions open the stock folder themselves
 * and only select.
 */
#include "ledger/core/entry/delivery_notes.h"

#include "ledger/core/entry/entry_text_rules.h"
#include "platform/grouped_number.h"
#include "platform/store/database.h"
#include "platform/store/table_model.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

namespace {

// Note numbers are compared as floating-point values within a tolerance: 1200 matches above
// 1199.95 and below 1200.05. The note is bound twice, once for each placeholder.
const QString in_note = QStringLiteral("dod_list > 0.5 AND dod_list - ? < 0.05 AND dod_list - ? > -0.05");
constexpr int delivery_lines = 20;

} // namespace

QList<store::Record> delivery_note_items(const QString& stock_folder, double note) {
    store::Database db(stock_folder);
    return db.query(QStringLiteral("SELECT * FROM Pohyby WHERE %1 ORDER BY dod_list").arg(in_note), {note, note}).all();
}

double delivery_note_total(const QString& stock_folder, double note) {
    store::Database db(stock_folder);
    // A sum over no rows is NULL, which turns into 0.
    return db.scalar(QStringLiteral("SELECT SUM(Celkem_Kc) FROM Pohyby WHERE %1").arg(in_note), {note, note})
        .toDouble();
}

QString delivery_item_text(const QString& column, const QVariant& value) {
    // Only floating-point values get the column-specific formats below; the column name is
    // compared without regard to case.
    if (value.typeId() != QMetaType::Double) return store::TableModel::defaultText(value);
    const QString c = column.toLower();
    if (c == QLatin1String("mnozstvi") || c == QLatin1String("stav_mno"))
        return grouped_number(fixed_decimal_text(value.toDouble(), 3));
    if (c == QLatin1String("dod_list") || c == QLatin1String("cis_fa"))
        return fixed_decimal_text(value.toDouble(), 0);
    return format_grouped(value.toDouble());
}

QList<DeliveryNote> delivery_notes(const QString& stock_folder) {
    store::Database db(stock_folder);
    store::Query q = db.query(QStringLiteral("SELECT dod_list, COUNT(dod_list), SUM(Celkem_Kc) FROM Pohyby "
                                             "WHERE dod_list > 0.1 GROUP BY dod_list ORDER BY dod_list"));
    QList<DeliveryNote> notes;
    while (q.next())
        notes << DeliveryNote{q.value(0).toDouble(), q.value(1).toInt(), q.value(2).toDouble()};
    return notes;
}

int put_delivery_value(PostingGrid& grid, double value, int account) {
    for (int line = 1; line <= delivery_lines; ++line) {
        // A line holding only other cells, such as a text, still counts as free, and those cells
        // are kept.
        if (is_not_blank(grid.at(line, col_amount)) || is_not_blank(grid.at(line, col_md_su)) ||
            is_not_blank(grid.at(line, col_dal_su)))
            continue;
        grid.at(line, col_amount) = number_cell_text(value);
        grid.at(line, col_md_su) = QString::number(account);
        return line;
    }
    return 0;
}

} // namespace morvel::ledger
