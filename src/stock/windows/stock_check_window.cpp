/*
 * Lists the stock items returned by check_stock_states(), shows the movements of the selected one,
 * and lets the user rewrite its states or correct a single movement. runCheck() fills checked_ and
 * the left table; selecting an item there leads to showItemMovements(), which fills shown_ and the
 * right table. Row r of a table stands for element r of its list, and the editing methods rely on
 * this, so neither table may be sorted or refilled on its own. Both edits ask through askState(),
 * write to the database and then read the movements again.
 */
#include "stock/windows/stock_check_window.h"

#include "platform/file_error.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/grid_export.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "stock/core/movements/entry_form.h"
#include "stock/windows/plain_button.h"
#include "stock/core/cards/shown_numbers.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::stock {

namespace {

QTableWidget* table(QWidget* parent, const QString& name, const QStringList& headers) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(name);
    t->setColumnCount(headers.size());
    t->setHorizontalHeaderLabels(headers);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    return t;
}

QTableWidgetItem* cell(const QString& text, bool right = false) {
    auto* item = new QTableWidgetItem(text);
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Fixed decimals with a comma and no digit grouping: 1234.5 with 2 decimals becomes "1234,50".
QString decimals_text(double x, int decimals) {
    return QString::number(x, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

StockCheckWindow::StockCheckWindow(StockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm142"));
    set_help_topic(this, QStringLiteral("za_kontrola_stavu"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    items_ = table(this, QStringLiteral("DBGrid1"), {QStringLiteral("Nomenklatura"), QStringLiteral("Mat. sk."),
                                                     QStringLiteral("Sklad"), QStringLiteral("Stav")});
    items_->setMaximumWidth(420);
    top->addWidget(items_);
    movements_ = table(this, QStringLiteral("DBGrid2"),
                       {QStringLiteral("Datum"), QStringLiteral("Pohyb"), QStringLiteral("Množství"), QStringLiteral("Cena"),
                        QStringLiteral("Celkem Kč"), QStringLiteral("Stav množství"), QStringLiteral("Stav Kč"),
                        QStringLiteral("Dod. list"), QStringLiteral("Odběratel"), QStringLiteral("Doklad"),
                        QStringLiteral("Číslo faktury"), QStringLiteral("Položka účetnictví")});
    top->addWidget(movements_, 1);
    layout->addLayout(top, 1);
    auto* buttons = new QHBoxLayout;
    all_ = new QCheckBox(QStringLiteral("Všechny nomenklatury"), this);
    all_->setObjectName(QStringLiteral("scVsechny"));
    auto* check = plain_button(this, QStringLiteral("Button2"), QStringLiteral("Zjisti nesrovnalosti"));
    rebuild_ = plain_button(this, QStringLiteral("Button3"), QStringLiteral("Upravit stavy"));
    auto* row = plain_button(this, QStringLiteral("Button6"), QStringLiteral("Upravit řádek"));
    auto* print = plain_button(this, QStringLiteral("Button4"), QStringLiteral("Tisk"));
    auto* workbook = plain_button(this, QStringLiteral("Button5"), QStringLiteral("Export"));
    auto* back = plain_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    buttons->addWidget(all_);
    for (QPushButton* b : {check, rebuild_, row, print, workbook}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(check, &QPushButton::clicked, this, [this] { runCheck(); });
    // clicked is not sent by setChecked(), so open_check() can reset the box without starting an
    // extra check.
    connect(all_, &QCheckBox::clicked, this, [this] { runCheck(); });
    connect(rebuild_, &QPushButton::clicked, this, [this] { rebuildCurrent(); });
    connect(row, &QPushButton::clicked, this, [this] { correctCurrentMovement(); });
    connect(movements_, &QTableWidget::cellDoubleClicked, this, [this] { correctCurrentMovement(); });
    connect(items_, &QTableWidget::currentCellChanged, this, [this] { showItemMovements(); });
    // The local button `print` hides the method of the same name, hence `this->`.
    connect(print, &QPushButton::clicked, this, [this] { this->print(); });
    connect(workbook, &QPushButton::clicked, this, [this] { exportMovements(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    resize(1240, 760);
}

void StockCheckWindow::open_check() {
    setWindowTitle(session_.caption(QStringLiteral("Kontrola stavu zásob")));
    all_->setChecked(false);
    style_form(this);
    runCheck();
    exec();
}

void StockCheckWindow::runCheck() {
    checked_ = check_stock_states(session_.database(), all_->isChecked());
    // Resizing the table and setting the current cell could send currentCellChanged and read
    // movements while the rows are still being filled. The one explicit call at the end replaces
    // those signals, and with an empty list it also clears the right table.
    const QSignalBlocker quiet(items_);
    items_->setRowCount(checked_.size());
    for (int r = 0; r < checked_.size(); ++r) {
        const CheckedItem& i = checked_[r];
        items_->setItem(r, 0, cell(i.key.nomenclature));
        items_->setItem(r, 1, cell(QString::number(i.key.group), true));
        items_->setItem(r, 2, cell(QString::number(i.key.store), true));
        items_->setItem(r, 3, cell(chain_state_text(i.state)));
    }
    if (!checked_.isEmpty()) items_->setCurrentCell(0, 0);
    showItemMovements();
}

// Reads the current item's movements into shown_ and the right table. With no current row,
// currentRow() is -1: shown_ becomes empty, the table loses its rows and the rebuild button is
// disabled.
void StockCheckWindow::showItemMovements() {
    const int r = items_->currentRow();
    rebuild_->setEnabled(r >= 0 && r < checked_.size());
    shown_ = rebuild_->isEnabled() ? item_movements(session_.database(), checked_[r].key) : QList<ItemMovement>{};
    movements_->setRowCount(shown_.size());
    for (int i = 0; i < shown_.size(); ++i) {
        const ItemMovement& m = shown_[i];
        // Zero gives an empty cell for the delivery note, customer, document, invoice and ledger
        // item; quantities and amounts keep their usual format at zero.
        const auto blank_zero = [](double x, const QString& text) { return x == 0 ? QString() : text; };
        // The order must match the headers set in the constructor. Delivery note and invoice are
        // formatted with 'f' and 0 decimals to keep all their digits: 12345678 stays "12345678",
        // not "1.23457e+07".
        const QString values[12] = {m.date.toText(), QString::number(m.code), shown_quantity(m.quantity),
                                    shown_amount(m.price), shown_amount(m.value), shown_quantity(m.stateQuantity),
                                    shown_amount(m.stateValue), blank_zero(m.deliveryNote, QString::number(m.deliveryNote, 'f', 0)),
                                    blank_zero(m.customer, QString::number(m.customer)),
                                    blank_zero(m.document, QString::number(m.document)),
                                    blank_zero(m.invoice, QString::number(m.invoice, 'f', 0)),
                                    blank_zero(m.ledgerItem, QString::number(m.ledgerItem))};
        for (int c = 0; c < 12; ++c) movements_->setItem(i, c, cell(values[c], c > 0));
    }
    movements_->resizeColumnsToContents();
    if (!shown_.isEmpty()) movements_->setCurrentCell(0, 0);
}

// Prints from the lists in memory, so the paper shows the states as last read. Without a current
// item a default key is passed.
void StockCheckWindow::print() {
    const int r = items_->currentRow();
    const StockItemKey shown = r >= 0 && r < checked_.size() ? checked_[r].key : StockItemKey{};
    show_template_print(this, QStringLiteral("za_kontrola_stavu.fr3"), stock_check_print_sources(checked_, shown, shown_),
                        objectName());
}

// Exports the cells of the right table as they were last filled; a FileError ends as a warning to
// the user.
void StockCheckWindow::exportMovements() {
    try {
        export_grid_to_excel(movements_, nullptr, openWorkbook, XlsxCells::Text);
    } catch (const FileError& e) {
        warn_user(e.message());
    }
}

// `quantity` and `value` carry the starting numbers in and the typed ones out. They are written on
// "Uložit" alone; after "Storno" or closing the dialog they are unchanged. The dialog is a local
// object that owns its widgets, so both texts must be read before the return.
bool StockCheckWindow::askState(const QString& form, const QString& caption, const QString& heading,
                                const QString& note, double& quantity, double& value) {
    QDialog dialog(this);
    dialog.setObjectName(form);
    dialog.setWindowTitle(session_.caption(caption));
    auto* grid = new QGridLayout(&dialog);
    int row = 0;
    if (!note.isEmpty()) {
        auto* text = new QLabel(note, &dialog);
        text->setWordWrap(true);
        grid->addWidget(text, row++, 0, 1, 2);
    }
    grid->addWidget(new QLabel(heading, &dialog), row++, 0, 1, 2);
    // The text offered is also the text read back: 1.23456 appears as "1,235", so digits beyond
    // the third decimal are dropped even when the user changes nothing.
    auto* q = new QLineEdit(decimals_text(quantity, 3), &dialog);
    q->setObjectName(QStringLiteral("scStavMno"));
    attach_decimal_filter(q, 1, 20, 3);
    auto* v = new QLineEdit(decimals_text(value, 2), &dialog);
    v->setObjectName(QStringLiteral("scStavKc"));
    attach_decimal_filter(v, 1, 18, 2);
    grid->addWidget(new QLabel(QStringLiteral("Množství"), &dialog), row, 0);
    grid->addWidget(q, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kč"), &dialog), row, 0);
    grid->addWidget(v, row++, 1);
    auto* box = new QDialogButtonBox(&dialog);
    box->addButton(QStringLiteral("Uložit"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btUlozit"));
    box->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btStorno"));
    connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    grid->addWidget(box, row, 0, 1, 2);
    style_form(&dialog);
    q->setFocus();
    if (dialog.exec() != QDialog::Accepted) return false;
    // Text that typed_number() gives no value for counts as 0.
    quantity = typed_number(q->text()).value_or(0);
    value = typed_number(v->text()).value_or(0);
    return true;
}

// Asks twice before writing: first for the opening state, then for consent to overwrite. Declining
// either step returns before anything is written.
void StockCheckWindow::rebuildCurrent() {
    const int r = items_->currentRow();
    if (r < 0 || r >= checked_.size()) return;
    // A proposal worked out from the movements on screen, which belong to row r because a change
    // of row reloads shown_. The user may type over it.
    OpeningState opening = opening_state(shown_);
    if (!askState(QStringLiteral("TForm143"), QStringLiteral("Stav"),
                  QStringLiteral("Počáteční stavy na začátku roku"),
                  QStringLiteral("Program se pokouší z prvního pohybu letošního roku a jeho konečných stavů zjistit "
                                 "počáteční stav. Před úpravou si původní stav vytiskněte."),
                  opening.quantity, opening.value))
        return;
    if (!ask_yes_no(QStringLiteral("Nevratně se přepíší koncové stavy (označené zeleně)!\n"
                                   "Máte vytištěn původní stav a chcete pokračovat?"),
                    QStringLiteral("Přepis koncových stavů")))
        return;
    try {
        rebuild_item_states(session_.database(), checked_[r].key, opening);
    } catch (const std::exception& e) {
        warn_user(QString::fromUtf8(e.what()));
        return;
    }
    // Reached when the rebuild threw nothing. The row is marked in place rather than by a new
    // check, so the item stays listed and selected with its new state.
    checked_[r].state = ChainState::Repaired;
    items_->item(r, 3)->setText(chain_state_text(ChainState::Repaired));
    showItemMovements();
}

// Changes the stored state of one movement, addressed by its id, to the two numbers entered. Both
// row numbers are checked first, since either table can be without a current row.
void StockCheckWindow::correctCurrentMovement() {
    const int r = items_->currentRow(), m = movements_->currentRow();
    if (r < 0 || r >= checked_.size() || m < 0 || m >= shown_.size()) return;
    double quantity = shown_[m].stateQuantity, value = shown_[m].stateValue;
    if (!askState(QStringLiteral("TForm144"), QStringLiteral("Pohyb"), QStringLiteral("Konečný stav"), QString(),
                  quantity, value))
        return;
    correct_movement_state(session_.database(), shown_[m].id, quantity, value);
    checked_[r].state = ChainState::Corrected;
    items_->item(r, 3)->setText(chain_state_text(ChainState::Corrected));
    // Reloading selects the first movement, so the row just corrected is selected again by its
    // number m.
    showItemMovements();
    movements_->setCurrentCell(m, 0);
    movements_->setFocus();
}

} // namespace morvel::stock
