#include "stock/core/cards/card_list.h"

#include "platform/grouped_number.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/like_pattern.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::stock {

CardListQuery card_list_query(const CardListFilter& f) {
    QStringList conditions;
    CardListQuery q;
    if (!f.store.trimmed().isEmpty()) {
        conditions << QStringLiteral("sklad = ?");
        q.params << str_to_int_or_zero(f.store);
    }
    if (!f.group.trimmed().isEmpty()) {
        conditions << QStringLiteral("mat_sk = ?");
        q.params << str_to_int_or_zero(f.group);
    }
    if (!f.nomenclature.isEmpty()) {
        conditions << QStringLiteral("UPPER(Nomenklatura) LIKE UPPER(?)") + like_escape;
        q.params << like_prefix(f.nomenclature);
    }
    if (!f.name.isEmpty()) {
        conditions << QStringLiteral("UPPER(Nazev) LIKE UPPER(?)") + like_escape;
        q.params << like_contains(f.name);
    }
    switch (f.display) {
    case CardDisplay::NonZero:
        conditions << QStringLiteral("(ABS(COALESCE(mnozstvi, 0)) > 0.0001 OR ABS(COALESCE(Kcs_celkem, 0)) > 0.001)");
        break;
    case CardDisplay::Zero:
        conditions << QStringLiteral("(ABS(COALESCE(mnozstvi, 0)) < 0.0001 OR ABS(COALESCE(Kcs_celkem, 0)) < 0.001)");
        break;
    case CardDisplay::Negative:
        conditions << QStringLiteral("(COALESCE(mnozstvi, 0) < -0.0001 OR COALESCE(Kcs_celkem, 0) < -0.001)");
        break;
    case CardDisplay::All:
        break;
    }
    q.condition = conditions.join(QStringLiteral(" AND "));
    q.index = QStringLiteral("By_tr%1").arg(qBound(0, f.order, 5) + 1);
    return q;
}

QStringList card_order_captions() {
    return {QStringLiteral("Sklad ---> Mat. skup. ---> Nomenklatura"), QStringLiteral("Mat. skup. ---> Nomenklatura"),
            QStringLiteral("Nomenklatura"), QStringLiteral("Sklad ---> Mat. skup. ---> Název"),
            QStringLiteral("Mat. skup. ---> Název"), QStringLiteral("Název")};
}

QString level_value_text(double value, int decimals) {
    if (std::abs(value) <= 0.001) return QStringLiteral("...");
    return grouped_number(fixed_decimal_text(value, decimals));
}

bool shows_negative(double quantity) { return round_decimal(quantity, 0, DecimalRounding::HalfEven) < 0; }

} // namespace morvel::stock
