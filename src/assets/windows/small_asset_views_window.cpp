/*
 * Shows a code list on the left and the small assets belonging to its current entry on the right.
 * A radio button calls choose(), which reloads the left grid; a change of its current row calls
 * showItems(), which reloads the right one. The two share kind_ and entries_, and row n of the
 * left grid is entries_[n], so neither may be sorted or filtered apart from the other.
 */
#include "assets/windows/small_asset_views_window.h"

#include "assets/windows/asset_form_fields.h"
#include "assets/windows/small_asset_cells.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/help_window.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::assets {

SmallAssetViewsWindow::SmallAssetViewsWindow(AssetSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm19"));
    setWindowTitle(session_.caption(QStringLiteral("Výběr podle místností, osob, nebo skupin")));
    set_help_topic(this, QStringLiteral("ma_vybery"));
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Výběr podle"), this);
    auto* choices = new QHBoxLayout(box);
    auto* group = new QButtonGroup(this);
    const QStringList captions{QStringLiteral("místností"), QStringLiteral("odpovědných osob"), QStringLiteral("skupin")};
    const char* const names[] = {"rbMistnosti", "rbOsoby", "rbSkupiny"};
    // The button ids 0, 1 and 2 are cast to CodeListKind on a click, so captions and names must
    // follow the order of that enum.
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(captions[i], box);
        radio->setObjectName(QLatin1String(names[i]));
        radio->setChecked(i == 0);
        group->addButton(radio, i);
        choices->addWidget(radio);
    }
    layout->addWidget(box);
    auto* grids = new QHBoxLayout;
    layout->addLayout(grids, 1);
    codes_ = new QTableView(this);
    setup_asset_grid(codes_, QStringLiteral("DBGrid1"));
    codesModel_ = new QStandardItemModel(this);
    codes_->setModel(codesModel_);
    items_ = new QTableView(this);
    setup_asset_grid(items_, QStringLiteral("DBGrid2"));
    itemsModel_ = new QStandardItemModel(this);
    items_->setModel(itemsModel_);
    items_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grids->addWidget(codes_, 1);
    grids->addWidget(items_, 3);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { choose(CodeListKind(id)); });
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(codes_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showItems(); });
    // idClicked answers to user clicks, not to setChecked, so the first list is loaded by hand.
    choose(CodeListKind::Rooms);
    resize(1100, 600);
}

// May be called from code too; the radio buttons are not moved by it.
void SmallAssetViewsWindow::choose(CodeListKind kind) {
    kind_ = kind;
    entries_ = code_list_entries(session_.database(), kind);
    codesModel_->clear();
    // clear() drops the headers together with the rows, so they are set again each time.
    codesModel_->setHorizontalHeaderLabels(
        {QStringLiteral("Číslo"), kind == CodeListKind::Persons ? QStringLiteral("Jméno") : QStringLiteral("Název")});
    for (const CodeListEntry& e : entries_) {
        auto* number = new QStandardItem(QString::number(e.number));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        codesModel_->appendRow({number, new QStandardItem(e.name)});
    }
    fit_grid_to_contents(codes_, 400);
    if (!entries_.isEmpty()) codes_->selectRow(0);
    // selectRow may already have filled the right grid through the signal. With an empty code list
    // no row is selected, and this call is what removes the items of the previous choice.
    showItems();
    codes_->setFocus();
}

void SmallAssetViewsWindow::showItems() {
    itemsModel_->clear();
    itemsModel_->setHorizontalHeaderLabels(small_asset_headers(false));
    const int at = codes_->currentIndex().row();
    // Without a current row the index is -1; the grid then keeps its headers and shows no items.
    if (at < 0 || at >= entries_.size()) return;
    for (const SmallAsset& a : small_assets_of(session_.database(), kind_, entries_[at].number)) {
        itemsModel_->appendRow(small_asset_cells(a, false));
    }
}

} // namespace morvel::assets
