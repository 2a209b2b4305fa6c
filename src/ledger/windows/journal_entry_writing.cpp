// The write of the entry window: the book entry first when asked for, then the document in one
// transaction, its print, and the entry cleared for the next document.
#include "ledger/core/documents/accounting_document_print.h"
#include "ledger/core/entry/entry_layout.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "ledger/core/entry/invoice_book.h"
#include "ledger/core/entry/journal_write.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/book_entry_window.h"
#include "shared/widgets/grid_helpers/entry_grid.h"
#include "ledger/windows/journal_entry_window.h"
#include "shared/widgets/message_window.h"
#include "ledger/windows/report_preview.h"
#include "shared/core/text_format.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace morvel::ledger {

namespace {

void warn(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QStringLiteral("Upozornění"), text);
}

} // namespace

void JournalEntryWindow::remember_counter_account() {
    if (counter_.side != 1 && counter_.side != 2) return;
    const LineSide s = line_side(doc_.grid, 1, counter_.side == 1);
    counter_.text = pad_left_char(s.su.trimmed(), 3, QLatin1Char(' ')) +
                    pad_left_char(s.au.trimmed(), 3, QLatin1Char(' ')) +
                    pad_left_char(s.st.trimmed(), 2, QLatin1Char(' '));
    counter_.side = 0;
}

bool JournalEntryWindow::writeDocument(int mode) {
    QPushButton* button = mode == 2 ? btZapisADoklad_ : btZapsat_;
    button->setFocus(); // finishes the field being left, and refills the VAT panel from the grid
    if (focusWidget() != button) return false; // the field refused to be left (no valid date, say)
    runChecks();
    if (!check_.write_enabled) return false; // a fault found by that last check stops the write
    if (!session_.isOpen()) {
        warn(this, journal_in_use_text());
        return false;
    }
    if (session_.control.is_month_closed(doc_.header.month)) {
        warn(this, closed_month_write_text());
        scUcetniObdobi_->setFocus();
        return false;
    }
    qint64 book_row = 0;
    int book = 0;
    if (!write_into_book(book_row, book)) return false;
    const WriteOutcome out =
        write_document(session_.database(), doc_, rules(), session_.year, DateValue::now(),
                       doc_.header.month == own_batch_month_ ? own_batch_ : 0);
    if (!out.written()) {
        // The book row stands for this document only: it goes with it.
        if (book_row > 0) remove_book_row(session_.invoicingFolder, book, book_row);
        warn(this, out.message);
        if (out.status == WriteOutcome::Status::ClosedMonth) scUcetniObdobi_->setFocus();
        return false;
    }
    own_batch_ = volna_davka_ = out.batch;
    own_batch_month_ = doc_.header.month;
    gbDavka_->setTitle(QStringLiteral("Dávka %1").arg(volna_davka_));
    if (mode == 2) {
        preview_report(this, accounting_document_report(DocumentForm::Written, read_firm_setup(session_.database()),
                                                        session_.year, read_document_approval(session_.ledgerFolder),
                                                        QDateTime::currentDateTime()),
                             written_rows_sources(session_.database(), out.row_ids), objectName());
    }
    if (!doc_.is_invoice()) remember_counter_account();
    mark_picked_book_row();
    clear_entry(doc_, 1);
    doc_.open_items.dates_set = false;
    if (doc_.is_invoice()) {
        show_document();
        StringGrid3_->goTo(1, 1);
        Edit35_->setFocus();
    } else {
        hide_panels();
        StringGrid1_->setFocus();
        StringGrid1_->goTo(1, 1);
    }
    btZapsat_->setEnabled(false);
    btZapisADoklad_->setEnabled(false);
    btProhlizet_->setEnabled(true);
    earlier_totals();
    show_totals();
    return true;
}

// A book row picked for this document is marked posted now that the document is written.
void JournalEntryWindow::mark_picked_book_row() {
    if (!picked_book_.any()) return;
    const PickedBookRow row = picked_book_;
    picked_book_ = {};
    if (!mark_book_row_posted(session_.invoicingFolder, row, doc_.header.month, cell_integer(doc_.header.document)))
        warn(this, QStringLiteral("Fakturu vybranou z knihy %1 mezitím odstranil jiný program; "
                                  "v knize proto nebyla označena jako zaúčtovaná.")
                       .arg(row.book));
}

// The book entry before the journal write; false when it was closed without writing the book row.
bool JournalEntryWindow::write_into_book(qint64& row_id, int& book) {
    const EntryRules r = rules();
    if (!document_for_book(doc_, r)) return true;
    const bool also = write_into_book_too(session_.control.invoice_book_link,
                                          [this] { return ask_yes_no(book_question_text(), windowTitle()); });
    if (!also) return true;
    if (!book_window_) book_window_ = new BookEntryWindow(session_.invoicingFolder, session_.year, this);
    book_window_->setEntry(book_entry_from(doc_, r), session_.firmLabel);
    pnTlacitka_->hide();
    btPokladniDoklad_->hide();
    book_window_->exec();
    pnTlacitka_->show();
    btPokladniDoklad_->setVisible(!doc_.is_invoice());
    row_id = book_window_->writtenRow();
    book = book_window_->entry().book.toInt();
    return book_window_->knihu_zapsal();
}

} // namespace morvel::ledger
