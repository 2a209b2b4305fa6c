/*
 * Fills one invoice line from a stock card chosen in a modal dialog. pick() remembers the target
 * line and the price mode, loads the cards through refilter() and runs the dialog. The current
 * grid row selects the card, which showCard() displays before it hands on to check(), where the
 * take buttons are enabled or disabled. take() then writes the card, the price level and the stock
 * entries into the line and accepts. A grid row and its card share one index, so the grid and
 * cards_ have to be rebuilt together.
 */
#include "invoicing/windows/issued/price_list_picker_window.h"

#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/issued/invoice_arithmetic.h"
#include "invoicing/windows/issued/issued_invoice_widgets.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace morvel::invoicing {

namespace {

// Amounts within 0.001 of zero count as not given, so a rounding residue such as 0.0004 shows
// "..." while 0.01 goes on to cell_text().
QString price_text(double x) { return std::fabs(x) <= 0.001 ? QStringLiteral("...") : cell_text(x); }

// Code 0 stands for no movement, and the date and document are then ignored. Otherwise 5 March
// 2024, document 120 and code 31 give "5.3.2024   120   31".
QString last_movement(DateValue date, int document, int code) {
    if (code == 0) return QStringLiteral("...   ...   ...");
    return date.date().toString(QStringLiteral("d.M.yyyy")) + QStringLiteral("   ") + QString::number(document) +
           QStringLiteral("   ") + QString::number(code);
}

} // namespace

// Both tables are required: an empty result from find_entry() for either one makes the picker
// unavailable.
bool picker_available(const InvoicingSession& session) {
    const QDir stock(session.ledger.stockFolder);
    return !find_entry(stock.path(), QStringLiteral("Cenik.Db")).isEmpty() &&
           !find_entry(stock.path(), QStringLiteral("Pohyby.db")).isEmpty();
}

PriceListPicker::PriceListPicker(InvoicingSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm13"));
    setWindowTitle(window_caption(QStringLiteral("Ceník")));
    setWindowFlag(Qt::Window, true);
    set_help_topic(this, QStringLiteral("fa_cenik"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(0, 8, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("sklad"), QStringLiteral("mat.sk."), QStringLiteral("nomenklatura"),
                                      QStringLiteral("n á z e v"), QStringLiteral("množství"),
                                      QStringLiteral("skladová cena"), QStringLiteral("Kč celkem"),
                                      QStringLiteral("měr.jed.")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->hide();
    // Column 3 is the card's name. It takes the width left by the others, so
    // resizeColumnsToContents() in refilter() does not fix its size.
    grid_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    layout->addWidget(grid_, 1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(buildPrices());
    lower->addWidget(buildStockFields());
    layout->addLayout(lower);
    layout->addWidget(buildFilter());
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    // A QDialog makes its push buttons auto-default, and Enter in an entry would then press one of
    // them.
    back->setAutoDefault(false);
    // Escape is bound to the button, not left to QDialog, so that it also runs the clearing of the
    // filter below.
    back->setShortcut(QKeySequence(Qt::Key_Escape));
    layout->addWidget(back, 0, Qt::AlignRight);
    connect(back, &QPushButton::clicked, this, [this] {
        // The dialog object can be run again with its texts intact, so backing out empties the
        // filter and the next pick() starts from the unfiltered list. Taking a card leaves the
        // filter as it is.
        for (QLineEdit* e : {store_, group_, nomenclature_, name_}) e->clear();
        reject();
    });
    // Connected after the builders have run, because showCard() and the check() it calls reach
    // into the price cells, the labels, the stock entries and the error list.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { showCard(); });
    resize(1100, 760);
}

// Builds the price table and the take buttons. prices_ counts the price levels from 0, while take_
// counts them from 1 and keeps slot 0 for taking the card without a price. The column for level 1
// is thus headed "Cena 2", its cells are edCena2_1 to edCena2_4 and its button is take_[2].
QWidget* PriceListPicker::buildPrices() {
    auto* box = new QGroupBox(QStringLiteral("Prodejní ceny"), this);
    auto* grid = new QGridLayout(box);
    const QStringList rows{QStringLiteral("Prodejní bez"), QStringLiteral("% DPH"), QStringLiteral("DPH Kč"),
                           QStringLiteral("Prodejní včetně")};
    for (int r = 0; r < 4; ++r) grid->addWidget(new QLabel(rows[r], box), r + 1, 0);
    for (int level = 0; level < 3; ++level) {
        grid->addWidget(new QLabel(QStringLiteral("Cena %1").arg(level + 1), box), 0, level + 1);
        for (int r = 0; r < 4; ++r) {
            auto* cell = new QLineEdit(box);
            cell->setReadOnly(true);
            cell->setObjectName(QStringLiteral("edCena%1_%2").arg(level + 1).arg(r + 1));
            cell->setAccessibleName(rows[r]);
            prices_[level][r] = cell;
            grid->addWidget(cell, r + 1, level + 1);
        }
        take_[level + 1] = new QPushButton(QStringLiteral("Dosaď"), box);
        take_[level + 1]->setObjectName(QStringLiteral("btDosad%1").arg(level + 1));
        grid->addWidget(take_[level + 1], 5, level + 1);
    }
    take_[0] = new QPushButton(QStringLiteral("Dosaď bez ceny"), box);
    take_[0]->setObjectName(QStringLiteral("btDosadBezCeny"));
    grid->addWidget(take_[0], 5, 0);
    for (int level = 0; level < 4; ++level) {
        take_[level]->setAutoDefault(false);
        // The level is captured by value because the loop variable is gone by the time of the
        // click. It is the same number that check() passes to level_given(), so a button and its
        // enabling rule agree.
        connect(take_[level], &QPushButton::clicked, this, [this, level] { take(level); });
    }
    lastReceipt_ = new QLabel(box);
    lastIssue_ = new QLabel(box);
    grid->addWidget(new QLabel(QStringLiteral("Posl. příjem"), box), 6, 0);
    grid->addWidget(lastReceipt_, 6, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Posl. výdej"), box), 7, 0);
    grid->addWidget(lastIssue_, 7, 1, 1, 3);
    return box;
}

// Builds the entries that fields() collects for the stock record, with the list where check()
// shows its errors beside them.
QWidget* PriceListPicker::buildStockFields() {
    auto* box = new QGroupBox(QStringLiteral("Do skladové evidence zapsat"), this);
    auto* row = new QHBoxLayout(box);
    auto* form = new QFormLayout;
    movement_ = named_edit(box, QStringLiteral("edPohyb"), 2, Digits);
    slip_ = named_edit(box, QStringLiteral("edProdejka"), 8, Digits);
    centre_ = named_edit(box, QStringLiteral("edStredisko"), 2, Digits);
    output_ = named_edit(box, QStringLiteral("edVykon"), 3, Digits);
    form->addRow(QStringLiteral("Pohyb"), movement_);
    form->addRow(QStringLiteral("Prodejka"), slip_);
    form->addRow(QStringLiteral("Nákl. střed."), centre_);
    form->addRow(QStringLiteral("Výkon"), output_);
    for (int i = 0; i < 4; ++i) {
        indications_[i] = named_edit(box, QStringLiteral("edIndikace%1").arg(i + 1), 6, Digits);
        form->addRow(QStringLiteral("Indikace %1").arg(i + 1), indications_[i]);
    }
    row->addLayout(form);
    errors_ = new QListWidget(box);
    errors_->setObjectName(QStringLiteral("ListBox1"));
    errors_->setAccessibleName(QStringLiteral("Chyby"));
    row->addWidget(errors_, 1);
    // These four re-run the check at each change of text. An edit of an indication does not, but
    // take() checks once more with the indications as they then stand.
    for (QLineEdit* e : {movement_, slip_, centre_, output_})
        connect(e, &QLineEdit::textChanged, this, [this] { check(); });
    return box;
}

// Builds the filter. Typed texts wait for the "Filtruj" button, while a change in either combo box
// reloads the cards at once.
QWidget* PriceListPicker::buildFilter() {
    auto* box = new QGroupBox(QStringLiteral("Filtr"), this);
    auto* rows = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    auto* second = new QHBoxLayout;
    rows->addLayout(row);
    rows->addLayout(second);
    store_ = named_edit(box, QStringLiteral("edSklad"), 2, Digits);
    group_ = named_edit(box, QStringLiteral("edMS"), 2, Digits);
    nomenclature_ = named_edit(box, QStringLiteral("edNomenklatura"), 15);
    name_ = named_edit(box, QStringLiteral("edNazev"), 30);
    shown_ = named_combo(box, QStringLiteral("cbZobrazit"), cards_shown_texts());
    order_ = named_combo(box, QStringLiteral("cbTrideni"), card_order_texts());
    auto add = [&](QHBoxLayout* line, const QString& label, QWidget* w) {
        line->addWidget(new QLabel(label, box));
        line->addWidget(w);
    };
    add(row, QStringLiteral("Sklad"), store_);
    add(row, QStringLiteral("MS"), group_);
    add(row, QStringLiteral("Nomenklatura"), nomenclature_);
    add(row, QStringLiteral("Název"), name_);
    row->addStretch();
    add(second, QStringLiteral("Zobrazit"), shown_);
    add(second, QStringLiteral("Třídění"), order_);
    auto* filter = new QPushButton(QStringLiteral("Filtruj"), box);
    filter->setObjectName(QStringLiteral("btFiltruj"));
    auto* all = new QPushButton(QStringLiteral("Vše"), box);
    all->setObjectName(QStringLiteral("btVse"));
    for (QPushButton* b : {filter, all}) {
        b->setAutoDefault(false);
        second->addWidget(b);
    }
    second->addStretch();
    connect(filter, &QPushButton::clicked, this, &PriceListPicker::refilter);
    connect(all, &QPushButton::clicked, this, [this] {
        // Clearing the entries triggers nothing by itself, so the cards are read once, by the
        // refilter() that follows. The two combo boxes keep their choice.
        for (QLineEdit* e : {store_, group_, nomenclature_, name_}) e->clear();
        refilter();
    });
    // Connected last, when the entries and both combo boxes exist, because refilter() reads them
    // all.
    for (QComboBox* c : {shown_, order_}) connect(c, &QComboBox::currentIndexChanged, this, &PriceListPicker::refilter);
    return box;
}

// Reads the cards anew from the stock folder and rebuilds the grid to match, trying to stay on the
// card that was current before.
void PriceListPicker::refilter() {
    const stock::StockCard* current = currentCard();
    // The id is copied out now because the pointer leads into cards_, which is replaced below. 0
    // stands for no current card.
    const qint64 keep = current ? current->id : 0;
    // A combo box with nothing selected reports -1, which std::max turns into the first choice.
    PickerFilter f{store_->text(), group_->text(), nomenclature_->text(), name_->text(),
                   CardsShown(std::max(0, shown_->currentIndex())), std::max(0, order_->currentIndex())};
    store::Database db(session_.ledger.stockFolder);
    cards_ = picker_cards(db, f);
    // Without the blocker the changes of rows and of the current cell would run showCard() in the
    // middle of the rebuild. The explicit call at the end does that work once.
    const QSignalBlocker block(grid_);
    grid_->setRowCount(int(cards_.size()));
    int back = 0;
    for (int r = 0; r < cards_.size(); ++r) {
        const stock::StockCard& c = cards_[r];
        // If the ids are now 5, 9 and 12 and the kept one is 12, row 2 becomes current again. A
        // card the filter has dropped leaves the selection on row 0.
        if (c.id == keep) back = r;
        const QStringList cells{QString::number(c.store), QString::number(c.group), c.nomenclature, c.name,
                                format_number_auto(c.quantity), format_grouped(c.stockPrice),
                                format_grouped(c.value), c.unit};
        for (int col = 0; col < cells.size(); ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            // Columns 4 to 6 hold the quantity, the stock price and the value, aligned right so
            // that their digits can be compared.
            if (col >= 4 && col <= 6) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces.
            grid_->setItem(r, col, item);
        }
    }
    grid_->resizeColumnsToContents();
    if (!cards_.isEmpty()) grid_->setCurrentCell(back, 0);
    showCard();
    grid_->setFocus();
}

// The pointer leads into cards_ and holds only until the next refilter(). The row is -1 when the
// grid has no current cell, hence the lower bound; callers must expect null.
const stock::StockCard* PriceListPicker::currentCard() const {
    const int row = grid_->currentRow();
    return row >= 0 && row < cards_.size() ? &cards_[row] : nullptr;
}

PickerFields PriceListPicker::fields() const {
    PickerFields f{movement_->text(), slip_->text(), centre_->text(), output_->text(), {}};
    for (int i = 0; i < 4; ++i) f.indications[i] = indications_[i]->text();
    return f;
}

// Shows the prices and last movements of the current card. Without a card the prices come from a
// default PriceLevel and the movement labels are blank.
void PriceListPicker::showCard() {
    const stock::StockCard* card = currentCard();
    for (int level = 0; level < 3; ++level) {
        const stock::PriceLevel l = card ? card->levels[size_t(level)] : stock::PriceLevel{};
        // level_given() counts the priced levels from 1, hence the shift. The VAT rate belongs to
        // the whole card, so it is shown just under levels that are given: a 21 % card without a
        // second price has "..." there.
        const bool given = card && level_given(*card, level + 1);
        prices_[level][0]->setText(price_text(l.priceNet));
        prices_[level][1]->setText(given && card && std::fabs(card->vatPercent) > 0.001 ? cell_text(card->vatPercent)
                                                                                      : QStringLiteral("..."));
        prices_[level][2]->setText(price_text(l.vat));
        prices_[level][3]->setText(price_text(l.priceGross));
    }
    lastReceipt_->setText(card ? last_movement(card->lastReceiptDate, card->lastReceiptDocument, card->lastReceiptCode)
                               : QString());
    lastIssue_->setText(card ? last_movement(card->lastIssueDate, card->lastIssueDocument, card->lastIssueCode) : QString());
    // The buttons depend on the card as well as on the entries, so a change of card has to end
    // with a check.
    check();
}

// Lists the errors of the stock entries and enables the take buttons to match. A button needs a
// current card, an empty error list and its level given on the card. The errors are returned so
// that take() can decide by the same rule.
QStringList PriceListPicker::check() {
    const QStringList errors = picker_errors(fields(), session_.ledger.outputLines);
    errors_->clear();
    errors_->addItems(errors);
    const stock::StockCard* card = currentCard();
    for (int level = 0; level < 4; ++level)
        take_[level]->setEnabled(card && errors.isEmpty() && level_given(*card, level));
    return errors;
}

// line_ is set only while pick() runs, so a call at another time does nothing. The check is
// repeated here because it also covers entries whose edits do not trigger it.
void PriceListPicker::take(int level) {
    const stock::StockCard* card = currentCard();
    if (!card || !line_ || !check().isEmpty()) return;
    fill_line_from_card(*line_, *card, level, fields(), mode_);
    // Kept in the session because pick() fills the movement entry from there, so the next line
    // starts with the same movement.
    session_.issued.movement_type = movement_->text().left(2);
    accept();
}

// The line is borrowed, not copied: take() writes straight into it, so it must outlive this call.
// The movement is set before refilter(), whose closing check() already needs it.
bool PriceListPicker::pick(InvoiceLine& line, PriceMode mode) {
    line_ = &line;
    mode_ = mode;
    movement_->setText(session_.issued.movement_type);
    refilter();
    const bool taken = exec() == QDialog::Accepted;
    // Forgetting the line keeps a later take() from writing to an object that may no longer exist.
    line_ = nullptr;
    return taken;
}

// The movement entry is not touched here, since pick() overwrites it from the session anyway.
void PriceListPicker::clearForNextInvoice(bool keep) {
    if (keep) return;
    for (QLineEdit* e : {slip_, centre_, output_}) e->clear();
    for (QLineEdit* e : indications_) e->clear();
}

} // namespace morvel::invoicing
