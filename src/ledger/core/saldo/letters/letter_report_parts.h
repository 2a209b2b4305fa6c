#pragma once
#include "ledger/core/saldo/letters/letter_texts.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_builder.h"

#include <array>

namespace morvel::ledger {

class PartnerAddresses;
struct PartnerAddress;

using AddressLines = std::array<QString, 4>;

// An address as a letter prints it: Radek1-Radek3, then the postcode, three blanks and Radek4;
// four empty lines without one.
AddressLines letter_address(const PartnerAddress* address);
// The firm's own address: the address book's row -1.
AddressLines sender_address(const PartnerAddresses& addresses);

// What every letter to a partner prints around its table.
struct LetterFrame {
    AddressLines sender;
    LetterTexts lines;       // as they stand in the window when printing
    QString place_and_date;  // "V Praze dne ..."
};

// An amount as the letters print it, "1 234,50", right-aligned in `width` characters.
QString letter_amount(double x, int width = 0);

// The page and font of a letter: fixed pitch, so that its columns of text stand under each other.
void start_letter(report::ReportBuilder& b);
// The sender, the addressee (the fields or variables "adresat1"-"adresat4"), the subject, the
// note under it (field or variable "vec2") and the opening lines, from the top of the current
// band, `letter_head_height` high.
void add_letter_head(report::ReportBuilder& b, const QString& subject);
// The closing lines and the place-and-date line from `y` down; gives where they end.
double add_letter_closing(report::ReportBuilder& b, double y);
void add_letter_variables(report::DataSources& sources, const LetterFrame& frame);

inline constexpr double letter_line_height = 4.5;
inline constexpr double letter_head_height = 23 * letter_line_height;

} // namespace morvel::ledger
