#include "payroll/core/gross/blocked_values.h"

#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/action_error.h"

namespace morvel::payroll {

namespace {

const char* const figure_stems[blocked_figure_count] = {"socialni_zaklad", "socialni",   "zdravotni_zaklad",
                                                        "zdravotni",       "dan_zaklad", "dan"};

QStringList value_fields() {
    QStringList fields;
    for (int i = 0; i < blocked_figure_count; ++i) {
        fields << blocked_absolute_field(static_cast<BlockedFigure>(i));
        fields << blocked_difference_field(static_cast<BlockedFigure>(i));
    }
    return fields;
}

BlockedValues row_of(const store::Query& q) {
    BlockedValues v;
    v.id = q.value(0).toLongLong();
    v.employee = q.value(1).toInt();
    for (int i = 0; i < blocked_figure_count; ++i)
        v.pairs[i] = BlockedPair{q.value(2 + 2 * i).toInt(), q.value(3 + 2 * i).toInt()};
    return v;
}

QString select_rows(int month) {
    return QStringLiteral("SELECT Pocitadlo, Cislo_pracovnika, %1 FROM %2")
        .arg(value_fields().join(QLatin1Char(',')), blocked_table_name(month));
}

} // namespace

QString blocked_table_name(int month) {
    return month_table_name(QStringLiteral("Blok"), month);
}

QString blocked_absolute_field(BlockedFigure f) {
    return QLatin1String(figure_stems[static_cast<int>(f)]) + QStringLiteral("_abs");
}
QString blocked_difference_field(BlockedFigure f) {
    return QLatin1String(figure_stems[static_cast<int>(f)]) + QStringLiteral("_dif");
}

bool ensure_blocked_table(store::Database& payroll, int month) {
    return create_table_if_missing(payroll, month_table_layout(QStringLiteral("Blok"), month));
}

std::optional<BlockedValues> blocked_values_of(store::Database& payroll, int month, int employee) {
    if (!payroll.tableExists(blocked_table_name(month))) return std::nullopt;
    store::Query q = payroll.query(
        select_rows(month) + QStringLiteral(" WHERE Cislo_pracovnika = ? ORDER BY Pocitadlo LIMIT 1"),
        {employee});
    if (!q.next()) return std::nullopt;
    return row_of(q);
}

QList<BlockedValues> read_blocked_rows(store::Database& payroll, int month) {
    QList<BlockedValues> rows;
    if (!payroll.tableExists(blocked_table_name(month))) return rows;
    store::Query q =
        payroll.query(select_rows(month) + QStringLiteral(" ORDER BY Cislo_pracovnika, Pocitadlo"));
    while (q.next())
        rows << row_of(q);
    return rows;
}

void save_blocked_values(store::Database& payroll, int month, BlockedValues& values) {
    QVariantList params{values.employee};
    for (const BlockedPair& p : values.pairs)
        params << p.absolute << p.difference;
    const QStringList fields = QStringList{QStringLiteral("Cislo_pracovnika")} + value_fields();
    payroll.transaction(
        [&] {
            if (values.id == 0) {
                payroll.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(blocked_table_name(month), fields.join(QLatin1Char(',')),
                                      QStringList(fields.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                             params);
                values.id = payroll.lastInsertId();
                return;
            }
            params << values.id;
            if (payroll.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE Pocitadlo = ?")
                                 .arg(blocked_table_name(month), fields.join(QStringLiteral(" = ?, "))),
                             params) == 0)
                throw ActionError(QStringLiteral("Záznam byl pravděpodobně již smazán."));
        },
        {blocked_table_name(month)});
}

void delete_blocked_values(store::Database& payroll, int month, qint64 id) {
    payroll.transaction(
        [&] {
            payroll.exec(QStringLiteral("DELETE FROM %1 WHERE Pocitadlo = ?").arg(blocked_table_name(month)),
                         {id});
        },
        {blocked_table_name(month)});
}

QString blocked_value_text(int value) {
    return value == 0 ? QStringLiteral("...") : QString::number(value);
}

} // namespace morvel::payroll
