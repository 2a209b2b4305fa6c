#pragma once
#include <QString>

#include <cstdint>

namespace morvel::bank_files {

// The fixed field forms of the banks' payment files.

// `text` without trailing spaces, "0"-padded on the left and cut to its first `width` characters.
QString zero_padded(const QString& text, int width);
// `text` space-padded on the right and cut to `width` characters.
QString space_padded(const QString& text, int width);
// An amount in hellers as exactly `width` digits; throws FileError for a negative amount or one
// with more than `width` - 1 digits, which the banks' fields cannot carry.
QString hellers_field(std::int64_t hellers, int width);
// An amount in hellers right-aligned in `width` characters with leading spaces, at least three
// digits ("050" for 50 hellers) as the crowns are always written; throws FileError as above.
QString spaced_hellers(std::int64_t hellers, int width);
// An amount in hellers as a user reads it: "1 234,50".
QString hellers_text(std::int64_t hellers);

// A Czech account "prefix-number" split at its dash wherever it stands (no dash: no prefix), each
// part "0"-padded: the prefix to 6 digits, the basic number to 10.
struct CzechAccount {
    QString prefix;
    QString number;

    // Throws FileError when a part is not digits or is longer than its room.
    static CzechAccount parse(const QString& account);
    QString digits16() const { return prefix + number; }
    QString with_dash() const { return prefix + QLatin1Char('-') + number; }
    // The dash only where there is a prefix, as some banks want it.
    QString dash_when_prefixed() const;
};

} // namespace morvel::bank_files
