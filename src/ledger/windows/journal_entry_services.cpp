// The entry's services that fill the document from elsewhere (open invoices, the received-invoice
// book, delivery notes) or make something of it (the cash voucher, the month's document numbers).
#include "ledger/windows/browse/kept_window.h"
#include "ledger/core/cash/cash_voucher.h"
#include "ledger/core/cash/cash_voucher_table.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/book_pick_window.h"
#include "ledger/windows/cash_voucher_window.h"
#include "ledger/windows/delivery_notes_window.h"
#include "ledger/windows/document_print_window.h"
#include "shared/widgets/grid_helpers/entry_grid.h"
#include "ledger/windows/invoices_to_pay_window.h"
#include "ledger/windows/journal_entry_window.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>

namespace morvel::ledger {

template <typename Show> void JournalEntryWindow::with_panel_hidden(Show show) {
    pnTlacitka_->hide();
    show();
    pnTlacitka_->show();
    btPokladniDoklad_->setVisible(!doc_.is_invoice());
}

// The window filled a copy of the document: the entry's own fields are read back into `doc_`
// whenever the focus moves, also while a service window closes.
void JournalEntryWindow::after_service(const EntryDocument& filled) {
    doc_ = filled;
    show_document();
    runChecks();
    StringGrid1_->goTo(1, 1);
    StringGrid1_->setFocus();
}

void JournalEntryWindow::cash_voucher() {
    read_controls();
    const VoucherPreparation p = prepare_cash_voucher(doc_, rules());
    if (!p.prepared()) {
        QMessageBox::warning(this, QStringLiteral("Upozornění"), p.fault);
        StringGrid1_->setFocus();
        return;
    }
    if (!session_.isOpen()) return;
    ensure_cash_voucher_table(session_.database());
    CashVoucherWindow& window = kept_window<CashVoucherWindow>(this, session_);
    window.setVoucher(p.voucher);
    with_panel_hidden([&] { window.exec(); });
}

void JournalEntryWindow::document_numbers() {
    const int month = mesic_zuctovani();
    if (month == 0 || month == no_period) return;
    show_document_runs(this, session_, month, scUcetniObdobi_->currentText());
}

void JournalEntryWindow::invoices_to_pay() {
    if (!session_.isOpen()) return;
    EntryDocument filled = document();
    InvoicesToPayWindow& window = kept_window<InvoicesToPayWindow>(this, session_);
    bool paid = false;
    with_panel_hidden([&] { paid = window.pay(filled, counter_); });
    if (paid) after_service(filled);
}

void JournalEntryWindow::pick_from_book(int book) {
    EntryDocument filled = document();
    BookPickWindow& window = kept_window<BookPickWindow>(this, session_);
    PickedBookRow picked;
    with_panel_hidden([&] { picked = window.pick(book, filled); });
    if (!picked.any()) return;
    picked_book_ = picked;
    after_service(filled);
}

void JournalEntryWindow::choose_delivery_note() {
    EntryDocument filled = document();
    DeliveryNotesWindow& window = kept_window<DeliveryNotesWindow>(this, session_);
    bool put = false;
    with_panel_hidden([&] { put = window.choose(filled.grid); });
    if (put) after_service(filled);
}

} // namespace morvel::ledger
