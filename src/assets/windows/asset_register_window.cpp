#include "assets/windows/asset_register_window.h"

#include "assets/core/register/year_search.h"
#include "assets/windows/asset_year_search_window.h"
#include "assets/windows/asset_card_dialog.h"
#include "assets/windows/asset_detail_pages.h"
#include "assets/windows/asset_form_fields.h"
#include "assets/windows/asset_split_dialog.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/help_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::assets {

namespace {

struct RegisterColumn {
    const char* caption;
    const char* column;
    bool amount;
};

const RegisterColumn register_columns[] = {
    {"Inv. číslo", "Inv_cislo", false},        {"n á z e v", "Nazev", false},
    {"úč.skup.", "Ucetni_skupina", false},     {"odpis.sk.", "Odpisova_skupina", false},
    {"Stř.", "Stredisko", false},              {"výkon", "Vykon", false},
    {"s k p", "Skp", false},                   {"měs.zař.", "Mesic_zarazeni", false},
    {"rok zař.", "Rok_zarazeni", false},       {"měs.vyř.", "Mesic_vyrazeni", false},
    {"Vstupní cena k 1.1.", "Vstupni_cena_ucetni_11", true},
    {"úč.oprávky k 1.1.", "Opravky_ucetni_11", true},
    {"daňová skupina", "Danova_skupina", false},
};

QList<QStandardItem*> register_cells(const RegisterLine& line, int year) {
    QList<QStandardItem*> cells;
    const RegisterMark mark = register_mark(line, year);
    for (const RegisterColumn& c : register_columns) {
        const QVariant value = line.values.value(QString::fromLatin1(c.column));
        auto* item = new QStandardItem(c.amount ? amount_text(value.toDouble()) : value.toString());
        if (c.amount) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (mark == RegisterMark::Disposed) item->setForeground(Qt::red);
        if (mark == RegisterMark::PlacedThisYear) item->setForeground(Qt::darkGreen);
        cells << item;
    }
    cells.first()->setData(line.row, Qt::UserRole);
    return cells;
}

} // namespace

AssetRegisterWindow::AssetRegisterWindow(AssetSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm2"));
    set_help_topic(this, QStringLiteral("ma_evidence"));
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QGroupBox(this);
    auto* filterGrid = new QGridLayout(filters);
    number_ = add_form_field(filterGrid, filters, QStringLiteral("scfInvCislo"), QStringLiteral("Inventární číslo"), 0,
                             FieldInput::Capitals, 15);
    filterGrid->addWidget(new QLabel(QStringLiteral("Zobrazit"), filters), 0, 2);
    shown_ = new QComboBox(filters);
    shown_->setObjectName(QStringLiteral("scZobrazit"));
    shown_->addItems(register_shown_captions());
    filterGrid->addWidget(shown_, 0, 3);
    auto* orderLabel = new QLabel(QStringLiteral("Třídit"), filters);
    filterGrid->addWidget(orderLabel, 0, 4);
    order_ = new QComboBox(filters);
    order_->setObjectName(QStringLiteral("scTridit"));
    order_->addItems(register_order_captions());
    orderLabel->setBuddy(order_);
    filterGrid->addWidget(order_, 0, 5);
    auto* all = new QPushButton(QStringLiteral("Vše"), filters);
    all->setObjectName(QStringLiteral("acVse"));
    filterGrid->addWidget(all, 0, 6);
    filterGrid->setColumnStretch(7, 1);
    buttons_.insert(all->objectName(), all);
    layout->addWidget(filters);

    grid_ = new QTableView(this);
    setup_asset_grid(grid_, QStringLiteral("DBGrid1"));
    model_ = new QStandardItemModel(this);
    QStringList headers;
    for (const RegisterColumn& c : register_columns) headers << QString::fromUtf8(c.caption);
    model_->setHorizontalHeaderLabels(headers);
    grid_->setModel(model_);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(grid_, 1);
    connect(grid_, &QTableView::doubleClicked, this, [this] { changeAsset(); });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &AssetRegisterWindow::showCurrent);
    pages_ = new AssetDetailPages(this);
    layout->addWidget(pages_);

    auto* bottom = new QHBoxLayout;
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("lbPocetVet"));
    bottom->addWidget(count_);
    bottom->addStretch();
    bottom->addWidget(addButton(QStringLiteral("btPridat"), QStringLiteral("Přidat"), &AssetRegisterWindow::addAsset));
    bottom->addWidget(addButton(QStringLiteral("btOpravit"), QStringLiteral("Opravit"), &AssetRegisterWindow::changeAsset));
    bottom->addWidget(addButton(QStringLiteral("btSmazat"), QStringLiteral("Smazat"), &AssetRegisterWindow::deleteAsset));
    bottom->addWidget(addButton(QStringLiteral("BitBtn1"), QStringLiteral("Rozdělit"), &AssetRegisterWindow::splitAsset));
    bottom->addWidget(addButton(QStringLiteral("Button11"), QStringLiteral("Hledat v ostatních letech"),
                                &AssetRegisterWindow::searchOtherYears));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("acZpet"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(back);
    layout->addLayout(bottom);

    connect(number_, &QLineEdit::textChanged, this, [this] { reload(currentRow()); });
    connect(shown_, &QComboBox::currentIndexChanged, this, [this] { reload(currentRow()); });
    connect(order_, &QComboBox::currentIndexChanged, this, [this] { reload(currentRow()); });
    connect(all, &QPushButton::clicked, this, [this] {
        defaultFilter();
        reload(currentRow());
        grid_->setFocus();
    });
    resize(1200, 860);
}

QPushButton* AssetRegisterWindow::addButton(const QString& name, const QString& caption, void (AssetRegisterWindow::*run)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, [this, run] { (this->*run)(); });
    buttons_.insert(name, b);
    return b;
}

void AssetRegisterWindow::openList() {
    setWindowTitle(QStringLiteral("Aktualizace dlouhodobého majetku - ") + session_.firmLabel);
    reload(currentRow());
    grid_->setFocus();
}

RegisterFilter AssetRegisterWindow::filter() const {
    RegisterFilter f;
    f.number = number_->text().trimmed();
    f.shown = RegisterShown(qMax(0, shown_->currentIndex()));
    f.order = RegisterOrder(qMax(0, order_->currentIndex()));
    return f;
}

void AssetRegisterWindow::defaultFilter() {
    const QSignalBlocker a(number_), b(shown_), c(order_);
    number_->clear();
    shown_->setCurrentIndex(0);
    order_->setCurrentIndex(0);
}

void AssetRegisterWindow::reload(qint64 row) {
    model_->removeRows(0, model_->rowCount());
    const RegisterFilter f = filter();
    const QList<RegisterLine> lines = list_register(session_.database(), f, session_.year);
    int current = 0;
    for (const RegisterLine& line : lines) {
        if (line.row == row) current = model_->rowCount();
        model_->appendRow(register_cells(line, session_.year));
    }
    if (!lines.isEmpty()) grid_->selectRow(current);
    const int all = register_row_count(session_.database());
    count_->setText(QStringLiteral("Počet vět v souboru: %1").arg(all));
    buttons_.value(QStringLiteral("acVse"))->setVisible(f.isSet());
    showCurrent();
    for (const char* name : {"btOpravit", "btSmazat", "BitBtn1", "Button11"})
        buttons_.value(QLatin1String(name))->setEnabled(!lines.isEmpty());
}

qint64 AssetRegisterWindow::currentRow() const {
    const QModelIndex at = grid_->currentIndex();
    if (!at.isValid()) return 0;
    return model_->item(at.row(), 0)->data(Qt::UserRole).toLongLong();
}

int AssetRegisterWindow::rowCount() const { return model_->rowCount(); }

AssetCardDialog& AssetRegisterWindow::card() {
    if (!card_) card_ = new AssetCardDialog(session_, this);
    return *card_;
}

void AssetRegisterWindow::addAsset() {
    std::optional<qint64> row;
    reload(card().edit(row) ? *row : currentRow());
    grid_->setFocus();
}

void AssetRegisterWindow::changeAsset() {
    const qint64 current = currentRow();
    if (current == 0) return;
    std::optional<qint64> row = current;
    card().edit(row);
    reload(current);
    grid_->setFocus();
}

void AssetRegisterWindow::deleteAsset() {
    const qint64 row = currentRow();
    if (row == 0) return;
    const int at = grid_->currentIndex().row();
    if (ask_yes_no(QStringLiteral("Smazat záznam?"), QString())) {
        delete_register_row(session_.database(), row);
        // The line after the deleted one becomes current.
        const int next = at + 1 < model_->rowCount() ? at + 1 : at - 1;
        reload(next >= 0 ? model_->item(next, 0)->data(Qt::UserRole).toLongLong() : 0);
    }
    grid_->setFocus();
}

void AssetRegisterWindow::splitAsset() {
    const qint64 row = currentRow();
    if (row == 0) return;
    if (!split_) split_ = new AssetSplitDialog(session_, this);
    const bool split = split_->split(row);
    reload(row);
    grid_->setFocus();
    if (split) inform_user(split_done_text());
}

void AssetRegisterWindow::showCurrent() {
    const qint64 row = currentRow();
    if (row == 0) {
        pages_->clearAsset();
        return;
    }
    pages_->showAsset(read_asset_card(session_.database(), row), session_.year);
}

void AssetRegisterWindow::searchOtherYears() {
    const qint64 row = currentRow();
    if (row == 0) return;
    QPushButton* search = buttons_.value(QStringLiteral("Button11"));
    search->setEnabled(false);
    const AssetCardEntries card = read_asset_card(session_.database(), row);
    const QString number = card.text(QStringLiteral("Inv_cislo"));
    const YearSearch result = search_other_years(QFileInfo(session_.firmFolder).absolutePath(), number,
                                                 [] { QApplication::processEvents(); });
    if (!result.notSearched.isEmpty()) inform_user(not_searched_text(result.notSearched));
    AssetYearSearchWindow years(session_, this);
    years.show_found(QStringLiteral("IČ  %1  -  %2").arg(number, card.text(QStringLiteral("Nazev"))), result.found);
    years.exec();
    search->setEnabled(true);
}

} // namespace morvel::assets
