/*
 * Lists the stock cards in a grid beside a filter panel, with the current card's values, last
 * movements and three price levels below. The path runs through rebuild(): it turns the filter
 * fields into a query, applies it to the cursor, reloads the model and looks for the card whose id
 * it was given; showCurrent() then refills the details. Card editing, movement entry and transfer
 * run in kept windows and rebuild afterwards, so the grid shows what they changed. Cursor and
 * model are tied to one database object and are made anew when the session holds another.
 */
#include "stock/windows/monthly_movements_window.h"

#include "platform/store/table_cursor.h"
#include "platform/store/table_model.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/code_list_window.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/program_frame.h"
#include "stock/core/cards/stock_card.h"
#include "stock/core/tables/stock_tables.h"
#include "stock/windows/card_grid_delegate.h"
#include "stock/windows/card_window.h"
#include "shared/widgets/kept_window.h"
#include "stock/windows/movement_entry_window.h"
#include "stock/windows/movements_browser_window.h"
#include "stock/windows/plain_button.h"
#include "stock/core/cards/shown_numbers.h"
#include "stock/windows/stock_documents_window.h"
#include "stock/windows/transfer_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::stock {

namespace {

QString amount_kc(double x) { return shown_amount(x) + QStringLiteral(" Kč"); }

QString number_text(const QVariant& v) { return v.isNull() ? QString() : shown_amount(v.toDouble()); }

QList<store::TableModel::Column> card_columns() {
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {
        {QStringLiteral("sklad"), QStringLiteral("Sklad"), {}, right},
        {QStringLiteral("mat_sk"), QStringLiteral("Mat. skup."), {}, right},
        {QStringLiteral("Nomenklatura"), QStringLiteral("Nomenklatura"), {}},
        {QStringLiteral("Nazev"), QStringLiteral("Název"), {}},
        {QStringLiteral("mnozstvi"), QStringLiteral("Množství"),
         [](const QVariant& v) { return shown_quantity(v.toDouble()); }, right},
        {QStringLiteral("MJ"), QStringLiteral("MJ"), {}},
        {QStringLiteral("cena_skladova"), QStringLiteral("Skladová cena"), number_text, right},
        {QStringLiteral("Kcs_celkem"), QStringLiteral("Cena celkem"), number_text, right},
    };
}

QLabel* value_label(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(90);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

MonthlyMovementsWindow::MonthlyMovementsWindow(StockSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm6"));
    set_help_topic(this, QStringLiteral("za_mesicni_pohyby"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    grid_ = new QTableView(this);
    setup_list_grid(grid_);
    // Lets eventFilter() see the grid's key presses before the grid does, so Enter opens the card
    // just as a double click does.
    grid_->installEventFilter(this);
    top->addWidget(grid_, 1);
    top->addWidget(buildFilterPanel());
    layout->addLayout(top, 1);
    layout->addWidget(buildDetails());
    connect(grid_, &QTableView::doubleClicked, this, [this] { editCard(); });
    resize(1200, 900);
}

MonthlyMovementsWindow::~MonthlyMovementsWindow() = default;

// The two combo boxes apply at once, while the four text fields wait for a button. The list is
// rebuilt around the current card each time, so the selection stays on it while it still passes
// the filter.
QWidget* MonthlyMovementsWindow::buildFilterPanel() {
    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("pnFiltr"));
    panel->setMaximumWidth(380);
    auto* form = new QGridLayout(panel);
    int row = 0;
    // Counts row up with each field: the six fields take rows 0 to 5, the two buttons share row 6,
    // and the empty row 7 takes the spare height.
    auto add = [&](QWidget* field, const QString& caption) {
        form->addWidget(new QLabel(caption, panel), row, 0);
        form->addWidget(field, row++, 1);
    };
    store_ = new QLineEdit(panel);
    store_->setObjectName(QStringLiteral("edSklad"));
    attach_integer_filter(store_, 2, 2);
    add(store_, QStringLiteral("Sklad"));
    group_ = new QLineEdit(panel);
    group_->setObjectName(QStringLiteral("edMS"));
    attach_integer_filter(group_, 2, 2);
    add(group_, QStringLiteral("MS"));
    nomenclature_ = new QLineEdit(panel);
    nomenclature_->setObjectName(QStringLiteral("edNomenklatura"));
    nomenclature_->setMaxLength(15);
    add(nomenclature_, QStringLiteral("Nomenklatura"));
    name_ = new QLineEdit(panel);
    name_->setObjectName(QStringLiteral("edNazev"));
    name_->setMaxLength(30);
    add(name_, QStringLiteral("Název"));
    display_ = new QComboBox(panel);
    display_->setObjectName(QStringLiteral("cbZobrazit"));
    // The order of these captions must follow CardDisplay, because filter() casts the chosen index
    // straight to that enum.
    display_->addItems({QStringLiteral("Všechny"), QStringLiteral("Nenulové"), QStringLiteral("Nulové"),
                        QStringLiteral("Záporné")});
    add(display_, QStringLiteral("Zobrazit"));
    order_ = new QComboBox(panel);
    order_->setObjectName(QStringLiteral("cbTrideni"));
    // The chosen index goes unchanged into CardListFilter::order, so it counts in the order of
    // card_order_captions().
    order_->addItems(card_order_captions());
    add(order_, QStringLiteral("Třídění"));
    auto* filter = plain_button(panel, QStringLiteral("btFiltrovat"), QStringLiteral("Filtrovat"));
    auto* all = plain_button(panel, QStringLiteral("btVse"), QStringLiteral("Vše"));
    form->addWidget(filter, row, 0);
    form->addWidget(all, row++, 1);
    form->setRowStretch(row, 1);
    connect(filter, &QPushButton::clicked, this, [this] { rebuild(currentCardId()); });
    // Clears the four text fields only; the chosen display and order stay in force for the rebuilt
    // list.
    connect(all, &QPushButton::clicked, this, [this] {
        clearFilterFields();
        rebuild(currentCardId());
    });
    // activated comes only from the user's choice, so the setCurrentIndex() calls elsewhere in
    // this class do not start a rebuild of their own.
    connect(display_, &QComboBox::activated, this, [this] { rebuild(currentCardId()); });
    connect(order_, &QComboBox::activated, this, [this] { rebuild(currentCardId()); });
    return panel;
}

QWidget* MonthlyMovementsWindow::buildDetails() {
    auto* details = new QWidget(this);
    auto* row = new QHBoxLayout(details);
    row->setContentsMargins(0, 0, 0, 0);

    auto* buttons = new QVBoxLayout;
    auto* cards = new QGroupBox(QStringLiteral("Ceníková položka"), details);
    auto* cardButtons = new QVBoxLayout(cards);
    auto* add = plain_button(cards, QStringLiteral("btPridat"), QStringLiteral("Přidat"));
    // Kept as members, like entry_, because showCurrent() switches them with the current card; the
    // other buttons stay enabled, so their handlers must cope with an empty list.
    edit_ = plain_button(cards, QStringLiteral("btUpravit"), QStringLiteral("Upravit"));
    delete_ = plain_button(cards, QStringLiteral("btSmazat"), QStringLiteral("Smazat"));
    for (QPushButton* b : {add, edit_, delete_}) cardButtons->addWidget(b);
    auto* movements = new QGroupBox(QStringLiteral("Pohyby"), details);
    auto* movementButtons = new QVBoxLayout(movements);
    entry_ = plain_button(movements, QStringLiteral("btPorizeni"), QStringLiteral("Pořízení"));
    auto* browse = plain_button(movements, QStringLiteral("btProhlizeni"), QStringLiteral("Prohlížení"));
    auto* transfer = plain_button(movements, QStringLiteral("btPresun"), QStringLiteral("Přesun"));
    auto* documents = plain_button(movements, QStringLiteral("btDoklady"), QStringLiteral("Doklady"));
    for (QPushButton* b : {entry_, browse, transfer, documents}) movementButtons->addWidget(b);
    buttons->addWidget(cards);
    buttons->addWidget(movements);
    row->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] { addCard(); });
    connect(edit_, &QPushButton::clicked, this, [this] { editCard(); });
    connect(delete_, &QPushButton::clicked, this, [this] { deleteCard(); });
    connect(entry_, &QPushButton::clicked, this, [this] { enterMovement(); });
    connect(browse, &QPushButton::clicked, this, [this] { browseMovements(); });
    connect(transfer, &QPushButton::clicked, this, [this] { transferCard(); });
    connect(documents, &QPushButton::clicked, this,
            [this] { kept_window<StockDocumentsWindow>(*this, session_).open_documents(); });

    auto* states = new QGroupBox(QStringLiteral("Skladové hodnoty"), details);
    auto* statesForm = new QGridLayout(states);
    quantity_ = value_label(states, QStringLiteral("lbMnozstvi"));
    price_ = value_label(states, QStringLiteral("lbSkladovaCena"));
    value_ = value_label(states, QStringLiteral("lbCelkovaCena"));
    const QString stateCaptions[3] = {QStringLiteral("Množství/MJ"), QStringLiteral("Skladová cena"),
                                      QStringLiteral("Celková cena")};
    QLabel* stateValues[3] = {quantity_, price_, value_};
    for (int i = 0; i < 3; ++i) {
        statesForm->addWidget(new QLabel(stateCaptions[i], states), i, 0);
        statesForm->addWidget(stateValues[i], i, 1);
    }

    auto* last = new QGroupBox(QStringLiteral("Poslední pohyby"), details);
    auto* lastForm = new QGridLayout(last);
    const QString lastHeads[3] = {QStringLiteral("Datum"), QStringLiteral("Doklad"), QStringLiteral("Pohyb")};
    for (int c = 0; c < 3; ++c) lastForm->addWidget(new QLabel(lastHeads[c], last), 0, c + 1);
    lastForm->addWidget(new QLabel(QStringLiteral("Příjem"), last), 1, 0);
    lastForm->addWidget(new QLabel(QStringLiteral("Výdej"), last), 2, 0);
    // Three labels per row, receipts first: i = 4 lands in grid row 2, column 2, the document of
    // the last issue. showCurrent() fills them by the same index.
    for (int i = 0; i < 6; ++i) {
        lastMovement_[i] = value_label(last, QStringLiteral("lbPosledni%1").arg(i + 1));
        lastMovement_[i]->setMinimumWidth(70);
        lastForm->addWidget(lastMovement_[i], 1 + i / 3, 1 + i % 3);
    }
    auto* middle = new QVBoxLayout;
    middle->addWidget(states);
    middle->addWidget(last);
    middle->addStretch();
    row->addLayout(middle);

    auto* prices = new QGroupBox(QStringLiteral("Kalkulace jednotkové prodejní ceny"), details);
    auto* pricesForm = new QGridLayout(prices);
    // The rows must stay in the order of values[] in showLevels(), which fills the labels by row
    // number.
    const QString levelRows[6] = {QStringLiteral("Skladová přirážka %"),   QStringLiteral("Skladová přirážka v Kč"),
                                  QStringLiteral("Prodejní cena bez DPH"), QStringLiteral("Procento DPH"),
                                  QStringLiteral("DPH v Kč"),              QStringLiteral("Prodejní cena vč. DPH")};
    for (int c = 0; c < 3; ++c) pricesForm->addWidget(new QLabel(QStringLiteral("%1.").arg(c + 1), prices), 0, c + 1);
    for (int r = 0; r < 6; ++r) {
        pricesForm->addWidget(new QLabel(levelRows[r], prices), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            // The name joins the row number and a letter for the price level: r = 2, c = 1 gives
            // lbCena3B, the net price of the second level.
            levels_[r][c] = value_label(prices, QStringLiteral("lbCena%1%2").arg(r + 1).arg(QChar('A' + c)));
            pricesForm->addWidget(levels_[r][c], r + 1, c + 1);
        }
    }
    row->addWidget(prices, 1);
    return details;
}

CardListFilter MonthlyMovementsWindow::filter() const {
    CardListFilter f;
    f.store = store_->text();
    f.group = group_->text();
    f.nomenclature = nomenclature_->text();
    f.name = name_->text();
    f.display = CardDisplay(display_->currentIndex());
    f.order = order_->currentIndex();
    return f;
}

// Gives 0 before the first rebuild() has made the model; the callers take 0 as "no card".
qint64 MonthlyMovementsWindow::currentCardId() const { return model_ ? current_key(*model_, grid_) : 0; }

// Applies the filter fields to the list and makes card_id current, or the first row when that card
// is not listed. Cursor and model are made on the first call and then reused, so later calls
// change only the filter, index and rows.
void MonthlyMovementsWindow::rebuild(qint64 card_id) {
    const CardListQuery query = card_list_query(filter());
    // The session has another database object than the one the cursor was made on. The grid lets
    // go of the model first, then the model is deleted, and the cursor it reads from goes last.
    if (cursor_ && cursorDb_ != session_.db.get()) {
        grid_->setModel(nullptr);
        delete model_;
        model_ = nullptr;
        cursor_.reset();
    }
    if (!cursor_) {
        cursor_ = std::make_unique<store::TableCursor>(session_.database(), cards_table);
        cursorDb_ = session_.db.get();
        cursor_->setIndex(query.index);
        model_ = new store::TableModel(*cursor_, this);
        model_->setColumns(card_columns());
        grid_->setModel(model_);
        // Marks rows whose quantity shows as negative. The function reads cursor_ when it is
        // called, so its row numbers refer to the cursor's current filter and index.
        grid_->setItemDelegate(new RedRowDelegate(grid_, [this](int row) {
            return shows_negative(cursor_->recordAt(row).number(QStringLiteral("mnozstvi")));
        }));
        fit_columns_to_fields(grid_);
        // Must come after setModel(), which gives the grid a new selection model; a connection
        // made earlier would hang on the old one.
        connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showCurrent(); });
    }
    // The cursor outlives a single query, so an empty condition has to remove the filter left by
    // the one before.
    if (query.condition.isEmpty())
        cursor_->clearFilter();
    else
        cursor_->setFilter(query.condition, query.params);
    model_->setIndex(query.index);
    // The card may be deleted or filtered out by now; the first row then becomes current, and an
    // empty list is left without a current row.
    if (!reload_and_locate(*model_, grid_, card_id) && model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
    // Called directly because currentRowChanged stays silent when the current row keeps its
    // number, although the card in it may have changed, and also when the list is empty.
    showCurrent();
}

// Reads the current card from the database again rather than from the grid, since the details need
// fields the grid has no columns for. Without a card the quantity, price and value labels are
// emptied.
void MonthlyMovementsWindow::showCurrent() {
    const bool rows = model_ && model_->rowCount() > 0;
    edit_->setEnabled(rows);
    entry_->setEnabled(rows);
    const std::optional<StockCard> card = rows ? read_card(session_.database(), currentCardId()) : std::nullopt;
    // Both must be exactly zero: a card with quantity 0 but a value of 0.01 left cannot be
    // deleted. deleteCard() relies on delete_empty_card() for the final word.
    delete_->setEnabled(card && card->quantity == 0 && card->value == 0);
    const StockCard shown = card.value_or(StockCard{});
    quantity_->setText(card ? shown_quantity(shown.quantity) + QLatin1Char(' ') + shown.unit : QString());
    price_->setText(card ? amount_kc(shown.stockPrice) : QString());
    value_->setText(card ? amount_kc(shown.value) : QString());
    // A movement code of 0 stands for no movement of that kind, and its date, document and code
    // are then shown as dots.
    const bool received = shown.lastReceiptCode != 0, issued = shown.lastIssueCode != 0;
    const QString dots = QStringLiteral("...");
    lastMovement_[0]->setText(received ? shown.lastReceiptDate.toText() : dots);
    lastMovement_[1]->setText(received ? QString::number(shown.lastReceiptDocument) : dots);
    lastMovement_[2]->setText(received ? QString::number(shown.lastReceiptCode) : dots);
    lastMovement_[3]->setText(issued ? shown.lastIssueDate.toText() : dots);
    lastMovement_[4]->setText(issued ? QString::number(shown.lastIssueDocument) : dots);
    lastMovement_[5]->setText(issued ? QString::number(shown.lastIssueCode) : dots);
    showLevels(shown);
}

void MonthlyMovementsWindow::showLevels(const StockCard& card) {
    for (int c = 0; c < 3; ++c) {
        const PriceLevel& l = card.levels[c];
        // The VAT rate belongs to the card, not to a level. Without the filled() test a level with
        // no prices would still show the rate; it gets 0 instead.
        const bool vatShown = l.filled() && card.vatPercent != 0;
        constexpr int vat_percent_row = 3;
        const double values[6] = {l.markupPercent, l.markup, l.priceNet, vatShown ? card.vatPercent : 0, l.vat,
                                  l.priceGross};
        for (int r = 0; r < 6; ++r)
            levels_[r][c]->setText(level_value_text(values[r], r == vat_percent_row ? 0 : 2));
    }
}

// Only empties the fields; the list keeps its old rows until a caller runs rebuild().
void MonthlyMovementsWindow::clearFilterFields() {
    for (QLineEdit* field : {store_, group_, nomenclature_, name_}) field->clear();
}

// The filter is dropped before the rebuild, since it could hide the new card: one with zero
// quantity would be missing under "Nenulové". addCard() returns 0 when nothing was stored, and the
// selection then goes back to the card that was current before.
void MonthlyMovementsWindow::addCard() {
    CardWindow& window = kept_window<CardWindow>(*this, session_);
    const qint64 before = currentCardId();
    const qint64 added = window.addCard();
    clearFilterFields();
    display_->setCurrentIndex(0);
    rebuild(added ? added : before);
}

// Whether the card was stored is not asked; the list is rebuilt either way. The filter is cleared
// because an edited name or number might no longer match it and the card would drop out of view.
void MonthlyMovementsWindow::editCard() {
    const qint64 id = currentCardId();
    if (id == 0) return;
    kept_window<CardWindow>(*this, session_).editCard(id);
    clearFilterFields();
    display_->setCurrentIndex(0);
    rebuild(id);
}

void MonthlyMovementsWindow::deleteCard() {
    const qint64 id = currentCardId();
    // The id is tested first, so the question never appears without a card.
    if (id == 0 || !ask_yes_no(QStringLiteral("Smazat položku ceníku?"), QString())) return;
    if (!delete_empty_card(session_.database(), id))
        inform_user(QStringLiteral("Smazat lze jen položku s nulovým množstvím i cenou."));
    // Runs after a refusal too. A deleted id is no longer found, so the selection moves to the
    // first row; the filter stays as it was.
    rebuild(id);
}

// Unlike editing a card, this keeps the filter. A receipt can therefore take the card out of a
// list limited to "Nulové", and rebuild() then selects the first row.
void MonthlyMovementsWindow::enterMovement() {
    const qint64 id = currentCardId();
    if (id == 0) return;
    kept_window<MovementEntryWindow>(*this, session_).enter(id);
    rebuild(id);
}

void MonthlyMovementsWindow::transferCard() {
    const qint64 id = currentCardId();
    // The transfer button stays enabled on an empty list, so this test is what stops it there.
    if (id == 0) return;
    kept_window<TransferWindow>(*this, session_).transfer(id);
    rebuild(id);
}

void MonthlyMovementsWindow::browseMovements() {
    kept_window<MovementsBrowserWindow>(*this, session_).exec();
}

// Prepares the window whenever it is shown: the caption is taken from the session again, and
// display and order return to their first entries before the list is read. On the first showing
// there is no current card and the first row is taken; later the card left current is looked up
// again.
void MonthlyMovementsWindow::showEvent(QShowEvent* event) {
    setWindowTitle(session_.caption(QStringLiteral("Zadávání měsíčních pohybů")));
    style_form(this);
    display_->setCurrentIndex(0);
    order_->setCurrentIndex(0);
    rebuild(currentCardId());
    QDialog::showEvent(event);
    grid_->setFocus();
}

bool MonthlyMovementsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and the keypad's Enter arrive as different keys. Returning true ends the event
        // here, so neither the grid nor the dialog acts on it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            editCard();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Clears the text filters on closing, while showEvent() resets display and order; together they
// make the next showing start with the whole list.
void MonthlyMovementsWindow::reject() {
    clearFilterFields();
    QDialog::reject();
}

} // namespace morvel::stock
