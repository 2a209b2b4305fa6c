/*
 * Runs the register of small assets: a grid of item lines, a filter and sort panel, and buttons
 * that change the data. The actions work on the row number from currentRow(), open a dialog or ask
 * first, and then call reload(), which reads the list again from the database and puts the grid
 * back on a given row. The constructor loads nothing, so openList() has to be called to fill the
 * grid.
 */
#include "assets/windows/small_assets_window.h"

#include "assets/windows/asset_form_fields.h"
#include "assets/windows/disposal_windows.h"
#include "assets/windows/small_asset_cells.h"
#include "assets/windows/small_asset_dialog.h"
#include "assets/windows/small_asset_views_window.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/help_window.h"

#include <QComboBox>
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

SmallAssetsWindow::SmallAssetsWindow(AssetSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm14"));
    setWindowTitle(session_.caption(QStringLiteral("Drobný dlouhodobý majetek")));
    set_help_topic(this, QStringLiteral("ma_ddm"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    top->addWidget(addButton(QStringLiteral("btOpravit"), QStringLiteral("Opravit"), &SmallAssetsWindow::changeItem));
    top->addWidget(addButton(QStringLiteral("btZaradit"), QStringLiteral("Zařadit"), &SmallAssetsWindow::addItem));
    top->addWidget(addButton(QStringLiteral("btSmazat"), QStringLiteral("Smazat"), &SmallAssetsWindow::deleteItem));
    top->addWidget(addButton(QStringLiteral("btVyradit"), QStringLiteral("Vyřadit"), &SmallAssetsWindow::disposeItem));
    auto* browse = new QPushButton(QStringLiteral("Prohlížet vyřazené"), this);
    browse->setObjectName(QStringLiteral("btProhlizetVyrazene"));
    connect(browse, &QPushButton::clicked, this, [this] {
        DisposalsWindow list(session_, this);
        list.exec();
        grid_->setFocus();
    });
    auto* print = new QPushButton(QStringLiteral("Tisknout vyřazené"), this);
    print->setObjectName(QStringLiteral("btTisknoutVyrazene"));
    connect(print, &QPushButton::clicked, this, [this] { preview_disposals(session_, this); });
    auto* views = new QPushButton(QStringLiteral("Výběry"), this);
    views->setObjectName(QStringLiteral("btVybery"));
    connect(views, &QPushButton::clicked, this, [this] {
        SmallAssetViewsWindow window(session_, this);
        window.exec();
        grid_->setFocus();
    });
    // These three run lambdas and do not come from addButton(), so they are filed in buttons_
    // here. updateButtons() looks up btVybery there and would meet a null pointer without it.
    for (QPushButton* b : {browse, print, views}) {
        buttons_.insert(b->objectName(), b);
        top->addWidget(b);
    }
    top->addStretch();

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    grid_ = new QTableView(this);
    setup_asset_grid(grid_, QStringLiteral("DBGrid1"));
    model_ = new QStandardItemModel(this);
    // Set once, because reload() removes the rows and leaves the headers in place.
    model_->setHorizontalHeaderLabels(small_asset_headers(true));
    grid_->setModel(model_);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    body->addWidget(grid_, 1);
    connect(grid_, &QTableView::doubleClicked, this, [this] { changeItem(); });

    auto* panel = new QGroupBox(this);
    auto* side = new QGridLayout(panel);
    side->addWidget(new QLabel(QStringLiteral("Třídit podle"), panel), 0, 0, 1, 2);
    order_ = new QComboBox(panel);
    order_->setObjectName(QStringLiteral("cbTridit"));
    // The position in this list is cast to SmallAssetOrder in reload(), so the captions must come
    // in the order of that enum.
    order_->addItems(small_asset_order_captions());
    side->addWidget(order_, 1, 0, 1, 2);
    centre_ = add_form_field(side, panel, QStringLiteral("edStredisko"), QStringLiteral("Středisko"), 2, FieldInput::Digits, 2);
    room_ = add_form_field(side, panel, QStringLiteral("edMistnost"), QStringLiteral("Místnost"), 3, FieldInput::Digits, 6);
    person_ = add_form_field(side, panel, QStringLiteral("edOsoba"), QStringLiteral("Osoba"), 4, FieldInput::Digits, 6);
    group_ = add_form_field(side, panel, QStringLiteral("edSkupina"), QStringLiteral("Skupina"), 5, FieldInput::Digits, 6);
    name_ = add_form_field(side, panel, QStringLiteral("edNazev"), QStringLiteral("Název"), 6, FieldInput::Text, 30);
    auto* apply = new QPushButton(QStringLiteral("Filtrovat"), panel);
    apply->setObjectName(QStringLiteral("btFiltrovat"));
    auto* all = new QPushButton(QStringLiteral("Vše"), panel);
    all->setObjectName(QStringLiteral("btVse"));
    side->addWidget(apply, 7, 0);
    side->addWidget(all, 7, 1);
    count_ = new QLabel(panel);
    count_->setObjectName(QStringLiteral("lbPocet"));
    side->addWidget(count_, 8, 0, 1, 2);
    side->setRowStretch(9, 1);
    body->addWidget(panel);
    // The row number is read before reload() empties the grid, so the same line is current again
    // if it passes the new filter.
    connect(apply, &QPushButton::clicked, this, [this] { reload(currentRow()); });
    connect(all, &QPushButton::clicked, this, [this] {
        clearFilters();
        reload(currentRow());
    });
    // activated is sent for a choice by the user, not for setCurrentIndex, so openList() can reset
    // the order without a second reload.
    connect(order_, &QComboBox::activated, this, [this] { reload(currentRow()); });
    resize(1200, 700);
}

// The button is filed under its object name, which button() and updateButtons() use to find it.
QPushButton* SmallAssetsWindow::addButton(const QString& name, const QString& caption, void (SmallAssetsWindow::*run)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, [this, run] { (this->*run)(); });
    buttons_.insert(name, b);
    return b;
}

// Row 0 stands for no line, so the grid starts on its first one.
void SmallAssetsWindow::openList() {
    order_->setCurrentIndex(0);
    reload(0);
    grid_->setFocus();
}

// An empty number edit gives no value and so sets no condition, unlike a typed 0.
SmallAssetFilter SmallAssetsWindow::filter() const {
    SmallAssetFilter f;
    f.centre = typed_whole(centre_);
    f.room = typed_whole(room_);
    f.person = typed_whole(person_);
    f.group = typed_whole(group_);
    f.name = name_->text();
    return f;
}

void SmallAssetsWindow::clearFilters() {
    for (QLineEdit* edit : {centre_, room_, person_, group_, name_}) edit->clear();
}

void SmallAssetsWindow::reload(qint64 row) {
    model_->removeRows(0, model_->rowCount());
    // currentIndex() is -1 when nothing is chosen in the box; qMax turns that into the first
    // order.
    const QList<SmallAsset> items =
        list_small_assets(session_.database(), filter(), SmallAssetOrder(qMax(0, order_->currentIndex())));
    int current = 0;
    for (const SmallAsset& a : items) {
        // Before the append, rowCount() is the index this line is about to get. With rows 5, 8 and
        // 12 listed and 8 wanted, current becomes 1; a row that is not listed leaves it at 0.
        if (a.row == row) current = model_->rowCount();
        model_->appendRow(small_asset_cells(a, true));
    }
    if (!items.isEmpty()) grid_->selectRow(current);
    count_->setText(QStringLiteral("%1 záznamů").arg(items.size()));
    updateButtons();
}

// Called after each reload. The add button is not among these, so an empty register can still get
// its first item; a filter that matches nothing disables the four as well.
void SmallAssetsWindow::updateButtons() {
    const bool rows = model_->rowCount() > 0;
    for (const char* name : {"btOpravit", "btSmazat", "btVybery", "btVyradit"})
        buttons_.value(QLatin1String(name))->setEnabled(rows);
}

qint64 SmallAssetsWindow::currentRow() const {
    const QModelIndex at = grid_->currentIndex();
    if (!at.isValid()) return 0;
    // The row number is taken from the user data of the first cell, not from the shown text, so it
    // holds under any sort order.
    return model_->item(at.row(), 0)->data(Qt::UserRole).toLongLong();
}

int SmallAssetsWindow::rowCount() const { return model_->rowCount(); }

// The dialog is made on first use, owned by this window and used again by changeItem().
void SmallAssetsWindow::addItem() {
    if (!dialog_) dialog_ = new SmallAssetDialog(session_.firmLabel, this);
    SmallAsset item;
    qint64 row = currentRow();
    // Saving returns the row number of the stored item, which reload() then makes current. After a
    // cancel, row is still the line that was current before.
    if (dialog_->edit(item, true)) row = save_small_asset(session_.database(), item);
    // A new or changed line may not pass the filters: they are cleared so that it shows.
    clearFilters();
    reload(row);
    grid_->setFocus();
}

void SmallAssetsWindow::changeItem() {
    const qint64 row = currentRow();
    if (row == 0) return;
    if (!dialog_) dialog_ = new SmallAssetDialog(session_.firmLabel, this);
    // The item is read from the database, not put together from the cells, so editing starts from
    // the stored values.
    SmallAsset item = read_small_asset(session_.database(), row);
    if (dialog_->edit(item, false)) save_small_asset(session_.database(), item);
    // Runs after a cancel too, so the full list comes back either way.
    clearFilters();
    reload(row);
    grid_->setFocus();
}

void SmallAssetsWindow::deleteItem() {
    const qint64 row = currentRow();
    if (row == 0) return;
    // The position is needed next to the row number, to find the neighbour once the line is
    // deleted.
    const int at = grid_->currentIndex().row();
    if (ask_yes_no(QStringLiteral("Opravdu chcete vypustit označenou větu?"), QString())) {
        // This changes the database alone. The model still holds the old lines until reload(), so
        // at + 1 below is still the line after the deleted one.
        delete_small_asset(session_.database(), row);
        // The line after the deleted one becomes current.
        const int next = at + 1 < model_->rowCount() ? at + 1 : at - 1;
        // Of three lines, deleting index 1 moves to index 2, and deleting the last, index 2, moves
        // back to 1. Deleting a sole line gives -1, and reload() gets 0.
        reload(next >= 0 ? model_->item(next, 0)->data(Qt::UserRole).toLongLong() : 0);
    } else {
        reload(row);
    }
    grid_->setFocus();
}

// The list is read again whatever the dialog returned. The filters stay as they are here, and if
// the line is no longer listed the grid goes to its first one.
void SmallAssetsWindow::disposeItem() {
    const qint64 row = currentRow();
    if (row == 0) return;
    DisposalDialog dialog(session_, row, this);
    dialog.exec();
    reload(row);
    grid_->setFocus();
}

} // namespace morvel::assets
