/*
 * Takes the goods of an issued invoice out of stock, in two steps. plan_stock_issue checks the
 * lines that hold a stock key and collects either movement requests or faults, without writing.
 * The plan is then written through write_issue, either inside the posting's transaction by way of
 * stock_issue_work or in a transaction of its own by issue_from_stock. Both look only at whether
 * the plan has lines, so the caller must deal with its faults first.
 */
#include "invoicing/core/issued/invoice_stock_issue.h"

#include "invoicing/core/issued/invoice_arithmetic.h"
#include "invoicing/core/issued/stock_key.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"
#include "stock/core/cards/stock_card.h"
#include "stock/core/tables/stock_tables.h"

namespace morvel::invoicing {

namespace {

// A zero in the stock key means that nothing was entered, and the movement gets no value instead
// of the number 0.
std::optional<int> given(int value) { return value == 0 ? std::nullopt : std::optional<int>(value); }

// Combines the stock key, which gives the movement type, document, centre and indications, with
// the invoice's date, customer and item figures. The month is left open until the request is
// written.
stock::MovementRequest issue_request(const IssuedInvoice& inv, const InvoiceLine& line, const StockKey& key) {
    stock::MovementRequest r;
    r.code = key.movement;
    r.date = inv.taxableDate;
    r.document = key.document;
    r.quantity = cell_value(line[ColQuantity]);
    r.centre = given(key.centre);
    r.activity = given(key.output);
    r.text = inv.address[0];
    for (int i = 0; i < 4; ++i) r.indications[i] = given(key.indications[i]);
    if (is_not_blank(inv.customer)) r.partner = str_to_int_or_zero(inv.customer);
    r.address = inv.address;
    r.salesPriceNet = cell_value(line[ColPrice]);
    // A blank rate leaves the field unset, which keeps it distinct from a rate of 0 %.
    if (is_not_blank(line[ColRate])) r.salesVatPercent = cell_value(line[ColRate]);
    r.invoiceNumber = str_to_float_or_zero(inv.number);
    return r;
}

void write_issue(store::Database& db, const stock::StockControlRecord& control, const StockIssuePlan& plan,
                 int month) {
    for (const StockIssueLine& line : plan.lines) {
        // Works on a copy, since the plan is const and its requests carry no month; the month is
        // known only when the issue is written.
        stock::MovementRequest request = line.request;
        request.month = month;
        stock::append_movement(db, control, line.card, request);
    }
}

} // namespace

StockIssuePlan plan_stock_issue(const QString& stock_folder, const stock::StockControlRecord& control,
                                const IssuedInvoice& invoice) {
    StockIssuePlan plan;
    std::unique_ptr<store::Database> db;
    for (int n = 0; n < invoice_lines; ++n) {
        const InvoiceLine& line = invoice.lines[n];
        if (is_blank(line[ColStockKey])) continue;
        const QString head = QStringLiteral("Řádek %1 textu: ").arg(n + 1);
        const std::optional<StockKey> key = parse_stock_key(line[ColStockKey].trimmed());
        // A fault skips just its own line, so one pass reports the problems of all lines. The
        // message counts from 1, so index 0 is called "Řádek 1".
        if (!key) {
            plan.faults << head + QStringLiteral("chybná skladová indikace.");
            continue;
        }
        if (!control.is_issue(key->movement)) {
            plan.faults << head + QStringLiteral("pohyb %1 není výdej ze skladu.").arg(key->movement);
            continue;
        }
        // The stock folder is opened at the first line whose key and movement type are in order,
        // so an invoice without stock keys does not touch it. If a table is missing, no card can
        // be looked up and the check ends; no line has been planned by then.
        if (!db) {
            db = std::make_unique<store::Database>(stock_folder);
            if (!db->tableExists(stock::cards_table) || !db->tableExists(stock::movements_table)) {
                plan.faults << QStringLiteral("Ve složce skladu chybí ceník nebo pohyby.");
                return plan;
            }
        }
        if (!stock::read_card(*db, key->card)) {
            plan.faults << head + QStringLiteral("skladová karta %1 už v ceníku není.").arg(key->card);
            continue;
        }
        plan.lines << StockIssueLine{n, key->card, issue_request(invoice, line, *key)};
    }
    return plan;
}

LinkedWork stock_issue_work(const QString& stock_folder, const stock::StockControlRecord& control,
                            const StockIssuePlan& plan, int month) {
    LinkedWork work;
    if (plan.empty()) return work;
    // Opened only to find the files of the two tables. The writing goes through the database that
    // is handed to the work.
    const store::Database stock_db(stock_folder);
    work.tables = {{stock::cards_table, stock_db.tableFile(stock::cards_table)},
                   {stock::movements_table, stock_db.tableFile(stock::movements_table)}};
    // Captures copies, because the work runs after this function has returned and its references
    // may be gone.
    work.work = [control, plan, month](store::Database& db) { write_issue(db, control, plan, month); };
    return work;
}

void issue_from_stock(const QString& stock_folder, const stock::StockControlRecord& control,
                      const StockIssuePlan& plan, int month) {
    if (plan.empty()) return;
    store::Database db(stock_folder);
    // Names both tables, as an issue concerns the card as well as the movement, and runs all lines
    // in one transaction.
    db.transaction([&] { write_issue(db, control, plan, month); }, {stock::cards_table, stock::movements_table});
}

int month_without_posting(const IssuedInvoice& invoice, int last_chosen_month) {
    // A month from 1 to 12 wins over the invoice's date. A value such as 0 falls through to the
    // month of the taxable date, and without a valid date to the current month.
    if (last_chosen_month >= 1 && last_chosen_month <= 12) return last_chosen_month;
    const QDate date = invoice.taxableDate.date();
    return date.isValid() ? date.month() : QDate::currentDate().month();
}

} // namespace morvel::invoicing
