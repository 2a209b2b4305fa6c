#include "invoicing/core/issued/stock_key.h"

#include "shared/core/text_format.h"

namespace morvel::invoicing {

QString stock_key_text(const StockKey& key) {
    QString text = zero_pad(key.card, 6) + zero_pad(key.movement, 2) + zero_pad(key.document, 8) +
                   zero_pad(key.centre, 2) + zero_pad(key.output, 3);
    for (int indication : key.indications) text += zero_pad(indication, 6);
    return text;
}

std::optional<StockKey> parse_stock_key(const QString& text) {
    if (text.size() != stock_key_length) return std::nullopt;
    for (QChar c : text)
        if (!c.isDigit()) return std::nullopt;
    StockKey key;
    key.card = text.mid(0, 6).toLongLong();
    key.movement = text.mid(6, 2).toInt();
    key.document = text.mid(8, 8).toInt();
    key.centre = text.mid(16, 2).toInt();
    key.output = text.mid(18, 3).toInt();
    for (int i = 0; i < 4; ++i) key.indications[i] = text.mid(21 + 6 * i, 6).toInt();
    return key;
}

} // namespace morvel::invoicing
