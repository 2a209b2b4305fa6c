#include "stock/core/check/stock_state_check.h"

#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "stock/core/tables/stock_tables.h"
#include "stock/core/valuation/moving_average.h"

#include <optional>

namespace morvel::stock {

namespace {

const QString chain_order = QStringLiteral("datum, pohyb, Pocitadlo");

ItemMovement movement_of(const store::Query& q) {
    ItemMovement m;
    m.id = q.value(0).toLongLong();
    m.date = q.record().date(QStringLiteral("datum"));
    m.code = q.value(2).toInt();
    m.quantity = q.value(3).toDouble();
    m.price = q.value(4).toDouble();
    m.value = q.value(5).toDouble();
    m.stateQuantity = q.value(6).toDouble();
    m.stateValue = q.value(7).toDouble();
    m.deliveryNote = q.value(8).toDouble();
    m.customer = q.value(9).toInt();
    m.document = q.value(10).toInt();
    m.invoice = q.value(11).toDouble();
    m.ledgerItem = q.value(12).toInt();
    return m;
}

const QString movement_columns =
    QStringLiteral("Pocitadlo, datum, pohyb, mnozstvi, cena, celkem_Kc, stav_mno, stav_Kc, dod_list, odberatel, "
                   "doklad, cis_fa, polozka_ucetnictvi");

} // namespace

QString chain_state_text(ChainState state) {
    switch (state) {
    case ChainState::Sound: return QStringLiteral("...");
    case ChainState::Broken: return QStringLiteral("chyba");
    case ChainState::Repaired: return QStringLiteral("OPRAVEN");
    case ChainState::Corrected: return QStringLiteral("KOREKCE");
    }
    return {};
}

QList<CheckedItem> check_stock_states(store::Database& db, bool all, const ledger::RunProgress& progress) {
    QList<CheckedItem> out;
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Pohyby")).toLongLong();
    store::Query q = db.query(QStringLiteral("SELECT Nomenklatura, mat_sk, sklad, mnozstvi, celkem_Kc, stav_mno, "
                                             "stav_Kc FROM Pohyby ORDER BY Nomenklatura, mat_sk, sklad, ") +
                              chain_order);
    std::optional<CheckedItem> item;
    double quantity = 0, value = 0;
    const auto close_item = [&] {
        if (item && (all || item->state == ChainState::Broken)) out << *item;
    };
    qint64 done = 0;
    while (q.next()) {
        if (!ledger::go_on(progress, done++, total)) return {};
        const StockItemKey key{q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt()};
        const double state_quantity = q.value(5).toDouble(), state_value = q.value(6).toDouble();
        if (!item || !(item->key == key)) {
            close_item();
            item = CheckedItem{key, ChainState::Sound};
            quantity = state_quantity;
            value = state_value;
            continue;
        }
        if (item->state == ChainState::Broken) continue;
        quantity = written(quantity + q.value(3).toDouble(), 4);
        value = written(value + q.value(4).toDouble(), 2);
        if (quantity != written(state_quantity, 4) || value != written(state_value, 2)) item->state = ChainState::Broken;
    }
    close_item();
    return out;
}

QList<ItemMovement> item_movements(store::Database& db, const StockItemKey& key) {
    QList<ItemMovement> out;
    store::Query q = db.query(QStringLiteral("SELECT %1 FROM Pohyby WHERE Nomenklatura = ? AND mat_sk = ? AND "
                                             "sklad = ? ORDER BY %2")
                                  .arg(movement_columns, chain_order),
                              {key.nomenclature, key.group, key.store});
    while (q.next()) out << movement_of(q);
    return out;
}

report::DataSources stock_check_print_sources(const QList<CheckedItem>& items, const StockItemKey& shown,
                                              const QList<ItemMovement>& movements) {
    auto moves = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("nomenklatura"), QStringLiteral("mat_sk"), QStringLiteral("sklad"), QStringLiteral("datum"),
        QStringLiteral("pohyb"), QStringLiteral("mnozstvi"), QStringLiteral("cena"), QStringLiteral("celkem_Kc"),
        QStringLiteral("stav_mno"), QStringLiteral("stav_Kc"), QStringLiteral("dod_list"), QStringLiteral("odberatel"),
        QStringLiteral("doklad"), QStringLiteral("cis_fa"), QStringLiteral("polozka_ucetnictvi")});
    for (const ItemMovement& m : movements)
        moves->add_row({shown.nomenclature, shown.group, shown.store, m.date.date(), m.code, m.quantity, m.price,
                        m.value, m.stateQuantity, m.stateValue, m.deliveryNote, m.customer, m.document, m.invoice,
                        m.ledgerItem});
    auto list = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("Nomenklatura"), QStringLiteral("Mat_sk"), QStringLiteral("Sklad"), QStringLiteral("Stav")});
    for (const CheckedItem& i : items)
        list->add_row({i.key.nomenclature, i.key.group, i.key.store, chain_state_text(i.state)});
    report::DataSources sources;
    sources.add(QStringLiteral("Pohyby"), moves).add(QStringLiteral("Ceník"), list);
    return sources;
}

OpeningState opening_state(const QList<ItemMovement>& movements) {
    if (movements.isEmpty()) return {};
    const ItemMovement& first = movements.first();
    return {written(first.stateQuantity - first.quantity, 4), written(first.stateValue - first.value, 2)};
}

void rebuild_item_states(store::Database& db, const StockItemKey& key, const OpeningState& opening) {
    db.transaction(
        [&] {
            double quantity = opening.quantity, value = opening.value;
            for (const ItemMovement& m : item_movements(db, key)) {
                quantity = written(quantity + m.quantity, 4);
                value = written(value + m.value, 2);
                correct_movement_state(db, m.id, quantity, value);
            }
        },
        {movements_table});
}

void correct_movement_state(store::Database& db, qint64 movement_id, double quantity, double value) {
    db.exec(QStringLiteral("UPDATE Pohyby SET stav_mno = ?, stav_Kc = ? WHERE Pocitadlo = ?"),
            {quantity, value, movement_id});
}

} // namespace morvel::stock
