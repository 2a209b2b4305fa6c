#pragma once
#include "shared/core/address_book/register_lookup.h"

namespace morvel {

// Which found values the user takes over (the boxes of the window "ARES").
struct RegisterChoice {
    bool name = false, street = false, house_number = false, orientation_number = false;
    bool town = false, town_part = false, postcode = false, dic = false;
};

// The boxes as the window first ticks them: every found value, the part of town only when it
// differs from the town (so that the town line is not doubled).
RegisterChoice default_register_choice(const RegisterFound& found);

// The detail's fields that the register can fill.
struct AddressLines {
    QString name, addition, street, town, postcode, dic;
};

// The fields after taking over the ticked values; fields of unticked values stay as they are.
// A name longer than a line goes on into the addition.
AddressLines transfer_register_values(const RegisterFound& found, const RegisterChoice& choice,
                                      AddressLines lines);

} // namespace morvel
