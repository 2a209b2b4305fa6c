// What the entry window does: copying the controls to the document and back, the checks after
// every change, the kind and period switches, and the write.
#include "ledger/windows/browse/kept_window.h"
#include "ledger/core/code_lists/account_pair_lines.h"
#include "ledger/core/control/ledger_settings.h"
#include "ledger/core/data/journal_lookups.h"
#include "ledger/core/entry/code_list_lookups.h"
#include "ledger/core/entry/entry_layout.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "ledger/core/posting/free_batch.h"
#include "ledger/core/entry/invoice_book.h"
#include "ledger/core/entry/open_items.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/ledger_windows.h"
#include "ledger/windows/account_pair_choice_window.h"
#include "shared/widgets/grid_helpers/entry_grid.h"
#include "ledger/windows/journal_entry_window.h"
#include "platform/path_resolver.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/desktop_open.h"
#include "shared/core/ini_access.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/message_window.h"
#include "shared/widgets/program_frame.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

namespace morvel::ledger {

namespace {

QString settings_path(const LedgerSession& s) {
    return resolve_path(s.ledgerFolder + QLatin1Char('/') + ledger_settings_file_name);
}

void warn(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QStringLiteral("Upozornění"), text);
}

// Fills the caption, both sides and their difference, always in red. Debit 1500.10 against credit
// 1200.00 gives 300.10. The rounding to two places removes the binary remainder of the
// subtraction. setItem takes ownership of the new item and deletes the one it replaces, so
// repeated calls do not pile up items.
void set_recap_row(QTableWidget* grid, int row, const QString& caption, double md, double dal) {
    const QStringList cells{caption, format_grouped(md), format_grouped(dal),
                            format_grouped(round_decimal(md - dal, 2, DecimalRounding::HalfEven))};
    for (int c = 0; c < 4; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c == 3) item->setForeground(Qt::red);
        grid->setItem(row, c, item);
    }
}

// An empty or non-numeric cell gives "..." without touching the database. grid_moved compares with
// exactly this text to decide whether there is a centre to show, so both places must change
// together.
QString centre_name(store::Database& db, const QString& cell) {
    bool ok = false;
    const int centre = cell.trimmed().toInt(&ok);
    if (!ok) return QStringLiteral("...");
    return cost_centre_text(db, centre);
}

} // namespace

EntryRules JournalEntryWindow::rules() const {
    return EntryRules::of(session_);
}

// The month is worked out from the item texts, not from the index. With nothing selected the
// result is no_period, which callers test before they use it as a month.
int JournalEntryWindow::mesic_zuctovani() const {
    QStringList items;
    for (int i = 0; i < scUcetniObdobi_->count(); ++i)
        items << scUcetniObdobi_->itemText(i);
    return scUcetniObdobi_->currentIndex() < 0 ? no_period
                                               : period_month(items, scUcetniObdobi_->currentText());
}

// Reads the controls first, so the caller gets what is on the screen now. The reference points at
// the window's own doc_, which later edits, a kind switch or closing will change.
const EntryDocument& JournalEntryWindow::document() {
    read_controls();
    return doc_;
}

void JournalEntryWindow::prepare() {
    setWindowTitle(window_caption(QStringLiteral("Měsíční účtování"), session_.firmLabel));
    vat_.set_rates(session_.vat);
    const double rates[3] = {session_.vat.basic, session_.vat.reduced1, session_.vat.reduced2};
    for (int r = 0; r < 3; ++r)
        fa_rate_labels_[r]->setText(rate_text(rates[r]) + QStringLiteral(" %"));
    const QStringList periods = period_items(session_.year);
    // The list is rebuilt only when it differs in length or in its second item, so showing the
    // window again keeps the chosen period. A rebuilt list starts with no selection, and
    // mesic_zuctovani() then returns no_period.
    if (scUcetniObdobi_->count() != periods.size() || scUcetniObdobi_->itemText(1) != periods[1]) {
        scUcetniObdobi_->clear();
        scUcetniObdobi_->addItems(periods);
        scUcetniObdobi_->setCurrentIndex(-1);
    }
    // The stored number is clamped before the cast, so that a hand-edited file cannot produce a
    // value outside the three choices: 7 becomes 2 and -1 becomes 0. The same value is used as the
    // combo index below.
    prefill_ = static_cast<VatDocumentPrefill>(
        std::clamp(read_ini_integer(settings_path(session_), QStringLiteral("Konfigurace"),
                                    QStringLiteral("predsadit_dokladu_dph"), 1),
                   0, 2));
    vat_.scPredsazovat->setCurrentIndex(static_cast<int>(prefill_));
    const bool book_search = session_.control.invoice_book_link == 4 && doc_.kind != DocumentKind::Issued;
    pnKniha_->setVisible(book_search);
    lbKnihaNelze_->setVisible(!book_search);
    // The batch of an earlier showing may be another firm's: every showing takes the month's own.
    own_batch_ = 0;
    own_batch_month_ = no_period;
    const int month = mesic_zuctovani();
    if (month != no_period && session_.isOpen()) {
        volna_davka_ = free_batch(session_.database(), session_.year, month);
        gbDavka_->setTitle(QStringLiteral("Dávka %1").arg(volna_davka_));
    }
    runChecks();
    StringGrid1_->goTo(1, 1);
    Edit1_->setFocus();
}

void JournalEntryWindow::read_controls() {
    // While show_document() fills the controls, a slot it sets off can arrive here. The controls
    // not yet filled still hold old values, and reading them would overwrite the new ones in doc_.
    if (showing_) return;
    doc_.kind = static_cast<DocumentKind>(scDruhDokladu_->currentIndex());
    EntryHeader& h = doc_.header;
    h.document = Edit1_->text();
    h.month = mesic_zuctovani();
    h.event_date = date_of(DateTimePicker1_);
    h.clear_all = scVolby_->item(0)->checkState() == Qt::Checked;
    h.advance_number = scVolby_->item(1)->checkState() == Qt::Checked;
    h.must_balance = scVolby_->item(2)->checkState() == Qt::Checked;
    // Lines and columns count from 1 here, as in the grid; row 0 and column 0 are not copied. The
    // loop needs the constants from col_amount to col_nj2 to be consecutive.
    for (int line = 1; line <= entry_lines; ++line)
        for (int c = col_amount; c <= col_nj2; ++c)
            doc_.grid.at(line, c) = StringGrid1_->cell(line, c);
    InvoicePage& inv = doc_.invoice;
    inv.final_amount = Edit8_->text();
    for (int r = 0; r < 3; ++r)
        inv.taxes[r] = scFaDan_[r]->text();
    inv.partner_su = Edit25_->text();
    inv.partner_au = Edit26_->text();
    inv.partner_st = Edit27_->text();
    inv.invoice_number = Edit35_->text();
    for (int i = 1; i <= advance_lines; ++i) {
        const auto c = [&](int column) { return StringGrid2_->cell(i, column); };
        // The braces fill the line by position, so grid columns 1 to 5 must match the member order
        // and the list in show_document(): amount, su, au, st, invoice.
        inv.advances[i] = {c(1), c(2), c(3), c(4), c(5)};
    }
    for (int i = 1; i <= entry_lines; ++i) {
        const auto c = [&](int column) { return StringGrid3_->cell(i, column); };
        // Positional as well: columns 1 to 9 go from amount to nj2, in the order in which
        // show_document() writes them back.
        inv.distribution[i] = {c(1), c(2), c(3), c(4), c(5), c(6), c(7), c(8), c(9)};
    }
    open_.read(doc_.open_items);
    vat_.read(doc_.vat);
}

// The way back from doc_ to the controls. Code that changes doc_ has to call this before anything
// reads the controls again, or the change is overwritten by the old screen. The kind, period, date
// and scVolby options are not set here; a caller that changes one of them in doc_ must set its
// control too, as switch_kind does for the kind.
void JournalEntryWindow::show_document() {
    showing_ = true;
    set_text(Edit1_, doc_.header.document);
    for (int line = 1; line <= entry_lines; ++line)
        for (int c = col_amount; c <= col_nj2; ++c)
            StringGrid1_->setCell(line, c, doc_.grid.at(line, c));
    const InvoicePage& inv = doc_.invoice;
    set_text(Edit8_, inv.final_amount);
    for (int r = 0; r < 3; ++r)
        set_text(scFaDan_[r], inv.taxes[r]);
    set_text(Edit25_, inv.partner_su);
    set_text(Edit26_, inv.partner_au);
    set_text(Edit27_, inv.partner_st);
    set_text(Edit35_, inv.invoice_number);
    for (int i = 1; i <= advance_lines; ++i) {
        const AdvanceLine& a = inv.advances[i];
        const QStringList cells{a.amount, a.su, a.au, a.st, a.invoice};
        for (int c = 0; c < cells.size(); ++c)
            StringGrid2_->setCell(i, c + 1, cells[c]);
    }
    for (int i = 1; i <= entry_lines; ++i) {
        const DistributionLine& d = inv.distribution[i];
        const QStringList cells{d.amount, d.su, d.au, d.st, d.output, d.text, d.calc_unit, d.nj1, d.nj2};
        for (int c = 0; c < cells.size(); ++c)
            StringGrid3_->setCell(i, c + 1, cells[c]);
    }
    open_.show(doc_.open_items);
    vat_.show(doc_.vat);
    showing_ = false;
}

// The central round after a change: read the screen, check the document, show it again, then set
// the buttons and totals from check_. It starts by reading, so changes made directly in doc_ must
// be shown first. The guard stops it from running again out of signals raised by show_document().
void JournalEntryWindow::runChecks() {
    if (showing_) return;
    read_controls();
    check_ = complex_check(doc_, rules(), prefill_);
    // An invoice keeps its open-items and VAT panels on whatever was entered. The flags are set
    // after the check and before show_document(), which passes them on to the panels.
    if (doc_.is_invoice()) {
        doc_.open_items.shown = doc_.open_items.dates_shown = true;
        doc_.vat.shown = true;
    }
    show_document();
    scChyby_->setPlainText(check_.faults.join(QLatin1Char('\n')));
    scChyby_->setVisible(!check_.faults.isEmpty());
    btZapsat_->setEnabled(check_.write_enabled);
    btZapisADoklad_->setEnabled(check_.write_enabled);
    // Needs a general document as well as a passed check; the two write buttons above depend on
    // the check alone.
    btPokladniDoklad_->setEnabled(check_.write_enabled && !doc_.is_invoice());
    if (!doc_.is_invoice()) show_invoice_warning();
    if (doc_.vat.shown)
        vat_.show_recommendation(recommended_section(doc_.vat), vat_.scKHSekce->currentText());
    show_totals();
}

// An invoice number of a line already posted: a warning beside the grid, not a fault.
void JournalEntryWindow::show_invoice_warning() {
    lbFaktura_->clear();
    if (!session_.isOpen()) return;
    for (int line = 1; line <= entry_lines; ++line) {
        const QString& number = doc_.grid.at(line, col_invoice);
        if (!je_udaj(number)) continue;
        const QString posted = journal_date_by_invoice(session_.database(), number);
        if (!posted.isEmpty())
            lbFaktura_->setText(
                QStringLiteral("Číslo faktury %1 bylo již zúčtováno dne %2.").arg(number, posted));
    }
}

void JournalEntryWindow::show_totals() {
    const DocumentTotals& t = check_.totals;
    // "Dříve" comes from earlier_totals(), "Tento" from the last check, "Celkem" is their sum.
    // Earlier 1000 / 1000 and now 500 / 300 give 1500 / 1300 with a difference of 200.
    set_recap_row(grRek_, 0, QStringLiteral("Dříve"), earlier_md_, earlier_dal_);
    set_recap_row(grRek_, 1, QStringLiteral("Tento"), t.md, t.dal);
    set_recap_row(grRek_, 2, QStringLiteral("Celkem"), earlier_md_ + t.md, earlier_dal_ + t.dal);
    const auto kc = [](double x) { return format_grouped(x) + QStringLiteral(" Kč"); };
    lbMaByt_->setText(kc(t.should_be));
    lbRozepsano_->setText(kc(t.distributed));
    lbZbyva_->setText(kc(t.remaining));
}

// Sums what the journal already holds under this document number in the chosen month. Both sums
// are zeroed first, so a missing number or period, or a closed session, leaves no figures from
// another document. It only stores them; the recap grid changes with the next show_totals().
void JournalEntryWindow::earlier_totals() {
    earlier_md_ = earlier_dal_ = 0;
    const int month = mesic_zuctovani();
    if (!je_udaj(Edit1_->text()) || month == no_period || !session_.isOpen()) return;
    const JournalDocumentSums earlier =
        document_totals(session_.database(), month, session_.year, cell_integer(Edit1_->text()));
    earlier_md_ = earlier.debit;
    earlier_dal_ = earlier.credit;
}

void JournalEntryWindow::grid_moved(int line, int column) {
    const QString debit = centre_name(session_.database(), StringGrid1_->cell(line, col_md_st));
    const QString credit = centre_name(session_.database(), StringGrid1_->cell(line, col_dal_st));
    const bool none = debit == QLatin1String("...") && credit == QLatin1String("...");
    lbStrediska_->setText(none ? QString()
                               : QStringLiteral("Střediska: ") + debit + QStringLiteral(" / ") + credit);
    // Comes before the prefilling below, so that the cells are tested as they stand after the
    // check and its redisplay.
    runChecks();
    const EntryRules r = rules();
    if (column == col_text && !je_udaj(StringGrid1_->cell(line, col_text)) && !session_.textLines.isEmpty()) {
        QString key;
        // Joins the account cells into a fixed-width key: in each group of four the third is
        // padded to two digits, the others to three. The cells 221, 1, 5 and 0 give 221, 001, 05
        // and 000, that is 22100105000.
        for (int c = col_md_su; c <= col_dal_output; ++c)
            key += zero_pad(cell_integer(StringGrid1_->cell(line, c)), (c - col_md_su) % 4 == 2 ? 2 : 3);
        // Only an empty text cell is filled, so text typed by the user stays. The value goes to
        // the grid alone and reaches doc_ with the next read_controls().
        StringGrid1_->setCell(line, col_text, prefilled_text(session_.textLines, key));
    }
    // An empty invoice cell is filled only when the debit or the credit account of the line is one
    // that carries invoice numbers.
    if (column == col_invoice && !je_udaj(StringGrid1_->cell(line, col_invoice)) &&
        (r.carries_invoice_number(cell_integer(StringGrid1_->cell(line, col_md_su))) ||
         r.carries_invoice_number(cell_integer(StringGrid1_->cell(line, col_dal_su)))))
        for (int above = line - 1; above >= 1; --above)
            if (je_udaj(StringGrid1_->cell(above, col_invoice))) {
                StringGrid1_->setCell(line, col_invoice, StringGrid1_->cell(above, col_invoice));
                break;
            }
    // Picks the side the cursor is on; 0 means a column outside both account groups, and the label
    // is emptied. The lookup below takes the analytic part from su_column + 1, so that column must
    // stay right behind the su column on both sides.
    const int su_column = column >= col_md_su && column <= col_md_output     ? col_md_su
                          : column >= col_dal_su && column <= col_dal_output ? col_dal_su
                                                                             : 0;
    lbNazevUctu_->setText(su_column ? account_label(session_.chartLines, StringGrid1_->cell(line, su_column),
                                                    StringGrid1_->cell(line, su_column + 1))
                                    : QString());
}

void JournalEntryWindow::grid_left() {
    lbNazevUctu_->clear();
    if (doc_.kind != DocumentKind::General || !doc_.vat.shown) return;
    read_controls();
    fill_vat_panel_from_grid(doc_, rules());
    prefill_vat_document(doc_, prefill_);
    // Must stand before runChecks(), which begins by reading the controls: without it the filled
    // VAT panel and document number would be replaced in doc_ by the old screen. The other
    // handlers keep the same order of read, change, show, check.
    show_document();
    runChecks();
}

void JournalEntryWindow::document_number_left() {
    if (!session_.isOpen()) return;
    const QString posted = journal_date_by_document(session_.database(), cell_integer(Edit1_->text()));
    if (!posted.isEmpty()) {
        QMessageBox::information(
            this, windowTitle(),
            QStringLiteral("Číslo dokladu %1 bylo již zúčtováno dne %2.").arg(Edit1_->text(), posted));
        // A number already posted gets only the message; the VAT document is not prefilled from it
        // and the checks do not run.
        return;
    }
    read_controls();
    prefill_vat_document(doc_, prefill_);
    show_document();
    runChecks();
}

// Only a number the user typed changes the partner: leaving the field otherwise keeps an address
// corrected by hand.
void JournalEntryWindow::partner_number_left() {
    if (!open_.Edit2->isModified()) return;
    // Clearing the mark makes one typed number cause one lookup. Leaving the field again without
    // typing then returns at the test above.
    open_.Edit2->setModified(false);
    read_controls();
    if (!je_udaj(doc_.open_items.partner)) return;
    fill_partner(cell_integer(doc_.open_items.partner));
}

// Serves both a typed number and one picked from the list. An unknown number is not ignored: the
// partner data are cleared, so the address of the previous partner cannot stay beside the new
// number. The message comes last, when the form already shows the cleared fields.
void JournalEntryWindow::fill_partner(int number) {
    if (!session_.isOpen()) return;
    const std::optional<Partner> partner = find_partner(session_.database(), number);
    read_controls();
    if (partner)
        apply_partner(doc_, *partner);
    else
        clear_partner(doc_);
    show_document();
    runChecks();
    if (!partner)
        warn(this, QStringLiteral("Partner číslo %1 není v adresáři: adresa a DIČ dokladu byly vymazány.").arg(number));
}

void JournalEntryWindow::pick_partner() {
    if (!session_.isOpen() || !open_.panel->isVisible()) return;
    if (const std::optional<int> number = choose_partner(this, session_)) fill_partner(*number);
}

// "hledej": the book list belongs to the book window; here its preconditions.
void JournalEntryWindow::search_book() {
    const QString book = edKniha_->text().trimmed();
    // The tests build on each other: the book must be a valid number before a table name is made
    // from it. Text that is not a number becomes 0 in toInt() and is left to is_book_number().
    // Each failed test puts the focus on the field to correct, and pick_from_book() runs only when
    // all have passed.
    if (book.isEmpty()) {
        warn(this, QStringLiteral("Nezadali jste pořadové číslo knihy."));
        edKniha_->setFocus();
    } else if (!is_book_number(book.toInt()) ||
               !store::Database(session_.invoicingFolder).tableExists(book_table_name(book.toInt()))) {
        warn(this, QStringLiteral("Soubor \"KNIHA%1.DB\" neexistuje.").arg(book));
        edKniha_->setFocus();
    } else if (!je_udaj(Edit1_->text())) {
        warn(this, QStringLiteral("Nezadali jste číslo účetního dokladu."));
        Edit1_->setFocus();
    } else if (mesic_zuctovani() == no_period) {
        warn(this, QStringLiteral("Nezadali jste účetní období."));
        scUcetniObdobi_->setFocus();
    } else {
        pick_from_book(book.toInt());
    }
}

void JournalEntryWindow::invoice_tax_edited(int index) {
    read_controls();
    fill_vat_panel_from_invoice_tax(doc_, index, rules());
    show_document();
    // A lone "-" is the start of a negative amount still being typed, so the checks wait for the
    // next edit.
    if (scFaDan_[index]->text() != QLatin1String("-")) runChecks();
}

void JournalEntryWindow::on_scDruhDokladu_activated(int kind) {
    switch_kind(static_cast<DocumentKind>(kind));
}

void JournalEntryWindow::switch_kind(DocumentKind kind) {
    scDruhDokladu_->setCurrentIndex(static_cast<int>(kind));
    const bool invoice = kind != DocumentKind::General;
    // doc_.kind still holds the kind being left, because read_controls() runs further down. The
    // size is therefore taken only on the way from a general document to an invoice; going from
    // one invoice kind to the other does not overwrite it with the wider layout.
    if (invoice && doc_.kind == DocumentKind::General) general_size_ = size();
    const bool received = kind == DocumentKind::Received;
    pages_->setCurrentIndex(invoice ? 1 : 0);
    const bool book_search = session_.control.invoice_book_link == 4 && kind != DocumentKind::Issued;
    pnKniha_->setVisible(book_search);
    lbKnihaNelze_->setVisible(!book_search);
    btPokladniDoklad_->setVisible(!invoice);
    btUhrady_->setEnabled(!invoice);
    btDodListy_->setEnabled(!invoice);
    btSouvztaz_->setEnabled(!invoice);
    read_controls();
    doc_.kind = kind;
    // The entry is emptied at each switch, and picked_book_ goes with it so that no book choice
    // outlives the entry it belonged to.
    clear_entry(doc_, 3);
    picked_book_ = {};
    doc_.open_items.dates_set = false;
    doc_.open_items.shown = doc_.open_items.dates_shown = invoice;
    doc_.vat.shown = invoice;
    if (invoice) {
        lbZauctovani_->setText(received ? QStringLiteral("Zaúčtování přijaté faktury")
                                        : QStringLiteral("Zaúčtování vystavené faktury"));
        lbRozepsani_->setText(received ? QStringLiteral("Rozepsání nákladů")
                                       : QStringLiteral("Rozepsání výnosů"));
        const int account =
            received ? session_.control.suppliers_account : session_.control.customers_account;
        // Set after the clearing and before show_document(), which carries it to Edit25_; from
        // there the next read_controls() takes it back.
        doc_.invoice.partner_su = QString::number(account);
    }
    show_document();
    runChecks();
    // The arrows step through the kinds in the list itself: it keeps the focus, and Enter or Tab
    // goes on to the invoice number or the grid.
    const bool chosen_in_list = scDruhDokladu_->hasFocus();
    if (invoice) {
        if (!chosen_in_list) Edit35_->setFocus();
    } else {
        if (!chosen_in_list) {
            StringGrid1_->setFocus();
            StringGrid1_->goTo(1, 1);  // Tab into the grid opens this cell as well
        }
        // Back to the size of a general document: the invoice panels' width is not kept.
        if (general_size_.isValid()) {
            // The layout is recomputed at once, so that minimumSizeHint() no longer counts the
            // invoice page's hidden controls. The larger value wins in each direction: a kept 900
            // x 600 with a minimum of 950 x 580 gives 950 x 600.
            layout()->activate();
            resize(general_size_.expandedTo(minimumSizeHint()));
        }
    }
}

void JournalEntryWindow::on_scUcetniObdobi_activated(int) {
    btZustatky_->setEnabled(true);
    const int month = mesic_zuctovani();
    // A closed month ends here after the warning: the earlier sums and the batch number are not
    // worked out for it.
    if (session_.control.is_month_closed(month)) {
        warn(this, QStringLiteral("POZOR: tento měsíc je již uzavřený !!!"));
        return;
    }
    earlier_totals();
    // A batch already taken for this month is used again. With own_batch_month_ at March, going to
    // April asks for a free batch, and coming back to March returns own_batch_. prepare() resets
    // the pair at each showing.
    volna_davka_ =
        month == own_batch_month_ ? own_batch_ : free_batch(session_.database(), session_.year, month);
    gbDavka_->setTitle(QStringLiteral("Dávka %1").arg(volna_davka_));
    runChecks();
    btCislaDokladu_->setEnabled(true);
}

// Turns the optional panels off, empties the VAT data and blocks writing. It ends with
// show_document() and not runChecks(), because the checks would set the write buttons again from
// their own result.
void JournalEntryWindow::hide_panels() {
    doc_.open_items.shown = doc_.open_items.dates_shown = false;
    doc_.vat.shown = false;
    doc_.vat.clear_all();
    doc_.open_items.dates_set = false;
    btZapsat_->setEnabled(false);
    btZapisADoklad_->setEnabled(false);
    show_document();
}

void JournalEntryWindow::smazat() {
    read_controls();
    // An invoice keeps its panels and only loses its contents; a general document also has the
    // panels put away and goes back to the first grid cell.
    if (doc_.is_invoice()) {
        clear_entry(doc_, 3);
        picked_book_ = {};
        doc_.open_items.dates_set = false;
        show_document();
        runChecks();
    } else {
        clear_entry(doc_, 2);
        picked_book_ = {};
        show_document();
        runChecks();
        // Has to follow runChecks(), which would otherwise redisplay the form and set the buttons
        // after the panels were put away.
        hide_panels();
        StringGrid1_->setFocus();
        StringGrid1_->goTo(1, 1);
    }
    // runChecks() above set these from the check result; after clearing there is nothing to write,
    // so they are switched off for both kinds.
    btZapsat_->setEnabled(false);
    btZapisADoklad_->setEnabled(false);
}

void JournalEntryWindow::calculation_units() {
    // Either the file in the ledger folder or the table in the open database is enough. isOpen()
    // is asked before database() is used.
    if (!QFileInfo::exists(session_.ledgerFolder + QStringLiteral("/Kalk_jed.db")) &&
        !(session_.isOpen() && session_.database().tableExists(QStringLiteral("Kalk_jed")))) {
        warn(this, QStringLiteral(
                       "Nebyl nalezen soubor \"KALK_JED.DB\".\nSoubor založíte ve volbě \"KALKULACE\"."));
        return;
    }
    open_calculation_units(this, session_);
    runChecks();
    if (doc_.kind == DocumentKind::General) StringGrid1_->setFocus();
}

void JournalEntryWindow::copy_account_pair_template() {
    // The buttons are hidden while the choice window is up and come back below on either outcome,
    // so no early return may be added in between.
    pnTlacitka_->hide();
    btPokladniDoklad_->hide();
    const std::optional<int> number = kept_window<AccountPairChoiceWindow>(this, session_).choose();
    if (number && session_.isOpen()) {
        // The template counts from 0 and the grid from 1: lines[0][0] goes to row 1, column 1.
        // Cells covered by the template are overwritten, rows below its last line stay. A
        // cancelled choice leaves number empty and the grid as it was.
        const std::vector<AccountPairLine> lines = account_pair_lines(session_.database(), *number);
        for (int i = 0; i < static_cast<int>(lines.size()); ++i)
            for (int column = 1; column <= static_cast<int>(lines[i].size()); ++column)
                StringGrid1_->setCell(i + 1, column, lines[i][column - 1]);
    }
    // Brings the copied cells into doc_ and checks them; setCell alone changes only the grid.
    runChecks();
    pnTlacitka_->show();
    btPokladniDoklad_->show();
    StringGrid1_->goTo(1, 1);
    StringGrid1_->setFocus();
}

void JournalEntryWindow::delivery_notes() {
    const QString folder = session_.stockFolder + QLatin1Char('/');
    if (!store::Database(session_.stockFolder).tableExists(QStringLiteral("Pohyby"))) {
        warn(this, QStringLiteral("Soubor \"%1POHYBY.DB\" nebyl nalezen.\nDodací listy proto nelze vyhledat.")
                       .arg(folder));
        return;
    }
    choose_delivery_note();
}

void JournalEntryWindow::reject() {
    read_controls();
    // The question is asked only when amounts would be lost. Answering no returns without calling
    // the base class, which keeps the window open with the entry intact. QDialog::reject() goes on
    // to done(), where the entry is cleared.
    if (has_unwritten_amounts(doc_) &&
        !ask_yes_no(QStringLiteral("Doklad není zapsaný. Zavřít okno a doklad zahodit?"), windowTitle()))
        return;
    QDialog::reject();
}

void JournalEntryWindow::done(int result) {
    try {
        // Only a choice the user changed is written: an entry window only looked at writes nothing.
        const int held = read_ini_integer(settings_path(session_), QStringLiteral("Konfigurace"),
                                          QStringLiteral("predsadit_dokladu_dph"), 1);
        if (held != static_cast<int>(prefill_))
            write_ini_integer(settings_path(session_), QStringLiteral("Konfigurace"),
                              QStringLiteral("predsadit_dokladu_dph"), static_cast<int>(prefill_));
    } catch (...) {
        // a settings file that cannot be written keeps its value; closing goes on
    }
    // Runs for accepted and rejected closings alike and leaves an empty entry for the next
    // showing. hide_panels() also shows the cleared document, so the controls do not hold the old
    // one when prepare() reads them again.
    read_controls();
    clear_entry(doc_, 2);
    picked_book_ = {};
    hide_panels();
    earlier_totals();
    QDialog::done(result);
}

} // namespace morvel::ledger
