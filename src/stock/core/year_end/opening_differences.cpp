#include "stock/core/year_end/opening_differences.h"

#include "platform/store/database.h"
#include "stock/core/cards/shown_numbers.h"
#include "stock/core/tables/stock_tables.h"

#include <QHash>
#include <cmath>

namespace morvel::stock {

namespace {

struct Held {
    OpeningDifference card;
    bool inYear = false, inNext = false;
};

QString key_of(int store, int group, const QString& nomenclature) {
    return QStringLiteral("%1/%2/%3").arg(store).arg(group).arg(nomenclature);
}

// Sums the cards of `db` per store, group and stock number into `held`, keeping the first order.
void read_cards(store::Database& db, bool next, QHash<QString, int>& index, QList<Held>& held) {
    if (!db.tableExists(cards_table)) return;
    const LaterMovements later = next && db.tableExists(movements_table)
                                     ? LaterMovements::read(db, StateCutoff{0, std::nullopt})  // every month of the year
                                     : LaterMovements();
    store::Query q = db.query(QStringLiteral("SELECT sklad, mat_sk, Nomenklatura, MJ, mnozstvi, cena_skladova, Kcs_celkem "
                                             "FROM cenik ORDER BY Pocitadlo"));
    while (q.next()) {
        const store::Record r = q.record();
        const int store = r.integer(QStringLiteral("sklad")), group = r.integer(QStringLiteral("mat_sk"));
        const QString nomenclature = r.text(QStringLiteral("Nomenklatura"));
        const CardState now{r.number(QStringLiteral("mnozstvi")), r.number(QStringLiteral("cena_skladova")),
                            r.number(QStringLiteral("Kcs_celkem"))};
        const CardState state = later.state_of(store, group, nomenclature, now);
        const QString key = key_of(store, group, nomenclature);
        if (!index.contains(key)) {
            index.insert(key, int(held.size()));
            Held h;
            h.card.store = store;
            h.card.group = group;
            h.card.nomenclature = nomenclature;
            h.card.unit = r.text(QStringLiteral("MJ"));
            held << h;
        }
        Held& h = held[index.value(key)];
        CardState& sum = next ? h.card.opening : h.card.closing;
        sum.quantity += state.quantity;
        sum.value += state.value;
        (next ? h.inNext : h.inYear) = true;
    }
}

bool same(const CardState& a, const CardState& b) {
    return std::llround(a.quantity * 1000) == std::llround(b.quantity * 1000) &&
           std::llround(a.value * 100) == std::llround(b.value * 100);
}

QString state_text(const CardState& s, const QString& unit) {
    return QStringLiteral("%1 %2, %3 Kč").arg(shown_quantity(s.quantity), unit.trimmed(), shown_amount(s.value));
}

} // namespace

QList<OpeningDifference> opening_differences(store::Database& year, store::Database& next, bool only_non_zero) {
    QHash<QString, int> index;
    QList<Held> held;
    read_cards(year, false, index, held);
    read_cards(next, true, index, held);
    QList<OpeningDifference> differences;
    for (const Held& h : std::as_const(held)) {
        const bool left_out = only_non_zero && std::fabs(h.card.closing.quantity) <= 0.0001;
        if (left_out && !h.inNext) continue;
        if (!same(h.card.closing, h.card.opening)) differences << h.card;
    }
    return differences;
}

QString opening_difference_line(const OpeningDifference& d) {
    const CardState moved{d.closing.quantity - d.opening.quantity, 0, d.closing.value - d.opening.value};
    return QStringLiteral("Karta %1 (sklad %2, skupina %3): konec roku %4; začátek nového roku %5; rozdíl %6.")
        .arg(d.nomenclature.trimmed())
        .arg(d.store)
        .arg(d.group)
        .arg(state_text(d.closing, d.unit), state_text(d.opening, d.unit), state_text(moved, d.unit));
}

} // namespace morvel::stock
