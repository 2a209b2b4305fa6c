#pragma once
#include "platform/date_value.h"
#include "stock/core/cards/stock_card.h"
#include "stock/core/control/stock_control_record.h"

#include <QString>
#include <QList>
#include <QStringList>
#include <array>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

// The transfer window's fields as typed.
struct TransferForm {
    QString store;         // target sklad
    QString group;         // target mat_sk
    QString nomenclature;  // target
    QString quantity;
    QString document;
    QString month;
    QString minusCode;     // movement type of the issue
    QString plusCode;      // movement type of the receipt
};

// The complete check against the source card: one line a fault, every failing condition in the
// order the user reads them; empty when the transfer may run.
QStringList transfer_faults(const TransferForm& form, const StockCard& source, const StockControlRecord& control);

// The cards the target picker offers: those of the typed target store and group (each only when
// typed) whose number begins with the typed one (without regard to case), the source itself left
// out, ordered by store, group and number.
QList<StockCard> transfer_target_cards(store::Database& db, const TransferForm& form, qint64 source_id);

// One transfer as checked.
struct TransferRequest {
    qint64 sourceId = 0;  // Pocitadlo of the source card
    int store = 0;
    int group = 0;
    QString nomenclature;
    double quantity = 0;
    DateValue date;
    int document = 0;
    QString text;
    std::array<std::optional<int>, 4> indications;
    int month = 0;
    int minusCode = 99;
    int plusCode = 49;
};
TransferRequest transfer_request(const TransferForm& form);

// The value that moves and the source's state after: the whole value when the whole quantity
// leaves (within 0.001), else the stock price x quantity to the haller.
struct TransferValues {
    double quantity = 0;
    double value = 0;
    double sourceQuantityAfter = 0;
    double sourceValueAfter = 0;
};
TransferValues transfer_values(const StockCard& source, double quantity);

// What the window asks before writing.
struct TransferPreview {
    std::optional<StockCard> source;  // nothing: the card is gone
    std::optional<StockCard> target;  // an existing card of the target store, group and number
    TransferValues values;
    bool negative = false;            // the source would fall below zero
};
TransferPreview preview_transfer(store::Database& db, const TransferRequest& request);

struct TransferOutcome {
    qint64 issueId = 0;    // the movements written
    qint64 receiptId = 0;
    StockCard source;      // both cards as they now stand
    StockCard target;
};

// Writes both cards and both movements in one transaction, valued from the cards as they stand
// inside it. Throws ActionError (Czech) when the source card is not there any more; nothing is
// then written, and nothing either when any write fails.
TransferOutcome write_transfer(store::Database& db, const TransferRequest& request);

} // namespace morvel::stock
