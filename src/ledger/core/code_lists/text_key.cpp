#include "ledger/core/code_lists/text_key.h"

#include "shared/core/text_format.h"

namespace morvel::ledger {

QString pack_text_key(const TextKeyParts& parts) {
    QString key;
    for (int i = 0; i < text_key_parts; ++i)
        key += pad_left_stars(parts[i].trimmed(), text_key_widths[i]);
    return key;
}

TextKeyParts unpack_text_key(const QString& key) {
    TextKeyParts parts;
    int at = 0;
    for (int i = 0; i < text_key_parts; ++i) {
        parts[i] = key.mid(at, text_key_widths[i]).leftJustified(text_key_widths[i], QLatin1Char('*'));
        at += text_key_widths[i];
    }
    return parts;
}

} // namespace morvel::ledger
