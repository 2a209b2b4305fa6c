// What the issued invoice takes from elsewhere: a partner of the address book, the firm's own
// bank account, a stock card and a catalogue item.
#include "invoicing/core/catalogue/non_stock_items.h"
#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/issued/invoice_arithmetic.h"
#include "invoicing/core/issued/partner_lookup.h"
#include "invoicing/windows/bank_accounts_window.h"
#include "invoicing/windows/issued/issued_invoice_window.h"
#include "invoicing/windows/issued/non_stock_items_window.h"
#include "invoicing/windows/issued/price_list_picker_window.h"
#include "shared/widgets/address_book/address_book_window.h"

#include <QComboBox>
#include <QTableWidget>

namespace morvel::invoicing {

void IssuedInvoiceWindow::chooseCustomer() {
    auto* book = findChild<AddressBookWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!book) {
        book = new AddressBookWindow(this);
        book->setWindowFlag(Qt::Window, true);
    }
    book->open_on(session_.ledger.database());
    book->set_choosing(true);
    const bool chosen = book->exec() == AddressBookWindow::Chosen;
    book->set_choosing(false);
    IssuedInvoice inv = invoice();
    if (chosen && book->chosen_number())
        if (std::optional<AddressEntry> partner = find_partner(session_.ledger.database(), int(*book->chosen_number())))
            take_partner(inv, *partner);
    showInvoice(inv);
}

void IssuedInvoiceWindow::chooseOwnBank() {
    auto* window = findChild<BankAccountsWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new BankAccountsWindow(session_, this);
        window->setWindowFlag(Qt::Window, true);
    }
    IssuedInvoice inv = invoice();
    if (const std::optional<OwnBankAccount> account = window->run(true)) {
        inv.bankCode = account->bankCodeText();
        inv.account = account->account;
        inv.bankName = account->bank;
        inv.countryCode = account->countryCode;
    }
    showInvoice(inv);
}

void IssuedInvoiceWindow::pickFromStock() {
    const int row = std::max(0, currentLine_);
    InvoiceLine line = lineCells(row);
    if (picker_->pick(line, PriceMode(priceMode_->currentIndex()))) {
        setLineCells(row, line);
        recomputeLine(row);
        items_->setCurrentCell(row, ColQuantity);
    }
    check();
    items_->setFocus();
}

void IssuedInvoiceWindow::pickNonStock() {
    auto* catalogue = findChild<NonStockItemsWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!catalogue) {
        catalogue = new NonStockItemsWindow(session_, this);
        catalogue->setWindowFlag(Qt::Window, true);
    }
    const std::optional<NonStockItem> item = catalogue->run(true);
    const int row = std::max(0, currentLine_);
    if (item) {
        InvoiceLine line = lineCells(row);
        take_non_stock_item(line, *item);
        setLineCells(row, line);
        recomputeLine(row);
    }
    items_->setFocus();
    check();
}

} // namespace morvel::invoicing
