#include "stock/core/movements/movement_writer.h"

#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "stock/core/control/stock_control_record.h"
#include "stock/core/tables/stock_tables.h"

namespace morvel::stock {

namespace {

template <typename T> QVariant blank_or(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

QVariantHash movement_row(const MovementRequest& r, const StockControlRecord& control, const StockCard& card,
                          const Valuation& v, bool issue) {
    const double sign = issue ? -1 : 1;
    QVariantHash row{
        {QStringLiteral("ucetni_obdobi"), r.month},
        {QStringLiteral("pohyb"), r.code},
        {QStringLiteral("datum"), r.date.isNull() ? QVariant() : QVariant::fromValue(r.date)},
        {QStringLiteral("sklad"), card.store},
        {QStringLiteral("mat_sk"), card.group},
        {QStringLiteral("Nomenklatura"), card.nomenclature},
        {QStringLiteral("Nazev"), card.name},
        {QStringLiteral("MJ"), card.unit},
        {QStringLiteral("doklad"), r.document},
        {QStringLiteral("mnozstvi"), written(sign * r.quantity, 3)},
        {QStringLiteral("cena"), issue ? card.stockPrice : r.price},
        {QStringLiteral("celkem_Kc"), v.total ? QVariant(written(sign * *v.total, 2)) : QVariant()},
        {QStringLiteral("Stredisko"), blank_or(r.centre)},
        {QStringLiteral("Vykon"), control.requires_activity(r.code) ? blank_or(r.activity) : QVariant()},
        {QStringLiteral("Text"), r.text},
        {QStringLiteral("stav_mno"), v.finalQuantity},
        {QStringLiteral("stav_Kc"), v.finalValue},
        {QStringLiteral("dod_list"), blank_or(r.deliveryNote)},
        {QStringLiteral("odberatel"), blank_or(r.partner)},
        {QStringLiteral("odb_misto"), blank_or(r.deliveryPoint)},
        {QStringLiteral("prodejni_cena_bez_DPH"), blank_or(r.salesPriceNet)},
        {QStringLiteral("procento_DPH"), blank_or(r.salesVatPercent)},
        {QStringLiteral("cis_fa"), blank_or(r.invoiceNumber)},
        {QStringLiteral("polozka_ucetnictvi"), 0},
    };
    for (int n = 0; n < 4; ++n) {
        row.insert(QStringLiteral("ind_%1").arg(n + 1), blank_or(r.indications[n]));
        if (!r.address[n].isEmpty()) row.insert(QStringLiteral("adr%1").arg(n + 1), r.address[n]);
    }
    return row;
}

void apply_to_card(StockCard& card, const MovementRequest& r, const Valuation& v, bool issue) {
    card.quantity = v.finalQuantity;
    card.value = v.finalValue;
    if (v.newStockPrice) card.stockPrice = *v.newStockPrice;
    if (issue) {
        card.lastIssueDate = r.date;
        card.lastIssueDocument = r.document;
        card.lastIssueCode = r.code;
        return;
    }
    card.lastReceiptDate = r.date;
    card.lastReceiptDocument = r.document;
    card.lastReceiptCode = r.code;
    for (PriceLevel& level : card.levels) level = level_after_receipt(level, card.stockPrice, card.vatPercent);
}

} // namespace

QString request_fault(const MovementRequest& r) {
    if (r.code < 0 || r.code > 99) return QStringLiteral("Druh pohybu musí být číslo 0 až 99.");
    if (r.month < 1 || r.month > 12) return QStringLiteral("Chybně zadané účetní období.");
    return {};
}

Valuation preview_movement(const StockCard& card, const StockControlRecord& control, const MovementRequest& r) {
    const bool issue = control.is_issue(r.code);
    ValuationInput in;
    in.initialQuantity = card.quantity;
    in.initialValue = card.value;
    in.quantity = r.quantity;
    in.price = issue ? card.stockPrice : r.price;
    in.issue = issue;
    in.mode = issue ? TotalMode::FromPrice : r.mode;
    in.total = r.typedTotal;
    return value_movement(in);
}

WrittenMovement append_movement(store::Database& db, const StockControlRecord& control, qint64 card_id,
                                const MovementRequest& r) {
    if (const QString fault = request_fault(r); !fault.isEmpty()) throw ActionError(fault);
    std::optional<StockCard> card = read_card(db, card_id);
    if (!card) throw ActionError(QStringLiteral("Skladová karta už v ceníku není (někdo ji mezitím smazal)."));
    const bool issue = control.is_issue(r.code);
    WrittenMovement written_movement;
    written_movement.valuation = preview_movement(*card, control, r);
    written_movement.movementId = db.insert(movements_table, movement_row(r, control, *card, written_movement.valuation, issue));
    apply_to_card(*card, r, written_movement.valuation, issue);
    update_card(db, *card);
    written_movement.card = *card;
    return written_movement;
}

WrittenMovement record_movement(store::Database& db, const StockControlRecord& control, qint64 card_id,
                                const MovementRequest& request) {
    WrittenMovement result;
    db.transaction([&] { result = append_movement(db, control, card_id, request); }, {cards_table, movements_table});
    return result;
}

} // namespace morvel::stock
