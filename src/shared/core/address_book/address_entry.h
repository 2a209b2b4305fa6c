#pragma once
#include "platform/store/record.h"

#include <QStringList>
#include <QVariantHash>
#include <array>
#include <optional>

namespace morvel {
namespace store {
class Database;
}

// The address detail's fields as typed.
struct AddressEntry {
    QString cislo, radek1, radek2, radek3, radek4, psc, ico, dic, bankovni_ucet, kod_banky, zkraceny_nazev;
    QString su_od, au_od, st_od, su_do, au_do, st_do;
};

// The entry's numbers, each with the name a message gives it.
struct AddressNumberField {
    QString AddressEntry::*member;
    const char* caption;
};
const std::array<AddressNumberField, 8>& address_number_fields();

inline const QString number_taken_text = QStringLiteral("Číslo již existuje");

// A new partner: the highest number + 1 (1 in an empty book), blank texts, "0" in the bank
// code and the six account fields.
AddressEntry new_address_entry(store::Database& db);
// The fields of a stored row (the IČO without blanks around it).
AddressEntry address_entry_of(const store::Record& row);

// The faults of the entry, one line each. `editing` is the counter of the edited row, none when
// adding. A partner number is tested against every other row both when adding and when
// editing, since two partners must never share a number; the IČO only when adding.
QStringList check_address_entry(store::Database& db, const AddressEntry& entry,
                                std::optional<qint64> editing);

// The columns to write. A number that is not whole, or too large for its column, throws
// ActionError and nothing is written.
QVariantHash address_values(const AddressEntry& entry);

// Inside the saving transaction: refuses (ActionError) a number that another row has by now.
void ensure_number_free(store::Database& db, const AddressEntry& entry, std::optional<qint64> editing);

} // namespace morvel
