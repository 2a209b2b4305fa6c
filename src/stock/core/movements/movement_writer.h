#pragma once
#include "platform/date_value.h"
#include "stock/core/cards/stock_card.h"
#include "stock/core/valuation/moving_average.h"

#include <QString>
#include <array>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

struct StockControlRecord;

// A receipt or an issue of one card as the entry (or the invoicing program) hands it over.
// Whether it is an issue follows from the code and the control record.
struct MovementRequest {
    int month = 0;     // ucetni_obdobi 1-12
    int code = 0;      // pohyb 0-99
    DateValue date;
    int document = 0;  // doklad
    double quantity = 0;  // q as entered; an issue is entered positive and stored negative
    double price = 0;     // a receipt's unit price; an issue takes the card's stock price
    TotalMode mode = TotalMode::FromPrice;
    std::optional<double> typedTotal;  // TotalMode::Typed: the receipt's total, blank = none
    std::optional<int> centre;         // Stredisko; blank when not given
    std::optional<int> activity;       // Vykon; kept only for codes that require an activity
    QString text;
    std::array<std::optional<int>, 4> indications;
    std::optional<double> deliveryNote;  // dod_list
    // Supplier of a delivery without an invoice, or the customer of an issue to invoice.
    std::optional<int> partner;
    std::optional<int> deliveryPoint;
    std::array<QString, 4> address;
    std::optional<double> salesPriceNet;  // prodejni_cena_bez_DPH
    std::optional<double> salesVatPercent;
    std::optional<double> invoiceNumber;  // cis_fa: 0 = prepared for invoicing, blank = not for invoicing
};

// What was written: the movement's row, its value and the card as it now stands.
struct WrittenMovement {
    qint64 movementId = 0;
    Valuation valuation;
    StockCard card;
};

// Faults that make a request impossible whatever the card holds; empty when none.
QString request_fault(const MovementRequest& request);

// Appends the movement and writes the card's new state inside the caller's open transaction,
// valued from the card as it stands in that transaction (another program may have moved it
// since the user saw it). Throws ActionError (Czech) for a missing card or an impossible
// request, store errors as they come; the caller's transaction then takes back both rows.
WrittenMovement append_movement(store::Database& db, const StockControlRecord& control, qint64 card_id,
                                const MovementRequest& request);

// The same in a transaction of its own: the movement and the card land together or not at all.
WrittenMovement record_movement(store::Database& db, const StockControlRecord& control, qint64 card_id,
                                const MovementRequest& request);

// The valuation the request gives on `card` (what the entry shows before saving).
Valuation preview_movement(const StockCard& card, const StockControlRecord& control, const MovementRequest& request);

} // namespace morvel::stock
