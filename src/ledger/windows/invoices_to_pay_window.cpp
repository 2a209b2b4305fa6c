/*
 * Shows the open invoices and posts the chosen one into the caller's entry. pay() stores pointers
 * to the caller's document and counter account, queues load() and runs the dialog; load() fills
 * all_, and applyFilter() derives shown_ and the grid rows from it. uhradit() uses the grid row as
 * an index into shown_, so the two must stay in the same order. The pointers are valid only while
 * pay() runs.
 */
#include "ledger/windows/invoices_to_pay_window.h"

#include "ledger/core/ledger_session.h"
#include "ledger/windows/list_grid.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QString date_text(DateValue d) {
    return d.isNull() ? QString() : d.toText();
}

// One grid row. The fourteen cells must keep the order of the titles given to grid_ in the
// constructor.
QStringList cells(const OpenInvoice& i) {
    return {i.type(),
            QString::number(i.partner),
            fixed_decimal_text(i.cfa, 0),
            format_grouped(i.remaining),
            QString::number(i.su),
            QString::number(i.au),
            format_grouped(i.invoiced),
            format_grouped(i.paid),
            date_text(i.issued),
            date_text(i.due),
            i.address[0],
            i.address[1],
            i.address[2],
            i.address[3]};
}

} // namespace

InvoicesToPayWindow::InvoicesToPayWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm72"));
    auto* layout = new QVBoxLayout(this);

    auto* loading = new QHBoxLayout;
    lbNahravam_ = new QLabel(QStringLiteral("Nahrávám data..."), this);
    ProgressBar1_ = new QProgressBar(this);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    btPrerusit_ = new QPushButton(QStringLiteral("Přerušit"), this);
    btPrerusit_->setObjectName(QStringLiteral("btPrerusit"));
    loading->addWidget(lbNahravam_);
    loading->addWidget(ProgressBar1_, 1);
    loading->addWidget(btPrerusit_);
    layout->addLayout(loading);

    pnFiltr_ = new QWidget(this);
    pnFiltr_->setObjectName(QStringLiteral("pnFiltr"));
    auto* filter = new QHBoxLayout(pnFiltr_);
    rbPrijem_ = new QRadioButton(QStringLiteral("Příjem"), pnFiltr_);
    rbPrijem_->setObjectName(QStringLiteral("rbPrijem"));
    rbVydej_ = new QRadioButton(QStringLiteral("Výdej"), pnFiltr_);
    rbVydej_->setObjectName(QStringLiteral("rbVydej"));
    rbPrijem_->setChecked(true);
    edCastka_ = new QLineEdit(pnFiltr_);
    edCastka_->setObjectName(QStringLiteral("edCastka"));
    attach_decimal_filter(edCastka_, minus_first_only, 15, 2);
    edOdbDod_ = new QLineEdit(pnFiltr_);
    edOdbDod_->setObjectName(QStringLiteral("edOdbDod"));
    attach_integer_filter(edOdbDod_, minus_never, 5);
    edCislo_ = new QLineEdit(pnFiltr_);
    edCislo_->setObjectName(QStringLiteral("edCislo"));
    attach_integer_filter(edCislo_, minus_never, 12);
    for (QLineEdit* e : {edCastka_, edOdbDod_, edCislo_})
        fit_edit_to_length(e);
    auto* all = new QPushButton(QStringLiteral("Vše"), pnFiltr_);
    all->setObjectName(QStringLiteral("btVse"));
    all->setAutoDefault(false);
    scTridit_ = new QComboBox(pnFiltr_);
    scTridit_->setObjectName(QStringLiteral("scTridit"));
    scTridit_->addItems(open_invoice_order_names());
    filter->addWidget(rbPrijem_);
    filter->addWidget(rbVydej_);
    filter->addWidget(new QLabel(QStringLiteral("Částka"), pnFiltr_));
    filter->addWidget(edCastka_);
    filter->addWidget(new QLabel(QStringLiteral("Odb / Dod"), pnFiltr_));
    filter->addWidget(edOdbDod_);
    filter->addWidget(new QLabel(QStringLiteral("Číslo faktury"), pnFiltr_));
    filter->addWidget(edCislo_);
    filter->addWidget(all);
    filter->addSpacing(12);
    filter->addWidget(new QLabel(QStringLiteral("Třídit podle"), pnFiltr_));
    filter->addWidget(scTridit_);
    filter->addStretch();
    layout->addWidget(pnFiltr_);

    grid_ = new ListGrid(QStringLiteral("DBGrid1"),
                         {QStringLiteral("Typ"), QStringLiteral("Firma"), QStringLiteral("Číslo faktury"),
                          QStringLiteral("Zbývá uhradit"), QStringLiteral("SU"), QStringLiteral("AU"),
                          QStringLiteral("Fakturováno"), QStringLiteral("Zaplaceno"), QStringLiteral("Vystaveno"),
                          QStringLiteral("Slatno"), QStringLiteral("1. řádek adresy"),
                          QStringLiteral("2. řádek adresy"), QStringLiteral("3. řádek adresy"),
                          QStringLiteral("4. řádek adresy")},
                         this);
    grid_->setMinimumSize(990, 420);
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    btUhradit_ = new QPushButton(QStringLiteral("Uhradit"), this);
    btUhradit_->setObjectName(QStringLiteral("btUhradit"));
    btZpet_ = new QPushButton(QStringLiteral("Zpět"), this);
    btZpet_->setObjectName(QStringLiteral("btZpet"));
    for (QPushButton* b : {btUhradit_, btZpet_})
        b->setAutoDefault(false);
    buttons->addWidget(btUhradit_);
    buttons->addStretch();
    buttons->addWidget(btZpet_);
    layout->addLayout(buttons);

    // Runs inside load(), when its progress callback lets events through. It only sets the flag;
    // load() itself drops the list and closes the window.
    connect(btPrerusit_, &QPushButton::clicked, this, [this] {
        btPrerusit_->hide();
        ProgressBar1_->hide();
        stopped_ = true;
    });
    // clicked comes only from the user's choice. toggled would fire for both buttons at each
    // switch and filter the list twice.
    for (QRadioButton* r : {rbPrijem_, rbVydej_})
        connect(r, &QRadioButton::clicked, this, &InvoicesToPayWindow::applyFilter);
    for (QLineEdit* e : {edCastka_, edOdbDod_})
        connect(e, &QLineEdit::editingFinished, this, &InvoicesToPayWindow::applyFilter);
    connect(edCislo_, &QLineEdit::editingFinished, this, &InvoicesToPayWindow::invoice_number_left);
    // clear() does not emit editingFinished, so the filter is applied once by hand after all three
    // fields are empty.
    connect(all, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {edCastka_, edOdbDod_, edCislo_})
            e->clear();
        applyFilter();
        edCastka_->setFocus();
    });
    connect(scTridit_, &QComboBox::activated, this, &InvoicesToPayWindow::applyFilter);
    connect(btUhradit_, &QPushButton::clicked, this, &InvoicesToPayWindow::uhradit);
    connect(grid_, &ListGrid::rowActivated, this, &InvoicesToPayWindow::uhradit);
    connect(btZpet_, &QPushButton::clicked, this, &QDialog::reject);
    style_form(this);
}

// `doc` and `counter` are borrowed for the time of exec() and forgotten afterwards. paid_ starts
// false and only uhradit() sets it, so leaving by btZpet_ or by interrupting the load returns
// false.
bool InvoicesToPayWindow::pay(EntryDocument& doc, CounterAccount& counter) {
    doc_ = &doc;
    counter_ = &counter;
    paid_ = false;
    setWindowTitle(window_caption(QStringLiteral("Úhrady"), session_.firmLabel));
    all_.clear();
    shown_.clear();
    grid_->setRows({});
    pnFiltr_->hide(); // until the list is loaded
    // The zero timer fires once exec() runs its event loop, so the window is already up while the
    // progress bar moves, and the reject() of an interrupted load has a running dialog to end.
    QTimer::singleShot(0, this, &InvoicesToPayWindow::load);
    exec();
    all_.clear();
    shown_.clear();
    doc_ = nullptr;
    counter_ = nullptr;
    return paid_;
}

void InvoicesToPayWindow::load() {
    for (QLineEdit* e : {edCastka_, edOdbDod_, edCislo_})
        e->clear();
    pnFiltr_->hide();
    lbNahravam_->show();
    ProgressBar1_->show();
    btPrerusit_->show();
    ProgressBar1_->setValue(0);
    stopped_ = false;
    all_ = load_open_invoices(session_.database(), session_.control, [this](int done, int total) {
        // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator, so a total
        // of 0 is raised to 1.
        ProgressBar1_->setMaximum(std::max(total, 1));
        ProgressBar1_->setValue(done);
        // Without this the bar would not repaint and a click on btPrerusit_ would wait until the
        // loading ended. The return value then reports the click to the loader.
        QApplication::processEvents();
        return !stopped_;
    });
    // An interrupted load leaves only part of the invoices, so the list is thrown away rather than
    // offered for payment.
    if (stopped_) {
        all_.clear();
        reject();
        return;
    }
    ProgressBar1_->hide();
    btPrerusit_->hide();
    lbNahravam_->hide();
    pnFiltr_->show();
    // Setting the index from code does not emit activated, hence the explicit applyFilter() below.
    scTridit_->setCurrentIndex(0);
    applyFilter();
    edCastka_->setFocus();
}

// Starts from all_ at each call, so loosening a condition brings rows back without reading the
// journal again. The rows are built after the sort, which keeps grid row n equal to shown_[n].
void InvoicesToPayWindow::applyFilter() {
    const OpenInvoiceFilter filter{rbPrijem_->isChecked(), edCastka_->text(), edOdbDod_->text(), edCislo_->text()};
    shown_.clear();
    for (const OpenInvoice& i : all_)
        if (passes(i, filter)) shown_.push_back(i);
    // The combo index is cast straight to the enum, so open_invoice_order_names() must list the
    // names in the order of the OpenInvoiceOrder values.
    sort_open_invoices(shown_, static_cast<OpenInvoiceOrder>(scTridit_->currentIndex()));
    QList<QStringList> rows;
    rows.reserve(qsizetype(shown_.size()));
    for (const OpenInvoice& i : shown_)
        rows << cells(i);
    // The flags go by column: false for the type, true for the seven numeric columns from the
    // partner to the paid amount. The dates and address lines after them get none.
    grid_->setRows(std::move(rows), {false, true, true, true, true, true, true, true});
    btUhradit_->setEnabled(!shown_.empty());
}

// Moves the focus to the likely next step: no match goes to btZpet_, a single match to btUhradit_,
// and several to the grid for a choice.
void InvoicesToPayWindow::invoice_number_left() {
    applyFilter();
    if (shown_.empty())
        btZpet_->setFocus();
    else if (shown_.size() == 1)
        btUhradit_->setFocus();
    else
        grid_->setFocus();
}

void InvoicesToPayWindow::uhradit() {
    const int row = grid_->currentRowIndex();
    // doc_ is null outside pay(), and the row can be out of range when the filter left nothing;
    // either way the window stays open and the entry untouched.
    if (!doc_ || row < 0 || row >= int(shown_.size())) return;
    // The entry is filled before accept() ends exec(), because pay() drops the pointers as soon as
    // exec() returns.
    pay_open_invoice(*doc_, shown_[size_t(row)], session_.control, *counter_);
    paid_ = true;
    accept();
}

} // namespace morvel::ledger
