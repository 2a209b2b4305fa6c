#include "stock/core/movements/movement_correction.h"

#include "platform/store/database.h"
#include "stock/core/control/stock_control_record.h"
#include "stock/core/movements/entry_form.h"

#include <QStringList>

namespace morvel::stock {

namespace {

QVariant whole_or_blank(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t.toLongLong());
}

QVariant number_or_blank(const QString& text) {
    const std::optional<double> n = typed_number(text);
    return n ? QVariant(*n) : QVariant();
}

} // namespace

QString correction_fault(const StockControlRecord& control, int shown_code, const QString& new_code) {
    if (new_code.trimmed().isEmpty()) return QStringLiteral("Není zadaný druh pohybu.");
    const bool was_issue = control.is_issue(shown_code);
    const bool is_issue = control.is_issue(new_code.trimmed().toInt());
    if (!was_issue && is_issue) return QStringLiteral("Z příjmu jste udělali po opravě výdej - nepřípustné.");
    if (was_issue && !is_issue) return QStringLiteral("Z výdeje jste udělali po opravě příjem - nepřípustné.");
    return {};
}

void write_correction(store::Database& db, qint64 id, const MovementCorrection& c) {
    QVariantList params{c.date.isNull() ? QVariant() : QVariant::fromValue(c.date),
                        whole_or_blank(c.document),
                        whole_or_blank(c.code),
                        c.text,
                        whole_or_blank(c.centre),
                        whole_or_blank(c.activity),
                        number_or_blank(c.deliveryNote),
                        whole_or_blank(c.partner),
                        whole_or_blank(c.deliveryPoint)};
    for (const QString& line : c.address) params << line;
    for (const QString& indication : c.indications) params << whole_or_blank(indication);
    params << number_or_blank(c.salesPriceNet) << number_or_blank(c.salesVatPercent) << id;
    db.exec(QStringLiteral("UPDATE Pohyby SET datum = ?, doklad = ?, pohyb = ?, Text = ?, Stredisko = ?, Vykon = ?, "
                           "dod_list = ?, odberatel = ?, odb_misto = ?, adr1 = ?, adr2 = ?, adr3 = ?, adr4 = ?, "
                           "ind_1 = ?, ind_2 = ?, ind_3 = ?, ind_4 = ?, prodejni_cena_bez_DPH = ?, procento_DPH = ? "
                           "WHERE Pocitadlo = ?"),
            params);
}

QStringList movement_order_captions() {
    return {QStringLiteral("NETŘÍDĚNO"),
            QStringLiteral("Účetní období - Sklad - Nomenklatura - Pohyb - Výkon"),
            QStringLiteral("Účetní období - Nomenklatura - Pohyb - Výkon"),
            QStringLiteral("Sklad - Nomenklatura - Účetní období - Pohyb - Výkon"),
            QStringLiteral("Nomenklatura - Pohyb - Účetní období"),
            QStringLiteral("Nomenklatura - Účetní období - Pohyb"),
            QStringLiteral("Výkon - Účetní období - Nomenklatura - Sklad"),
            QStringLiteral("Nomenklatura - Datum"),
            QStringLiteral("Odběratel - Účetní období - Nomenklatura - Pohyb"),
            QStringLiteral("Účetní období - Materiálová skupina - Pohyb"),
            QStringLiteral("Materiálová skupina - Pohyb - Nomenklatura")};
}

} // namespace morvel::stock
