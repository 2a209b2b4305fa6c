#include "invoicing/core/issued/issued_invoice.h"

#include "shared/core/text_format.h"

namespace morvel::invoicing {

const QStringList& invoice_kind_texts() {
    static const QStringList kinds{
        QStringLiteral("DAŇOVÝ DOKLAD"),
        QStringLiteral("ZÁLOHOVÁ FAKTURA"),
        QStringLiteral("FAKTURA"),
        QStringLiteral("OPRAVNÝ DAŇOVÝ DOKLAD § 45"),
        QStringLiteral("DAŇOVÝ DOKLAD při provedení opravy výše daně u pohledávek za dlužníky v insolvenčním "
                       "řízení § 46"),
        QStringLiteral("DOBROPIS"),
    };
    return kinds;
}

bool is_tax_document(int kind) { return kind == TaxDocument || kind == CorrectionDocument || kind == InsolvencyCorrection; }

const QStringList& payment_methods() {
    static const QStringList items{QStringLiteral("Převodem"), QStringLiteral("Hotovost")};
    return items;
}

const QStringList& date_meanings() {
    static const QStringList items{QStringLiteral("Zdanitelné plnění"), QStringLiteral("Přijetí platby")};
    return items;
}

const QStringList& rounding_texts() {
    static const QStringList items{QStringLiteral("na koruny nahoru"), QStringLiteral("na koruny matematicky"),
                                   QStringLiteral("nezaokrouhlovat")};
    return items;
}

const QStringList& line_text_options() {
    static const QStringList items{QStringLiteral("všechny smazat"), QStringLiteral("všechny ponechat"),
                                   QStringLiteral("smazat od první zadané hodnoty")};
    return items;
}

const QStringList& revenue_options() {
    static const QStringList items{QStringLiteral("sumarizovaně"), QStringLiteral("položkově")};
    return items;
}

bool IssuedInvoice::hasAdvance() const {
    for (const AdvanceRow& row : advances)
        if (is_not_blank(row[AdvNumber])) return true;
    return false;
}

} // namespace morvel::invoicing
