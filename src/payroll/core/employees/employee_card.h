#pragma once
#include <QString>
#include <QVariantHash>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

struct StatutoryParameters;

// A card of Os_karty as the card window edits it: every column by its name; "Pocitadlo" 0 for a
// card not stored yet.
using CardValues = QVariantHash;

// What other payroll tables copy of a card: they name the employee by the number and the gross
// wages and pay lists also by the names.
struct CardIdentity {
    int number = 0;
    QString surname;
    QString first_name;
    QString title;
    friend bool operator==(const CardIdentity&, const CardIdentity&) = default;
};
CardIdentity identity_of(const CardValues& card);

CardValues read_card(store::Database& payroll, qint64 id);
// A new card's values before the user types anything.
CardValues new_card_values(const StatutoryParameters& statutory);
// True when a card holds the number.
bool employee_number_taken(store::Database& payroll, int number);
QString number_taken_text(int number);  // "Pracovník číslo <n> už existuje - hodnoty nelze zapsat."

// Stores the card: a new one is appended; an existing one whose number or names changed
// against `shown` carries the change into every payroll table that names the employee, the card
// and all of them landing together or not at all. A number another card holds is refused with
// number_taken_text. Returns the card's Pocitadlo.
qint64 save_card(store::Database& payroll, const CardValues& card, const CardIdentity& shown);

} // namespace morvel::payroll
