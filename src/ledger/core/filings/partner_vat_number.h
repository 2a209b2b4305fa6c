#pragma once
#include <QString>

namespace morvel::ledger {

// A partner's VAT number as the tax portal's forms take it: the state's code apart ("EL" for
// Greece, "XI" for Northern Ireland) and the number without it, without blanks, full stops or
// commas; `fault` says in Czech why a stored number cannot be written, empty when it can.
struct PartnerVatNumber {
    QString state;
    QString number;
    QString fault;
};

// The stored number in capitals without blanks, full stops or commas: one partner however typed.
QString cleaned_vat_number(const QString& stored);

// A stored number of a partner in another state ("DE 123 456 789", "de123456789",
// "DE DE123456789"), checked against its state's format.
PartnerVatNumber eu_vat_number(const QString& stored);

// The digits of a Czech partner's number for the domestic records ("CZ12345678" or "12345678");
// empty with `fault` set for a number of another state or of another form.
PartnerVatNumber czech_vat_number(const QString& stored);

} // namespace morvel::ledger
