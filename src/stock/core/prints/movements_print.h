#pragma once
#include "ledger/core/run_progress.h"
#include "platform/date_value.h"
#include "stock/core/prints/print_frame.h"
#include "stock/core/prints/print_order.h"

#include <array>
#include <optional>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

struct StockControlRecord;
class StockAccounts;

// The selection rows of "Tisk pohybů"; also the sort and subtotal codes 1-16.
enum MovementSelectionRow {
    MonthRow = 1, DateRow, CodeRow, StoreRow, GroupRow, NomenclatureRow, NameRow, CentreRow, ActivityRow,
    Indication1Row, Indication2Row, Indication3Row, Indication4Row, DocumentRow, DeliveryNoteRow, PartnerRow
};
inline constexpr int movement_rows = 16;

// The fields of "Tisk pohybů" as typed: `from` and `to` of each row (index row - 1); rows 6 and 7
// hold their text in `from`.
struct MovementsRequest {
    std::array<QString, movement_rows> from, to;
    bool typedNamePart = false;  // "Sumarizovat": "zadanou část" instead of "původní názvy"
    PrintOrder order;
    QString title;
    std::array<QString, 4> indicationLabels;  // of the control record
};

const std::vector<OrderCode>& movement_codes();
// A typed date ddmmrrrr (shorter texts padded with zeros on the right) as the number yyyymmdd.
qint64 typed_date_number(const QString& typed);

// What keeps a run from starting, in Czech; empty when it may run. The bulk issue note needs
// subtotal position 3.
QString movements_refusal(const MovementsRequest& request, bool bulk);

// One movement as the prints read it.
struct PrintedMovement {
    int period = 0, code = 0, store = 0, group = 0;
    DateValue date;
    QString nomenclature, name, unit, text;
    int document = 0, centre = 0, activity = 0, partner = 0;
    std::array<int, 4> indications{};
    double quantity = 0, price = 0, value = 0, deliveryNote = 0;
    bool posted = false;  // polozka_ucetnictvi set
    std::array<QString, 3> subtotal;
};

// The movements the selection admits (only issues with `issues_from`), in the order of the sort
// positions, then of entry. Nothing when stopped.
std::optional<std::vector<PrintedMovement>> printed_movements(store::Database& db, const MovementsRequest& request,
                                                              std::optional<int> issues_from = {},
                                                              const ledger::RunProgress& progress = {});

// Receipts and issues of a stock account over a month range.
struct AccountMovement {
    QString account;
    double receipts = 0, issues = 0;
};
std::optional<std::vector<AccountMovement>> movement_account_values(store::Database& db, const StockAccounts& accounts,
                                                                    int issue_from, int month_from, int month_to,
                                                                    const ledger::RunProgress& progress = {});

// Header texts "trideni", "soucty", "omezeni"; the accounting view's "obdobi" by its months.
QVariantHash movements_texts(const MovementsRequest& request);
QString movement_period_caption(int month_from, int month_to, int year);

PrintLines itemised_movement_lines(const std::vector<PrintedMovement>& rows, const MovementsRequest& request);
PrintLines summary_movement_lines(const std::vector<PrintedMovement>& rows, const MovementsRequest& request);
PrintLines accounting_movement_lines(const std::vector<AccountMovement>& values);
PrintLines bulk_issue_lines(const std::vector<PrintedMovement>& rows, const MovementsRequest& request);

report::Report itemised_movements_report();
report::Report summary_movements_report(const MovementsRequest& request);
report::Report accounting_movements_report();
report::Report bulk_issue_report();

} // namespace morvel::stock
