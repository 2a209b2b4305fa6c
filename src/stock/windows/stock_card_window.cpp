/*
 * Shows the stock movements of one card in a read-only grid and prints them. open_card() stores
 * the card's key, fills the grid and runs the dialog until it is closed. list() and preview() both
 * build their query from request(), which joins that key with the month fields and the order box,
 * so the printout follows the fields as they stand even when the grid was not refreshed. The model
 * reads its rows through the cursor and must not be used once that cursor is gone.
 */
#include "stock/windows/stock_card_window.h"

#include "stock/core/firm/stock_firm_opening.h"

#include "ledger/core/firm/firm_setup.h"
#include "platform/store/database.h"
#include "platform/store/table_cursor.h"
#include "platform/store/table_model.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "stock/core/tables/stock_tables.h"
#include "stock/windows/card_grid_delegate.h"
#include "stock/windows/plain_button.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::stock {

namespace {

// Pairs each field with its caption, in the order the grid shows them. A field that should read as
// a bare number must also stand in `codes` under exactly the same name, or its format stays unset.
QList<store::TableModel::Column> card_movement_columns() {
    const char* pairs[][2] = {
        {"Pocitadlo", "poř.č."},        {"ucetni_obdobi", "měsíc"},         {"datum", "datum"},
        {"doklad", "doklad"},           {"pohyb", "pohyb"},                 {"mnozstvi", "množství"},
        {"stav_mno", "stav množ."},     {"cena", "cena"},                   {"celkem_Kc", "celkem Kč"},
        {"stav_Kc", "stav Kč"},         {"Stredisko", "stř."},              {"Vykon", "výkon"},
        {"Text", "t e x t"},            {"dod_list", "číslo dod.listu"},    {"ind_1", "ind. 1"},
        {"ind_2", "ind. 2"},            {"ind_3", "ind. 3"},                {"ind_4", "ind. 4"},
        {"polozka_ucetnictvi", "dávka v úč."}, {"prodejni_cena_bez_DPH", "FA: prod.cena bez DPH"},
        {"procento_DPH", "% DPH"},      {"cis_fa", "FA: číslo FA"},         {"odberatel", "dodav.-odběr."},
        {"odb_misto", "FA: odb.místo"}, {"adr1", "1. řádek adresy"},        {"adr2", "2. řádek adresy"},
        {"adr3", "3. řádek adresy"},    {"adr4", "4. řádek adresy"}};
    const QStringList codes{"Pocitadlo", "ucetni_obdobi", "doklad", "pohyb", "Stredisko", "Vykon", "dod_list",
                            "ind_1", "ind_2", "ind_3", "ind_4", "polozka_ucetnictvi", "cis_fa", "odberatel", "odb_misto"};
    // Null gives an empty cell; other values are read as whole numbers and written without
    // grouping, so 20155 shows as "20155".
    const auto plain = [](const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); };
    QList<store::TableModel::Column> columns;
    for (const auto& p : pairs) {
        store::TableModel::Column c{QLatin1String(p[0]), QString::fromUtf8(p[1]), {}};
        if (codes.contains(c.field)) c.format = plain;
        columns.append(c);
    }
    return columns;
}

} // namespace

StockCardWindow::StockCardWindow(StockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm26"));
    set_help_topic(this, QStringLiteral("za_cenik"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    from_ = new QLineEdit(this);
    from_->setObjectName(QStringLiteral("Edit1"));
    to_ = new QLineEdit(this);
    to_->setObjectName(QStringLiteral("Edit2"));
    for (QLineEdit* e : {from_, to_}) attach_integer_filter(e, minus_never, 3);
    auto* fromLabel = new QLabel(QStringLiteral("Měsíc od"), this);
    fromLabel->setBuddy(from_);
    auto* toLabel = new QLabel(QStringLiteral("do"), this);
    toLabel->setBuddy(to_);
    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("scTrideni"));
    order_->addItems(card_movement_order_captions());
    auto* orderLabel = new QLabel(QStringLiteral("Třídit podle"), this);
    orderLabel->setBuddy(order_);
    auto* filter = plain_button(this, QStringLiteral("Button3"), QStringLiteral("Filtruj"));
    auto* all = plain_button(this, QStringLiteral("Button4"), QStringLiteral("Vše"));
    preview_ = plain_button(this, QStringLiteral("Button2"), QStringLiteral("Náhled"));
    top->addWidget(fromLabel, 0, 0);
    top->addWidget(from_, 0, 1);
    top->addWidget(toLabel, 0, 2);
    top->addWidget(to_, 0, 3);
    top->addWidget(orderLabel, 0, 4);
    top->addWidget(order_, 0, 5);
    top->addWidget(filter, 0, 6);
    top->addWidget(all, 0, 7);
    top->addWidget(preview_, 0, 8);
    layout->addLayout(top);
    auto* items = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setObjectName(QStringLiteral("lbPolozka%1").arg(i + 1));
        items->addWidget(labels_[i]);
    }
    items->addStretch();
    layout->addLayout(items);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    // Issues in red.
    grid_->setItemDelegate(new RedRowDelegate(grid_, [this](int row) {
        // cursor_ is null until the first list(). The limit is read from the session at each call:
        // with issue_from at 50, movement code 50 is red and 49 is not.
        return cursor_ && cursor_->recordAt(row).value(QStringLiteral("pohyb")).toInt() >= session_.control.issue_from;
    }));
    layout->addWidget(grid_, 1);
    auto* back = plain_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    layout->addWidget(back, 0, Qt::AlignRight);

    connect(filter, &QPushButton::clicked, this, [this] { list(); });
    connect(all, &QPushButton::clicked, this, [this] {
        from_->clear();
        to_->clear();
        list();
    });
    // activated follows the user's choice and not setCurrentIndex(), so open_card() can preset the
    // order without listing twice.
    connect(order_, &QComboBox::activated, this, [this] { list(); });
    connect(preview_, &QPushButton::clicked, this, [this] { preview(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    resize(1240, 760);
}

// Takes the model off the grid first. The members, cursor_ among them, are destroyed before
// QObject deletes the child grid and model, and the grid must not ask for rows in between.
StockCardWindow::~StockCardWindow() {
    grid_->setModel(nullptr);
}

// Stores the key before list(), since request() reads it from the members. The month fields are
// left as they were, so a range typed for one card also applies to the next one opened in the same
// window.
void StockCardWindow::open_card(int store, int group, const QString& nomenclature, const QString& name) {
    store_ = store;
    group_ = group;
    nomenclature_ = nomenclature;
    name_ = name;
    setWindowTitle(session_.caption(QStringLiteral("Skladová karta [%1]").arg(name)));
    order_->setCurrentIndex(2);
    list();
    style_form(this);
    grid_->setFocus();
    exec();
}

CardMovementsRequest StockCardWindow::request() const {
    return {store_, group_, nomenclature_, from_->text(), to_->text(), order_->currentIndex()};
}

void StockCardWindow::list() {
    // The cursor is bound to one database object. It is built at the first call and again when the
    // session holds a different database; otherwise the filter and order change on the existing
    // one.
    if (!cursor_ || &cursor_->database() != session_.db.get()) {
        // The old model refers to the old cursor, so it goes before the assignment below destroys
        // that cursor. On the first call model_ is null and delete does nothing.
        delete model_;
        cursor_ = std::make_unique<store::TableCursor>(session_.database(), movements_table);
        model_ = new store::TableModel(*cursor_, this);
        model_->setColumns(card_movement_columns());
        grid_->setModel(model_);
        // Done just for a new model, so column widths set by the user survive later filtering.
        fit_columns_to_fields(grid_);
    }
    const CardMovementsQuery q = card_movements_query(request());
    cursor_->setFilter(q.condition, q.params);
    cursor_->setOrder(q.order);
    model_->reload();
    const bool any = model_->rowCount() > 0;
    // The heading comes from the first movement listed, not from the stored key. With no rows the
    // four labels show their captions without a value.
    const store::Record first = any ? cursor_->recordAt(0) : store::Record();
    const QString texts[] = {QStringLiteral("Sklad: ") + (any ? first.value(QStringLiteral("sklad")).toString() : QString()),
                             QStringLiteral("Materiálová skupina: ") + (any ? first.value(QStringLiteral("mat_sk")).toString() : QString()),
                             QStringLiteral("Nomenklatura: ") + (any ? first.value(QStringLiteral("Nomenklatura")).toString() : QString()),
                             QStringLiteral("MJ:") + (any ? first.value(QStringLiteral("MJ")).toString() : QString())};
    for (int i = 0; i < 4; ++i) labels_[i]->setText(texts[i]);
    if (any) grid_->setCurrentIndex(model_->index(0, 0));
    grid_->setFocus();
}

// Reads the lines from the database again instead of copying the grid, and uses one request for
// both the lines and the period in the heading.
void StockCardWindow::preview() {
    // Keeps the button from being pressed again while the report is built and shown. A
    // std::exception ends in the warning below, so the button is enabled again after it too.
    preview_->setEnabled(false);
    try {
        const CardMovementsRequest r = request();
        const CardMovementsQuery q = card_movements_query(r);
        const PrintLines lines = stock_card_lines(session_.database(), r, session_.year, session_.control.issue_from);
        QString unit;
        // The unit is not part of the card's key, so it is taken from the first row of the grid
        // and stays empty when nothing is listed.
        if (cursor_ && !cursor_->isEmpty()) unit = cursor_->recordAt(0).value(QStringLiteral("MJ")).toString();
        const QVariantHash texts{{QStringLiteral("nadpis"), QStringLiteral("SKLADOVÁ   KARTA")},
                                 {QStringLiteral("obdobi"), stock_card_period(q.from, q.to, session_.year)},
                                 {QStringLiteral("sklad"), store_},
                                 {QStringLiteral("skupina"), group_},
                                 {QStringLiteral("nomenklatura"), nomenclature_},
                                 {QStringLiteral("nazev"), name_},
                                 {QStringLiteral("mj"), unit}};
        show_report_print(this, stock_card_report(),
                          stock_print_sources(lines, session_firm_setup(session_), session_.year, texts), objectName());
    } catch (const std::exception& e) {
        warn_user(QString::fromUtf8(e.what()));
    }
    preview_->setEnabled(true);
}

} // namespace morvel::stock
