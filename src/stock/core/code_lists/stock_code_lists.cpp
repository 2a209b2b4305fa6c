#include "stock/core/code_lists/stock_code_lists.h"

#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/text_format.h"
#include "stock/core/tables/stock_tables.h"

namespace morvel::stock {

namespace {

void save_row(store::Database& db, const QString& table, qint64& id, const QVariantHash& values) {
    if (id == 0) {
        id = db.insert(table, values);
        return;
    }
    QStringList sets;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << it.key() + QStringLiteral(" = ?");
        params << it.value();
    }
    params << id;
    db.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE Pocitadlo = ?"),
            params);
}

} // namespace

QString group_range_message() { return QStringLiteral("Číslo materiálové skupiny musí být 0 až 99."); }
QString movement_type_range_message() { return QStringLiteral("Číslo druhu pohybu musí být 0 až 99."); }

QString group_fault(const MaterialGroup& g) {
    if (is_blank(g.name)) return QStringLiteral("Název materiálové skupiny musí být vyplněn.");
    if (!within_codes(g.number)) return group_range_message();
    return {};
}

QString movement_type_fault(const MovementType& t) {
    if (is_blank(t.name)) return QStringLiteral("Název Druhu pohybu musí být vyplněn.");
    if (!within_codes(t.code)) return movement_type_range_message();
    return {};
}

void save_group(store::Database& db, MaterialGroup& g) {
    if (const QString fault = group_fault(g); !fault.isEmpty()) throw ActionError(fault);
    save_row(db, groups_table, g.id,
             {{QStringLiteral("Skupina"), g.number},
              {QStringLiteral("Nazev"), g.name},
              {QStringLiteral("proc_dph"), g.vatPercent},
              {QStringLiteral("proc_skl_A"), g.markupA},
              {QStringLiteral("proc_skl_B"), g.markupB},
              {QStringLiteral("proc_skl_C"), g.markupC}});
}

void save_movement_type(store::Database& db, MovementType& t) {
    if (const QString fault = movement_type_fault(t); !fault.isEmpty()) throw ActionError(fault);
    save_row(db, movement_types_table, t.id, {{QStringLiteral("pohyb"), t.code}, {QStringLiteral("Nazev"), t.name}});
}

std::optional<MaterialGroup> find_group(store::Database& db, int number) {
    store::Query q = db.query(
        QStringLiteral("SELECT Pocitadlo, Skupina, Nazev, proc_dph, proc_skl_A, proc_skl_B, proc_skl_C FROM Skupiny "
                       "WHERE Skupina = ? ORDER BY Pocitadlo LIMIT 1"),
        {number});
    if (!q.next()) return std::nullopt;
    return MaterialGroup{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toDouble(),
                         q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble()};
}

std::optional<MovementType> find_movement_type(store::Database& db, int code) {
    store::Query q = db.query(
        QStringLiteral("SELECT Pocitadlo, pohyb, Nazev FROM druh_poh WHERE pohyb = ? ORDER BY Pocitadlo LIMIT 1"), {code});
    if (!q.next()) return std::nullopt;
    return MovementType{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString()};
}

} // namespace morvel::stock
