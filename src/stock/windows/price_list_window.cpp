/*
 * Shows the stock cards as a filtered, sorted table and leads from it to a single card, a print or
 * a CSV file. list() is the centre: it turns the filter fields and both combo boxes into a query,
 * applies that to the table cursor and reloads the model which the grid displays. The cursor
 * follows the grid's current row, and that lets list() find the same card again after a new filter
 * or order. Opening a card, printing and exporting work on whatever list() showed last.
 */
#include "stock/windows/price_list_window.h"

#include "platform/store/table_cursor.h"
#include "platform/store/table_model.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/grid_helpers/grid_export.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/striped_rows.h"
#include "stock/core/cards/card_list.h"
#include "stock/core/tables/stock_tables.h"
#include "shared/widgets/kept_window.h"
#include "stock/windows/plain_button.h"
#include "stock/windows/stock_card_window.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::stock {

namespace {

// Builds thirty columns in display order: nine basic ones, five for each of the price levels A, B
// and C, and six on the last receipt and issue. The field names must match those of the card
// table, since the level letter is simply appended, as in DPH_ and B giving DPH_B.
QList<store::TableModel::Column> price_list_columns() {
    QList<std::pair<const char*, const char*>> pairs{
        {"sklad", "Sklad"},        {"mat_sk", "Mat. skupina"}, {"Nomenklatura", "Nomenklatura"}, {"Nazev", "Název"},
        {"MJ", "MJ"},              {"mnozstvi", "Množství"},   {"cena_skladova", "Skl. cena"},   {"Kcs_celkem", "Kč celkem"},
        {"proc_DPH", "% DPH"}};
    QList<store::TableModel::Column> columns;
    for (const auto& [field, label] : pairs) columns.append({QLatin1String(field), QString::fromUtf8(label), {}});
    for (const char* level : {"A", "B", "C"}) {
        const QString l = QLatin1String(level);
        const bool a = l == QLatin1String("A");
        columns.append({QStringLiteral("proc_skl_prir_") + l, QStringLiteral("% skl. př. ") + l, {}});
        // Level A differs from B and C only in the spacing of this label; the field name follows
        // the same pattern.
        columns.append({QStringLiteral("skladova_prirazka_") + l, (a ? QStringLiteral("Skl.přir.") : QStringLiteral("Skl. přir. ")) + l, {}});
        columns.append({QStringLiteral("prodejni_cena_bez_DPH_") + l, QStringLiteral("Prodejní bez DPH ") + l, {}});
        columns.append({QStringLiteral("DPH_") + l, QStringLiteral("DPH ") + l, {}});
        columns.append({QStringLiteral("prodejni_cena_s_DPH_") + l, QStringLiteral("Prod. cena s DPH ") + l, {}});
    }
    const QList<std::pair<const char*, const char*>> last{
        {"posl_prijem_datum", "Posl. příjem: datum"}, {"posl_prijem_doklad", "Posl. příjem: doklad"},
        {"posl_prijem_pohyb", "Posl. příjem: pohyb"}, {"posl_vydej_datum", "Posl. výdej: datum"},
        {"posl_vydej_doklad", "Posl. výdej: doklad"}, {"posl_vydej_pohyb", "Posl. výdej: pohyb"}};
    for (const auto& [field, label] : last) columns.append({QLatin1String(field), QString::fromUtf8(label), {}});
    // Shows the bare value, with null as an empty cell. It goes to the document and movement
    // columns of the last receipt and issue; the two date columns keep the model's own format.
    const auto plain = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    for (store::TableModel::Column& c : columns)
        if (c.field.startsWith(QLatin1String("posl_")) && !c.field.endsWith(QLatin1String("datum"))) c.format = plain;
    return columns;
}

} // namespace

PriceListWindow::PriceListWindow(StockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm9"));
    set_help_topic(this, QStringLiteral("za_cenik"));
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QGridLayout;
    // Puts a caption above its field in the given grid column and returns the field, so that the
    // caller can keep it.
    const auto field = [&](int column, const char* caption, const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(e);
        filters->addWidget(label, 0, column);
        filters->addWidget(e, 1, column);
        return e;
    };
    store_ = field(0, "Sklad", "Edit1");
    group_ = field(1, "MS", "Edit2");
    nomenclature_ = field(2, "Nomenklatura", "Edit3");
    name_ = field(3, "Název", "Edit4");
    attach_integer_filter(store_, minus_never, 3);
    attach_integer_filter(group_, minus_never, 3);
    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("scTrideni"));
    // The position in this list is what counts: list() passes the index on as the order of the
    // query. A text moved or inserted here needs the same change in card_list_query().
    order_->addItems({QStringLiteral("Sklad - Mat. skupina - Nomenklatura"), QStringLiteral("Mat. skupina - Nomenklatura"),
                      QStringLiteral("Nomenklatura"), QStringLiteral("Sklad - Mat. skupina - Název"),
                      QStringLiteral("Mat. skupina - Název"), QStringLiteral("Název")});
    shown_ = new QComboBox(this);
    shown_->setObjectName(QStringLiteral("scZobrazit"));
    // The index is cast straight to CardDisplay, so these texts must stand in the order of its
    // values.
    shown_->addItems({QStringLiteral("Všechny"), QStringLiteral("Nenulové"), QStringLiteral("Nulové"), QStringLiteral("Záporné")});
    for (auto [column, caption, box] : {std::tuple{4, "Třídění", order_}, std::tuple{5, "Zobrazit", shown_}}) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(box);
        filters->addWidget(label, 0, column);
        filters->addWidget(box, 1, column);
    }
    auto* filter = plain_button(this, QStringLiteral("Button2"), QStringLiteral("Filtrovat"));
    auto* all = plain_button(this, QStringLiteral("Button3"), QStringLiteral("Vše"));
    filters->addWidget(filter, 1, 6);
    filters->addWidget(all, 1, 7);
    layout->addLayout(filters);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view does not own its delegate, so the grid is made its parent and deletes it.
    grid_->setItemDelegate(new StripedRowDelegate(grid_));
    grid_->verticalHeader()->hide();
    grid_->installEventFilter(this);
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    card_ = plain_button(this, QStringLiteral("Button4"), QStringLiteral("Skladová karta"));
    auto* printButton = plain_button(this, QStringLiteral("Button1"), QStringLiteral("Tisk"));
    auto* exportButton = plain_button(this, QStringLiteral("Button6"), QStringLiteral("Export"));
    auto* back = plain_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    for (QPushButton* b : {card_, printButton, exportButton}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);

    connect(filter, &QPushButton::clicked, this, [this] { list(); });
    // Clears the four text filters but leaves the order and the choice of states, so with "Nulové"
    // selected the list still holds zero cards only.
    connect(all, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {store_, group_, nomenclature_, name_}) e->clear();
        list();
    });
    // This signal comes only from a choice by the user. The index resets in open_list() therefore
    // trigger no listing of their own.
    for (QComboBox* box : {order_, shown_}) connect(box, &QComboBox::activated, this, [this] { list(); });
    connect(card_, &QPushButton::clicked, this, [this] { open_card(); });
    connect(grid_, &QTableView::doubleClicked, this, [this] { open_card(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { export_csv(); });
    connect(back, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {store_, group_, nomenclature_, name_}) e->clear();
        cursor_.reset();
        model_ = nullptr;
        reject();
    });
    resize(1240, 800);
}

// The cursor is a member and is destroyed before the child widgets and the model, which the base
// class deletes later. Detaching the model first keeps the grid from asking it for rows when the
// cursor is gone.
PriceListWindow::~PriceListWindow() {
    grid_->setModel(nullptr);
}

bool PriceListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter does the same as a double click on the row, and is swallowed so that the dialog
        // does not act on it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            open_card();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PriceListWindow::open_list() {
    setWindowTitle(session_.caption(QStringLiteral("Ceník a skladové karty")));
    // Each opening starts with the first order and all cards. Both boxes must be set before
    // list(), which reads them.
    order_->setCurrentIndex(0);
    shown_->setCurrentIndex(0);
    list();
    style_form(this);
    grid_->setFocus();
    exec();
}

void PriceListWindow::list() {
    // The cursor is tied to one database object. When the session holds another one, the
    // comparison of addresses notices it and the cursor and model are built anew; otherwise they
    // are reused with a new filter.
    if (!cursor_ || &cursor_->database() != session_.db.get()) {
        // The old model refers to the old cursor, so it has to go before the next line replaces
        // that cursor. On the first call the pointer is null and nothing happens.
        delete model_;
        cursor_ = std::make_unique<store::TableCursor>(session_.database(), cards_table);
        model_ = new store::TableModel(*cursor_, this);
        model_->setColumns(price_list_columns());
        grid_->setModel(model_);
        fit_columns_to_fields(grid_);
        // setModel() gives the grid a new selection model, so this connection has to be made after
        // it and again for each new model. It keeps the cursor on the row that the user has
        // selected.
        connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) { cursor_->moveTo(current.row()); });
    }
    // Remembered before the filter and index change, because afterwards the cursor's position no
    // longer points to the same card.
    const qint64 kept = cursor_->bookmark();
    CardListFilter f;
    f.store = store_->text();
    f.group = group_->text();
    f.nomenclature = nomenclature_->text();
    f.name = name_->text();
    f.display = CardDisplay(shown_->currentIndex());
    f.order = order_->currentIndex();
    const CardListQuery q = card_list_query(f);
    // The typed values travel as parameters beside the condition. Filter and index are both set
    // before the reload, so the grid is refreshed once, with the final selection.
    cursor_->setFilter(q.condition, q.params);
    cursor_->setIndex(q.index);
    model_->reload();
    // The card stays current while it is listed; otherwise the first one is.
    const int row = kept && cursor_->gotoBookmark(kept) ? cursor_->position() : 0;
    // An empty listing has no row to select, and the card button is then disabled.
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(row, 0));
    card_->setEnabled(model_->rowCount() > 0);
}

void PriceListWindow::open_card() {
    // Enter and double click arrive here without passing the card button, so its disabled state is
    // not enough and an empty list has to be caught again.
    if (!model_ || model_->rowCount() == 0 || !grid_->currentIndex().isValid()) return;
    // The row number counts within the current filter and order, so it is valid only for the
    // listing now in the grid. The card window receives the store, group, nomenclature and name,
    // not the row.
    const store::Record card = cursor_->recordAt(grid_->currentIndex().row());
    kept_window<StockCardWindow>(*this, session_).open_card(card.value(QStringLiteral("sklad")).toInt(),
                                                             card.value(QStringLiteral("mat_sk")).toInt(),
                                                             card.value(QStringLiteral("Nomenklatura")).toString(),
                                                             card.value(QStringLiteral("Nazev")).toString());
}

void PriceListWindow::print() {
    // There is nothing to print until list() has created the cursor. The report reads through that
    // same cursor, so it gets the cards as they are filtered and sorted on screen.
    if (!cursor_) return;
    report::DataSources sources;
    sources.add(QStringLiteral("frxDBDataset1"), cursor_dataset(*cursor_)).set(QStringLiteral("roro"), session_.year);
    show_template_print(this, QStringLiteral("za_cenik.fr3"), sources, objectName());
}

QString PriceListWindow::export_csv(bool ask_for_file) {
    // The file is offered beside the firm's folder, not in it: for a firmFolder of /data/firm1 the
    // path is /data/Cenik.csv. The folder is expected without a trailing slash, since path() would
    // then return the firm's folder itself.
    const QString data_root = QFileInfo(session_.firmFolder).path();
    return export_grid_to_csv(grid_, QDir(data_root).filePath(QStringLiteral("Cenik.csv")), QLatin1Char(';'),
                              QLatin1Char('"'), ask_for_file, QStringLiteral("Export do tabulkového kalkulátoru proběhl úspěšně."));
}

} // namespace morvel::stock
