#include "invoicing/core/firm/opened_invoicing_files.h"

#include "invoicing/core/control/book_order_record.h"
#include "invoicing/core/control/interest_record.h"
#include "invoicing/core/control/issued_invoice_record.h"
#include "invoicing/core/control/stock_invoicing_record.h"
#include "platform/descriptor_files.h"
#include "platform/path_resolver.h"

namespace morvel::invoicing {

namespace {

// The entries of the posting template the opening writes from the ledger's control record and
// rates at every start, so they never hold what a user chose.
void clear_opening_accounts(PostingTemplate& accounts) {
    accounts[0][0].clear();
    for (int row = 1; row <= 3; ++row) {
        accounts[row][4].clear();
        accounts[row][5].clear();
    }
}

} // namespace

bool is_opened_issued_invoice_record(const QByteArray& contents) {
    if (contents.size() != IssuedInvoiceRecord::size) return false;
    IssuedInvoiceRecord held = IssuedInvoiceRecord::from_bytes(contents);
    held.drive.clear();
    // The opening shifts the rows of a template without a third VAT row down: on the defaults
    // that moves empty rows only.
    clear_opening_accounts(held.posting_template);
    return held.to_bytes() == IssuedInvoiceRecord::defaults(QString()).to_bytes();
}

bool is_opened_stock_invoicing_record(const QByteArray& contents) {
    if (contents.size() != StockInvoicingRecord::size) return false;
    StockInvoicingRecord held = StockInvoicingRecord::from_bytes(contents);
    held.drive.clear();
    return held.to_bytes() == StockInvoicingRecord::defaults(QString()).to_bytes();
}

bool is_opened_interest_record(const QByteArray& contents) {
    return contents.size() == InterestRecord::size && contents == InterestRecord().to_bytes();
}

OpeningContent opened_invoicing_content(const QString& invoicing_folder) {
    OpeningContent opened;
    const struct {
        const QString& name;
        bool (*as_opened)(const QByteArray&);
    } records[] = {
        {issued_invoice_file_name, is_opened_issued_invoice_record},
        {stock_invoicing_file_name, is_opened_stock_invoicing_record},
        {interest_file_name, is_opened_interest_record},
        {book_order_file_name, is_default_book_order_record},
    };
    for (const auto& record : records) {
        const QByteArray held = regular_file_bytes(find_entry(invoicing_folder, record.name));
        if (record.as_opened(held)) opened.records.emplace_back(record.name, held);
    }
    return opened;
}

} // namespace morvel::invoicing
