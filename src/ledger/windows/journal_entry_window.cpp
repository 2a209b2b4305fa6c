/*
 * Builds the dialog in which one accounting document is entered and connects its fields, grids and
 * shortcut keys. The constructor creates the widgets, hooks up the slots found by name, sets
 * today's dates in `doc_` and hides the panels. After that nearly everything is driven by signals:
 * an edit, a cursor move or leaving a field ends in runChecks() or in a handler that works on
 * `doc_`. `doc_` and the controls hold the same document twice, so code that changes `doc_` first
 * calls read_controls() and afterwards show_document(). The window is kept between uses, so each
 * opening goes through prepare() before exec().
 */
#include "ledger/windows/journal_entry_window.h"

#include "shared/widgets/field_hint.h"
#include "ledger/windows/browse/journal_browse_window.h"
#include "ledger/windows/browse/kept_window.h"
#include "ledger/core/entry/code_list_lookups.h"
#include "ledger/core/entry/entry_layout.h"
#include "ledger/core/entry/open_items.h"
#include "ledger/core/entry/vat_panel_rules.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/ledger_windows.h"
#include "ledger/windows/recap/account_balances_window.h"
#include "shared/widgets/grid_helpers/entry_grid.h"
#include "shared/widgets/calculator.h"
#include "shared/widgets/date_field.h"
#include "shared/core/desktop_open.h"
#include "shared/widgets/form_style.h"
#include "shared/core/ini_access.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/kv_edit.h"
#include "shared/core/module_state.h"
#include "shared/widgets/program_frame.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

using Col = EntryGrid::Column;
using Kind = EntryGrid::Column::Kind;

// The order of the columns is part of the contract: cells are addressed by number, counted from 1,
// so Text is the tenth column here and has to agree with `col_text`, which the constructor call
// and the partner prefill both use. Inserting a column in front of it shifts every number behind.
QList<Col> posting_columns() {
    const QColor debit = style_colour::debit_side, credit = style_colour::credit_side;
    return {{"Částka", Kind::Amount, 15, 2, true},
            {"MD-SU", Kind::Integer, 4, 0, false, debit},
            {"AU", Kind::Integer, 4, 0, false, debit},
            {"St.", Kind::Integer, 3, 0, false, debit},
            {"Výk.", Kind::Integer, 4, 0, false, debit},
            {"DAL-SU", Kind::Integer, 4, 0, false, credit},
            {"AU", Kind::Integer, 4, 0, false, credit},
            {"St.", Kind::Integer, 3, 0, false, credit},
            {"Výk.", Kind::Integer, 4, 0, false, credit},
            {QString(20, ' ') + "Text", Kind::Text, 30},
            {"Číslo faktury", Kind::Integer, 12},
            {"Kalk.jed.", Kind::Integer, 6},
            {"NJ 1", Kind::Decimal, 12, 3, true},
            {"NJ 2", Kind::Decimal, 12, 3, true}};
}

// SU and AU must stay second and third: the cursor handler shared with the distribution grid reads
// the account from cells 2 and 3 of the line.
QList<Col> advance_columns() {
    return {{"Částka", Kind::Amount, 15, 2, true},
            {"SU", Kind::Integer, 4},
            {"AU", Kind::Integer, 4},
            {"St. ", Kind::Integer, 3},
            {"Číslo faktury", Kind::Integer, 13}};
}

// SU and AU keep the same places as in the advances grid, because one handler serves both. Text is
// the sixth column, the number handed to the StringGrid3_ constructor; moving it means changing
// that 6 too.
QList<Col> distribution_columns() {
    return {{"Částka", Kind::Amount, 15, 2, true},
            {"SU", Kind::Integer, 4},
            {"AU", Kind::Integer, 4},
            {"St.", Kind::Integer, 3},
            {"Výkon", Kind::Integer, 4},
            {QString(20, ' ') + "Text", Kind::Text, 30},
            {"Kalk.jed.", Kind::Integer, 6},
            {"NJ 1", Kind::Decimal, 15, 3, true},
            {"NJ 2", Kind::Decimal, 15, 3, true}};
}

// The filter is given the number of digits and refuses a minus sign, so callers set the length of
// a field through `digits`. The Qt parent owns the edit.
QLineEdit* integer_edit(QWidget* owner, const QString& name, int digits) {
    auto* e = named(new QLineEdit(owner), name);
    attach_integer_filter(e, minus_never, digits);
    return e;
}

// Unlike the integer fields, an amount may carry a minus, as its first character. The limits 15
// and 2 are the same as those of the "Částka" columns in the grids.
QLineEdit* amount_edit(QWidget* owner, const QString& name) {
    auto* e = named(new QLineEdit(owner), name);
    attach_decimal_filter(e, minus_first_only, 15, 2);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// The public register of VAT payers, opened from the label "DIČ"; a setting with this default.
QString vat_payer_register_address() {
    // Called from the link handler, so the setting is looked up at each click on the label and not
    // once when the window is built.
    return read_ini_string(module_state().morvel_ini_path(), QStringLiteral("DPH"),
                           QStringLiteral("RegistrPlatcu"),
                           QStringLiteral("https://adisspr.mfcr.cz/dpr/DphReg"));
}

} // namespace

JournalEntryWindow::JournalEntryWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm10"));
    setProperty("helpFile", QStringLiteral("uc_mesicni_uctovani"));
    build();
    // Qt pairs slots named on_<object>_<signal> with children by their object names, here
    // scDruhDokladu and scUcetniObdobi. The widgets must therefore exist already, which is why
    // build() comes first, and renaming either object would drop its connection without a compile
    // error.
    QMetaObject::connectSlotsByName(this);
    style_form(this);
    // The same day that build() puts into DateTimePicker1_, so document and control agree from the
    // start.
    doc_.header.event_date = DateValue::today();
    doc_.vat.supply_date = doc_.vat.receipt_date = DateValue::today();
    hide_panels();
}

JournalEntryWindow::~JournalEntryWindow() {
    // Hiding the dying window moves the focus; no handler may run on the members already gone.
    disconnect(qApp, nullptr, this, nullptr);
    // The base class deletes the child widgets after this body, when `doc_` and `check_` are
    // already destroyed; a late editingFinished would otherwise still reach a lambda that uses
    // them. The search goes through all levels of children. It does not cover qApp, which is no
    // child of the window and so needs the separate disconnect above.
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

// The order of the parts matters: the buttons come before the header, which takes one of them
// over, and the panels and the invoice page come before the connections at the end, which use
// their widgets.
void JournalEntryWindow::build() {
    auto* layout = new QVBoxLayout(this);
    build_buttons();
    layout->addWidget(pnTlacitka_);

    auto* head = named(new QWidget(this), QStringLiteral("pnHlava"));
    auto* h = new QHBoxLayout(head);
    Edit1_ = integer_edit(head, QStringLiteral("Edit1"), 8);
    set_digits_hint(Edit1_, document_digits_hint);
    gbDavka_ = named(new QGroupBox(QStringLiteral("Dávka 0"), head), QStringLiteral("gbDavka"));
    auto* batch_box = new QHBoxLayout(gbDavka_);
    DateTimePicker1_ = named(new DateField(gbDavka_), QStringLiteral("DateTimePicker1"));
    DateTimePicker1_->setDate(DateValue::today());
    scUcetniObdobi_ = named(new QComboBox(gbDavka_), QStringLiteral("scUcetniObdobi"));
    batch_box->addWidget(new QLabel(QStringLiteral("Uskuteč. účet. případu"), gbDavka_));
    batch_box->addWidget(DateTimePicker1_);
    batch_box->addWidget(new QLabel(QStringLiteral("Účetní období"), gbDavka_));
    batch_box->addWidget(scUcetniObdobi_);
    // Adding the button to this layout takes it out of the pnTlacitka_ row and makes gbDavka_ its
    // parent. It therefore stays in view when with_panel_hidden() hides the button panel.
    batch_box->addWidget(btZustatky_);
    scDruhDokladu_ = named(new QComboBox(head), QStringLiteral("scDruhDokladu"));
    // on_scDruhDokladu_activated() receives the position of the chosen item as its `kind`, so the
    // order of these captions carries meaning.
    scDruhDokladu_->addItems({QStringLiteral("Všeobecný doklad"), QStringLiteral("Přijatá faktura"),
                              QStringLiteral("Vystavená faktura")});
    scVolby_ = named(new QListWidget(head), QStringLiteral("scVolby"));
    // The options are told apart by row: the itemChanged handler below tests for row 2, the third
    // caption. All three start checked, and as the handler is connected later, setting them here
    // starts no checks.
    for (const char* caption :
         {"Po zápisu vyčistit tabulku", "Po zápisu zvyšovat doklad", "Nutno dodržet podvojnost"}) {
        auto* item = new QListWidgetItem(QString::fromUtf8(caption), scVolby_);
        item->setCheckState(Qt::Checked);
    }
    scVolby_->setMaximumHeight(60);
    h->addWidget(new QLabel(QStringLiteral("Doklad"), head));
    h->addWidget(Edit1_);
    h->addWidget(gbDavka_);
    h->addWidget(scDruhDokladu_);
    h->addWidget(scVolby_);
    layout->addWidget(head);

    pnKniha_ = named(new QWidget(this), QStringLiteral("pnKniha"));
    auto* book = new QHBoxLayout(pnKniha_);
    edKniha_ = integer_edit(pnKniha_, QStringLiteral("edKniha"), 1);
    auto* search = named(new QPushButton(QStringLiteral("hledej"), pnKniha_), QStringLiteral("btHledej"));
    book->addWidget(new QLabel(QStringLiteral("kniha č."), pnKniha_));
    book->addWidget(edKniha_);
    book->addWidget(search);
    lbKnihaNelze_ = named(new QLabel(QStringLiteral("Do knihy faktur nelze vstoupit!"), this),
                          QStringLiteral("lbKnihaNelze"));
    layout->addWidget(pnKniha_);
    layout->addWidget(lbKnihaNelze_);
    connect(search, &QPushButton::clicked, this, [this] { search_book(); });

    auto* body = new QHBoxLayout;
    // Pages are numbered in the order they are added: 0 is the posting grid of a general document,
    // 1 the invoice page.
    pages_ = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    StringGrid1_ = new EntryGrid(QStringLiteral("StringGrid1"), entry_lines, posting_columns(), col_text, 20, pages_);
    pages_->addWidget(StringGrid1_);
    auto* invoice_page = named(new QWidget(pages_), QStringLiteral("tsFaktura"));
    build_invoice_page(invoice_page);
    pages_->addWidget(invoice_page);
    body->addWidget(pages_, 1);

    auto* side = new QVBoxLayout;
    open_.build(this);
    // The callback lets the VAT panel ask for a new check without knowing this class. Both panels
    // must be built before the connections below, which take their fields by pointer.
    vat_.build(this, this, [this] { runChecks(); });
    side->addWidget(open_.panel);
    side->addWidget(vat_.panel);
    side->addStretch();
    body->addLayout(side, 0);  // the panels take what they need, the grid the rest
    layout->addLayout(body);

    auto* foot = named(new QWidget(this), QStringLiteral("pnPata"));
    auto* f = new QGridLayout(foot);
    lbNazevUctu_ = named(new QLabel(foot), QStringLiteral("lbNazevUctu"));
    lbStrediska_ = named(new QLabel(foot), QStringLiteral("lbStrediska"));
    lbFaktura_ = named(new QLabel(foot), QStringLiteral("lbFaktura"));
    grRek_ = named(new QTableWidget(3, 4, foot), QStringLiteral("grRek"));
    grRek_->setHorizontalHeaderLabels(
        {QStringLiteral("Rekapit."), QStringLiteral("MD"), QStringLiteral("DAL"), QStringLiteral("Rozdíl")});
    grRek_->verticalHeader()->hide();
    grRek_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grRek_->setFocusPolicy(Qt::NoFocus);
    // All three lines, "Celkem" included, always in view.
    grRek_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grRek_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the scroll bars off, a row that did not fit could not be reached, so the height is
    // computed from its parts: column header, rows and the frame above and below. A header of 24,
    // three rows of 30 and a frame of 1 would give 24 + 90 + 2 = 116 pixels. The hidden vertical
    // header still supplies the row height.
    grRek_->setFixedHeight(grRek_->horizontalHeader()->sizeHint().height() +
                           grRek_->rowCount() * grRek_->verticalHeader()->defaultSectionSize() +
                           2 * grRek_->frameWidth());
    scChyby_ = named(new QPlainTextEdit(foot), QStringLiteral("scChyby"));
    scChyby_->setReadOnly(true);
    scChyby_->setMaximumHeight(120);
    f->addWidget(lbNazevUctu_, 0, 0);
    f->addWidget(lbStrediska_, 1, 0);
    f->addWidget(lbFaktura_, 2, 0);
    f->addWidget(grRek_, 0, 1, 3, 1);
    f->addWidget(scChyby_, 0, 2, 3, 1);
    layout->addWidget(foot);

    connect(StringGrid1_, &EntryGrid::cellEdited, this, [this] { runChecks(); });
    connect(StringGrid1_, &EntryGrid::moved, this, &JournalEntryWindow::grid_moved);
    // Leaving the posting grid (or its cell editor) refills the VAT panel from its lines.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // The cell editor is a descendant of the grid, so moving between the grid and its editor
        // does not count as leaving. A null `now`, when no widget of the program has the focus,
        // does count, and grid_left() runs then as well.
        const auto inside = [this](QWidget* w) {
            return w && (w == StringGrid1_ || StringGrid1_->isAncestorOf(w));
        };
        if (inside(old) && !inside(now)) grid_left();
    });
    for (EntryGrid* g : {StringGrid2_, StringGrid3_}) {
        connect(g, &EntryGrid::cellEdited, this, [this] { runChecks(); });
        connect(g, &EntryGrid::moved, this, [this, g](int line, int) {
            const int su_column = 2;
            runChecks();
            lbNazevUctu_->setText(
                account_label(session_.chartLines, g->cell(line, su_column), g->cell(line, su_column + 1)));
        });
    }
    // textEdited comes with each change the user types but not from setText(), so filling the
    // field from the document does not set this off. document_number_left() waits for
    // editingFinished, that is for Enter or the loss of focus.
    connect(Edit1_, &QLineEdit::textEdited, this, [this] {
        earlier_totals();
        runChecks();
    });
    connect(Edit1_, &QLineEdit::editingFinished, this, &JournalEntryWindow::document_number_left);
    // The event date is passed on to the VAT panel before the checks run, so they follow the
    // update and not the other way round.
    connect(DateTimePicker1_, &TkvEdit::exited, this, [this] {
        set_date(vat_.scDuzp, DateTimePicker1_->date());
        runChecks();
    });
    // Clearing the selection keeps a clicked option from staying highlighted. Of the three
    // options, only the double-entry one in row 2 calls for a new check; the other two concern
    // what happens after writing.
    connect(scVolby_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        scVolby_->clearSelection();
        if (scVolby_->row(item) == 2) runChecks();
    });
    connect(open_.Edit2, &QLineEdit::editingFinished, this, &JournalEntryWindow::partner_number_left);
    connect(static_cast<QPushButton*>(open_.btAdresar), &QPushButton::clicked, this,
            [this] { pick_partner(); });
    connect(vat_.lbDic, &QLabel::linkActivated, this, [] { shell_open(vat_payer_register_address()); });
    // Enter and Tab walk the header in the order of entry: document, date, period, the kind of
    // document, then the grid of a general document or the invoice number of an invoice.
    QWidget::setTabOrder(Edit1_, DateTimePicker1_);
    QWidget::setTabOrder(DateTimePicker1_, scUcetniObdobi_);
    QWidget::setTabOrder(scUcetniObdobi_, scDruhDokladu_);
    // One chain serves both kinds of document: the grid and Edit35_ lie on different pages, and Qt
    // passes over widgets that are not visible when it moves the focus.
    QWidget::setTabOrder(scDruhDokladu_, StringGrid1_);
    QWidget::setTabOrder(StringGrid1_, Edit35_);
    // Enter moves on through the panels in the order of entry.
    QList<QLineEdit*> partner_chain{open_.Edit2};
    for (QLineEdit* e : open_.address)
        partner_chain << e;
    partner_chain << open_.Edit7;
    // Each field is linked to its successor, so a chain of n fields gets n - 1 links. The last
    // one, Edit7, is connected separately below because its target is not fixed.
    for (int i = 0; i + 1 < partner_chain.size(); ++i)
        connect(partner_chain[i], &QLineEdit::returnPressed, partner_chain[i + 1],
                [next = partner_chain[i + 1]] { next->setFocus(); });
    // The kind is tested when Enter is pressed, not when the connection is made: an invoice goes
    // on to its amount field, any other document returns to the start of the partner panel.
    connect(open_.Edit7, &QLineEdit::returnPressed, this,
            [this] { (doc_.is_invoice() ? Edit8_ : open_.Edit2)->setFocus(); });
    connect(vat_.scDokladDPH, &QLineEdit::returnPressed, this, [this] { vat_.codes[0]->setFocus(); });
    for (QLineEdit* e : open_.address)
        connect(e, &QLineEdit::textEdited, this, [this] { runChecks(); });
    connect(open_.address[0], &QLineEdit::editingFinished, this, [this] {
        if (doc_.kind == DocumentKind::General && StringGrid1_->cell(1, col_text).isEmpty())
            StringGrid1_->setCell(1, col_text, open_.address[0]->text());
    });
    // While show_document() fills the controls, `showing_` is set and the handler stands back;
    // otherwise the due date stored in the document would be replaced by a computed one.
    connect(open_.DateTimePicker2, &DateField::dateChanged, this, [this](DateValue issued) {
        if (showing_) return;
        open_.DateTimePicker3->setDate(due_date_after(issued));
    });
    // Marked on leaving one of the two fields and not on dateChanged, so a due date filled in by
    // the handler above does not by itself count as set by the user.
    for (DateField* d : {open_.DateTimePicker2, open_.DateTimePicker3})
        connect(d, &TkvEdit::exited, this, [this] { doc_.open_items.dates_set = true; });
    // The position in the list is cast straight to VatDocumentPrefill, so the items must keep the
    // order of the enum. read_controls() has to come first: show_document() writes `doc_` back
    // over the controls, and anything typed but not yet read would be lost.
    connect(vat_.scPredsazovat, &QComboBox::activated, this, [this](int mode) {
        prefill_ = static_cast<VatDocumentPrefill>(mode);
        read_controls();
        prefill_vat_document(doc_, prefill_);
        show_document();
        runChecks();
    });
}

// The layout has four columns: fields and their captions in 0 and 1, the advances grid beside them
// in 2 and 3, and the distribution grid across all four below.
void JournalEntryWindow::build_invoice_page(QWidget* page) {
    auto* g = new QGridLayout(page);
    lbZauctovani_ =
        named(new QLabel(QStringLiteral("Zaúčtování přijaté faktury"), page), QStringLiteral("lbZauctovani"));
    g->addWidget(lbZauctovani_, 0, 0, 1, 4);
    Edit35_ = integer_edit(page, QStringLiteral("Edit35"), 12);
    Edit8_ = amount_edit(page, QStringLiteral("Edit8"));
    g->addWidget(new QLabel(QStringLiteral("Číslo faktury"), page), 1, 0);
    g->addWidget(Edit35_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Konečná částka"), page), 2, 0);
    g->addWidget(Edit8_, 2, 1);
    Edit25_ = integer_edit(page, QStringLiteral("Edit25"), 3);
    Edit26_ = integer_edit(page, QStringLiteral("Edit26"), 3);
    Edit27_ = integer_edit(page, QStringLiteral("Edit27"), 2);
    auto* account = new QHBoxLayout;
    for (QLineEdit* e : {Edit25_, Edit26_, Edit27_})
        account->addWidget(e);
    g->addWidget(new QLabel(QStringLiteral("SU, AU, Středisko"), page), 3, 0);
    g->addLayout(account, 3, 1);
    // `r` is captured by value so that each field reports its own index. For r = 0 the field is
    // named scFaDan1 and sits in row 4; r = 2 gives scFaDan3 in row 6, just above the distribution
    // caption in row 7.
    for (int r = 0; r < 3; ++r) {
        scFaDan_[r] = amount_edit(page, QStringLiteral("scFaDan%1").arg(r + 1));
        fa_rate_labels_[r] = new QLabel(page);
        g->addWidget(fa_rate_labels_[r], 4 + r, 0);
        g->addWidget(scFaDan_[r], 4 + r, 1);
        connect(scFaDan_[r], &QLineEdit::textEdited, this, [this, r] { invoice_tax_edited(r); });
    }
    // The 0 stands where the other two grids pass the number of their Text column; the advances
    // have no such column.
    StringGrid2_ = new EntryGrid(QStringLiteral("StringGrid2"), advance_lines, advance_columns(), 0, 18, page);
    StringGrid2_->setMaximumHeight(90);
    g->addWidget(new QLabel(QStringLiteral("Zaplacené zálohy"), page), 1, 2);
    g->addWidget(StringGrid2_, 2, 2, 4, 2);
    lbRozepsani_ =
        named(new QLabel(QStringLiteral("Rozepsání nákladů"), page), QStringLiteral("lbRozepsani"));
    StringGrid3_ = new EntryGrid(QStringLiteral("StringGrid3"), entry_lines, distribution_columns(), 6, 18, page);
    g->addWidget(lbRozepsani_, 7, 0, 1, 4);
    g->addWidget(StringGrid3_, 8, 0, 1, 4);
    lbMaByt_ = named(new QLabel(page), QStringLiteral("lbMaByt"));
    lbRozepsano_ = named(new QLabel(page), QStringLiteral("lbRozepsano"));
    lbZbyva_ = named(new QLabel(page), QStringLiteral("lbZbyva"));
    auto* figures = new QHBoxLayout;
    // The loop copies the label pointers, so the three labels must be created before it. The first
    // pair spells out its type for the whole list.
    for (auto [caption, label] :
         {std::pair{"Má být", lbMaByt_}, {"Již rozepsáno", lbRozepsano_}, {"Zbývá", lbZbyva_}}) {
        label->setAlignment(Qt::AlignRight);
        figures->addWidget(new QLabel(QString::fromUtf8(caption), page));
        figures->addWidget(label);
    }
    g->addLayout(figures, 9, 0, 1, 4);
    for (QLineEdit* e : {Edit35_, Edit8_, Edit25_, Edit26_, Edit27_})
        connect(e, &QLineEdit::editingFinished, this, [this] { runChecks(); });
    // Enter moves through the invoice fields in the order of entry.
    const QList<QWidget*> order{Edit35_,     Edit8_,      Edit25_,     Edit26_,     Edit27_,
                                scFaDan_[0], scFaDan_[1], scFaDan_[2], StringGrid3_};
    // Nine widgets give eight links. The list holds QWidget pointers because it ends in a grid,
    // and the cast finds the line edits among them; the grid itself gets no link onward.
    for (int i = 0; i + 1 < order.size(); ++i)
        if (auto* e = qobject_cast<QLineEdit*>(order[i]))
            connect(e, &QLineEdit::returnPressed, this, [next = order[i + 1], this] {
                // The cursor is put on the amount of the first line before the focus arrives, so
                // entry starts there and not where the grid was last left.
                if (next == StringGrid3_) StringGrid3_->goTo(1, 1);
                next->setFocus();
            });
}

void JournalEntryWindow::build_buttons() {
    pnTlacitka_ = named(new QWidget(this), QStringLiteral("pnTlacitka"));
    auto* row = new QHBoxLayout(pnTlacitka_);
    // Makes one button of the row and, when a key is given, an action on the window with that
    // shortcut, so the key works wherever the focus is in the dialog. The key ends in click(),
    // which gives mouse and keyboard one and the same handler. An empty key leaves the button
    // without shortcut and tooltip.
    const auto button = [&](const char* name, const char* caption, const QString& key, auto handler) {
        auto* b = named(new QPushButton(QString::fromUtf8(caption), pnTlacitka_), QString::fromLatin1(name));
        if (!key.isEmpty()) {
            b->setToolTip(key);
            auto* action = new QAction(this);
            action->setShortcut(QKeySequence(key));
            addAction(action);
            // click() by itself ignores a disabled button but not a hidden one, so visibility is
            // tested here. isVisible() is also false when a parent is hidden, which silences the
            // keys of the buttons in pnTlacitka_ while that panel is hidden.
            connect(action, &QAction::triggered, b, [b] {
                if (b->isEnabled() && b->isVisible()) b->click();
            });
        }
        connect(b, &QPushButton::clicked, this, handler);
        row->addWidget(b);
        return b;
    };
    btZapsat_ = button("btZapsat", "Zapsat", QStringLiteral("F2"), [this] { writeDocument(1); });
    btZapisADoklad_ =
        button("btZapisADoklad", "Zapsat a doklad", QStringLiteral("F3"), [this] { writeDocument(2); });
    auto* address_book = new QAction(this);
    address_book->setShortcut(QKeySequence(Qt::Key_F12));
    addAction(address_book);
    connect(address_book, &QAction::triggered, this, [this] { pick_partner(); });
    btUhrady_ = button("btUhrady", "Úhrady", QStringLiteral("F4"), [this] { invoices_to_pay(); });
    // The checks run again after the call, since the result on screen may rest on accounts that
    // were changed there; the next button does the same for outputs.
    button("btOsnova", "Osnova", QStringLiteral("F5"), [this] {
        open_chart_of_accounts(this, session_);
        runChecks();
    });
    button("btVykony", "Výkony", QStringLiteral("F6"), [this] {
        open_permitted_outputs(this, session_);
        runChecks();
    });
    btProhlizet_ = button("btProhlizet", "Prohlížet", QStringLiteral("F7"),
                          [this] { open_journal_browse_from_entry(this, session_); });
    // Without a chosen period there is no month to hand over, so the general form of the balances
    // window opens; otherwise the month goes along with the session's year.
    btZustatky_ = button("btZustatky", "Zůstatky", QStringLiteral("F8"), [this] {
        const int month = mesic_zuctovani();
        if (month == no_period)
            open_account_balances(this, session_);
        else
            show_account_balances(this, session_, month, session_.year);
    });
    btCislaDokladu_ =
        button("btCislaDokladu", "Čísla dokladů", QStringLiteral("F9"), [this] { document_numbers(); });
    button("btKalkulacka", "Kalkulačka", QStringLiteral("F10"), [] { start_calculator(); });
    button("btSmazat", "Smazat", QStringLiteral("F11"), [this] { smazat(); });
    button("btKalkJedn", "Kalk. jedn.", {}, [this] { calculation_units(); });
    btDodListy_ = button("btDodListy", "Dod. listy", {}, [this] { delivery_notes(); });
    btSouvztaz_ = button("btSouvztaz", "Souvztaž.", {}, [this] { copy_account_pair_template(); });
    // with_panel_hidden() sets the visibility of this button anew after each service window: shown
    // for a general document, hidden for an invoice.
    btPokladniDoklad_ = button("btPokladniDoklad", "Pokladní doklad", {}, [this] { cash_voucher(); });
    // As the shortcuts test isEnabled(), the keys F8, F9, F2 and F3 are dead too until these four
    // buttons are enabled.
    btZustatky_->setEnabled(false);
    btCislaDokladu_->setEnabled(false);
    btZapsat_->setEnabled(false);
    btZapisADoklad_->setEnabled(false);
    // Insert and Shift+Insert jump to the first field of the partner panel and to the document
    // number of the VAT panel. Each does nothing while its panel is hidden.
    auto* partner = new QAction(this);
    partner->setShortcut(QKeySequence(Qt::Key_Insert));
    addAction(partner);
    connect(partner, &QAction::triggered, this, [this] {
        if (open_.panel->isVisible()) open_.Edit2->setFocus();
    });
    auto* vat_document = new QAction(this);
    vat_document->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    addAction(vat_document);
    connect(vat_document, &QAction::triggered, this, [this] {
        if (vat_.panel->isVisible()) vat_.scDokladDPH->setFocus();
    });
}

// The window is made on first use and kept, so its constructor does not run again; prepare() is
// what readies it at each opening and must come before exec(), which returns when the dialog
// closes.
void show_journal_entry(QWidget* owner, LedgerSession& session) {
    JournalEntryWindow& window = kept_window<JournalEntryWindow>(owner, session);
    window.prepare();
    window.exec();
}

// A second entry point to the same window, with nothing added.
void open_monthly_posting(QWidget* owner, LedgerSession& session) {
    show_journal_entry(owner, session);
}

} // namespace morvel::ledger
