#pragma once
#include "stock/core/cards/stock_card.h"
#include "stock/core/stock_session.h"

#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

// Store, group and stock number of a card: what makes it one item in one store.
struct CardIdentity {
    int store = 0;
    int group = 0;
    QString nomenclature;
    friend bool operator==(const CardIdentity&, const CardIdentity&) = default;
};
inline CardIdentity identity_of(const StockCard& c) { return {c.store, c.group, c.nomenclature}; }

// A refused card: the message and the object name of the field that gets the focus.
struct CardFault {
    QString message;
    QString field;
};

struct CardCheck {
    QString groupName;            // the group's name; empty when the group is unknown
    CardIdentity shownIdentity;   // the identity when the window opened (a new card: none)
    bool newCard = false;
    bool zeroPriceAllowed = false;  // "povoluje se nulová cena"
    StockVatRates vat;
};

// The checks before a card is stored, in order; nothing when it may be stored. The duplicate
// search runs only when the identity changed.
std::optional<CardFault> card_fault(store::Database& db, const StockCard& card, const CardCheck& check);

// "Chybně zadané procento DPH - nelze pokračovat." with the rates the ledger allows.
QString vat_percent_message(const StockVatRates& vat);

} // namespace morvel::stock
