#pragma once
#include "platform/date_value.h"
#include "platform/report/dataset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

struct StockControlRecord;
struct StockVatRates;

// A stock document: the movements of one month with one document number and movement type.
struct DocumentKey {
    int period = 0;  // ucetni_obdobi
    int number = 0;  // doklad
    int code = 0;    // pohyb
    friend bool operator==(const DocumentKey&, const DocumentKey&) = default;
};

enum class DocumentKind { Receipt, Issue, Sale, Transfer };
DocumentKind document_kind(const StockControlRecord& control, int code);
// The print actions a document offers ("acPrijemka", ...); a receipt of type 0 offers none.
QStringList document_print_actions(const StockControlRecord& control, int code);

// The filter of "Tisk skladových dokladů"; blank texts and no ticked kind restrict nothing.
struct DocumentFilter {
    QString number, period, nomenclature, partner, itemName, code;  // prefixes, partner and item name parts
    std::optional<DateValue> day;
    bool receipts = false, issues = false, sales = false, transfers = false;
};

struct DocumentListRow {
    DocumentKey key;
    double total = 0;  // the value of the document's movements the filter admits
};

// The documents with a movement the filter admits, newest month and number first.
QList<DocumentListRow> list_stock_documents(store::Database& db, const StockControlRecord& control,
                                            const DocumentFilter& filter);

// "PolozkySkladovychDokladu": the document's movements in order of entry with the sales prices
// with VAT and the totals without and with VAT (signed as the quantities).
std::shared_ptr<report::MemoryDataset> document_movements(store::Database& db, const DocumentKey& key);
// "Prevodka": both halves of a transfer (every movement type of the number and month).
std::shared_ptr<report::MemoryDataset> transfer_movements(store::Database& db, const DocumentKey& key);
// "SkladoveDoklady" of the listed rows.
std::shared_ptr<report::MemoryDataset> document_list_dataset(const QList<DocumentListRow>& rows);

// The VAT recapitulation of a sale at the three rates and 0 %.
struct VatRecapitulation {
    std::array<double, 3> rate{};
    double base0 = 0;
    std::array<double, 3> base{}, vat{}, withVat{};
    double total = 0;  // rounded up to whole crowns from 0.01 above one
};
// Counts only the document's own movements (its month and type), each in one base: a row at 0 %
// in the zero base, any other in the first rate it equals. A rate of none of them counts nowhere.
VatRecapitulation vat_recapitulation(store::Database& db, const DocumentKey& key, const StockVatRates& rates);

// Address of the document's first movement.
std::array<QString, 4> document_address(store::Database& db, const DocumentKey& key);
// Writes the address into every movement of the document, in one transaction.
void correct_document_address(store::Database& db, const DocumentKey& key, const std::array<QString, 4>& address);

} // namespace morvel::stock
