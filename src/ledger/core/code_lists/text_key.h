#pragma once
#include <QString>
#include <array>

namespace morvel::ledger {

// The key Ucty of a prefilled text: debit SU, AU, centre, output, then the credit side, each
// padded on the left with "*" to its width ("*" matches anything in the journal entry).
constexpr int text_key_parts = 8;
constexpr std::array<int, text_key_parts> text_key_widths{3, 3, 2, 3, 3, 3, 2, 3};
using TextKeyParts = std::array<QString, text_key_parts>;

QString pack_text_key(const TextKeyParts& parts);
// The parts as stored, "*" included; a short key reads as if padded with "*".
TextKeyParts unpack_text_key(const QString& key);

} // namespace morvel::ledger
