#include "stock/core/cards/card_checks.h"

#include "platform/store/database.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"
#include "stock/core/code_lists/stock_code_lists.h"

#include <cmath>

namespace morvel::stock {

namespace {

bool duplicate(store::Database& db, const StockCard& card) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM cenik WHERE sklad = ? AND mat_sk = ? "
                                    "AND UPPER(Nomenklatura) = UPPER(?) AND Pocitadlo <> ?"),
                     {card.store, card.group, card.nomenclature, card.id})
               .toInt() > 0;
}

} // namespace

QString vat_percent_message(const StockVatRates& vat) {
    return QStringLiteral("Chybně zadané procento DPH - nelze pokračovat.\n\nPodle parametrů účetnictví je povoleno zadat ") +
           shortest_decimal_text(vat.first) + QStringLiteral("% nebo ") + shortest_decimal_text(vat.second) +
           QStringLiteral("%.");
}

std::optional<CardFault> card_fault(store::Database& db, const StockCard& card, const CardCheck& check) {
    if (card.group < 0 || card.group > highest_code) return CardFault{group_range_message(), QStringLiteral("DBEdit2")};
    if (check.groupName.isEmpty()) return CardFault{QStringLiteral("Chybná materiálová skupina."), QStringLiteral("DBEdit2")};
    if (is_blank(card.nomenclature)) return CardFault{QStringLiteral("Nezadali jste nomenklaturu."), QStringLiteral("DBEdit8")};
    if (card.nomenclature.contains(QLatin1Char('"')) || card.nomenclature.contains(QLatin1Char('\'')))
        return CardFault{QStringLiteral("Nomenklatura nesmí obsahovat znaky:\n\n") + spaces(15) +
                             QStringLiteral(" - uvozovky   (\")\n") + spaces(15) + QStringLiteral(" - apostrof     (')."),
                         QStringLiteral("DBEdit8")};
    if ((check.newCard || identity_of(card) != check.shownIdentity) && duplicate(db, card))
        return CardFault{QStringLiteral("Položka už v ceníku existuje."), QStringLiteral("DBEdit1")};
    if (!check.zeroPriceAllowed && std::abs(card.stockPrice) <= 0.001)
        return CardFault{QStringLiteral("Nezadali jste jednotkovou skladovou cenu."), QStringLiteral("DBEdit6")};
    if (!check.vat.allows(card.vatPercent)) return CardFault{vat_percent_message(check.vat), QStringLiteral("DBEdit12")};
    return std::nullopt;
}

} // namespace morvel::stock
