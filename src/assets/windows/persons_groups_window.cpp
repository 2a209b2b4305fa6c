/*
 * Edits two code lists side by side, each in a grid that writes to the session's database without
 * a separate save step. The window builds the two views and gives each a CodeListGrid, which stays
 * empty until openLists() has it read its list. A finished cell edit reaches store() through the
 * model's itemChanged signal, and store() saves the whole row. The record's row id sits in
 * Qt::UserRole of the number cell and ties a grid row to its record. While loading_ is set,
 * store() ignores changes to the model.
 */
#include "assets/windows/persons_groups_window.h"

#include "shared/core/user_dialogs.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/striped_rows.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::assets {

// The view is the parent of both this object and the model, so they are deleted with it. The
// session is held by reference and must outlive the grid.
CodeListGrid::CodeListGrid(AssetSession& session, CodeListKind kind, QTableView* view)
    : QObject(view), session_(session), kind_(kind), view_(view), model_(new QStandardItemModel(view)) {
    view_->setModel(model_);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // setItemDelegate() takes no ownership, hence the view as the delegate's parent.
    view_->setItemDelegate(new StripedRowDelegate(view_));
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->installEventFilter(this);
    connect(model_, &QStandardItemModel::itemChanged, this, &CodeListGrid::store);
}

void CodeListGrid::reload() {
    loading_ = true;
    // clear() drops the header labels along with the rows, so they are set again on each load.
    model_->clear();
    model_->setHorizontalHeaderLabels(
        {QStringLiteral("Číslo"), kind_ == CodeListKind::Persons ? QStringLiteral("Jméno") : QStringLiteral("Název")});
    for (const CodeListEntry& e : code_list_entries(session_.database(), kind_)) {
        auto* number = new QStandardItem(QString::number(e.number));
        number->setData(e.row, Qt::UserRole);
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model_->appendRow({number, new QStandardItem(e.name)});
    }
    loading_ = false;
    if (model_->rowCount() > 0) view_->setCurrentIndex(model_->index(0, 0));
}

int CodeListGrid::rowCount() const { return model_->rowCount(); }

void CodeListGrid::store(QStandardItem* changed) {
    if (loading_) return;
    QStandardItem* number = model_->item(changed->row(), 0);
    QStandardItem* name = model_->item(changed->row(), 1);
    // The number cell is free text here: " 007" is stored as 7, and text that is no number as 0.
    // The name is cut to 25 characters.
    CodeListEntry entry{number->data(Qt::UserRole).toLongLong(), number->text().trimmed().toInt(),
                        name ? name->text().left(25) : QString()};
    const qint64 row = save_code_entry(session_.database(), kind_, entry);
    // Both writes below emit itemChanged again, and without the flag store() would call itself.
    // The text is rewritten so that the cell shows the number as stored, 7 for a typed 007.
    loading_ = true;
    number->setData(row, Qt::UserRole);
    number->setText(QString::number(entry.number));
    loading_ = false;
}

void CodeListGrid::addRow() {
    const CodeListEntry entry{0, next_code_number(session_.database(), kind_), QString()};
    auto* number = new QStandardItem(QString::number(entry.number));
    number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    loading_ = true;
    model_->appendRow({number, new QStandardItem});
    loading_ = false;
    // The row is saved before its name is typed, so the edit that follows already has a row id to
    // save under. Leaving that edit without typing keeps the entry with an empty name.
    number->setData(save_code_entry(session_.database(), kind_, entry), Qt::UserRole);
    const QModelIndex name = model_->index(model_->rowCount() - 1, 1);
    view_->setCurrentIndex(name);
    view_->edit(name);
}

void CodeListGrid::deleteRow() {
    const int at = view_->currentIndex().row();
    // An empty list has no current index, which gives row -1.
    if (at < 0) return;
    if (!ask_yes_no(QStringLiteral("Smazat záznam?"), QString())) return;
    // The id has to be read before removeRow() deletes the item that holds it.
    delete_code_entry(session_.database(), kind_, model_->item(at, 0)->data(Qt::UserRole).toLongLong());
    model_->removeRow(at);
}

bool CodeListGrid::eventFilter(QObject* watched, QEvent* event) {
    // While a cell is edited its editor has the keys, so these reach the grid only outside editing.
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true for a handled key keeps it from the view, whose AnyKeyPressed trigger
        // could otherwise start an edit with it.
        if (key == Qt::Key_Insert) {
            addRow();
            return true;
        }
        if (key == Qt::Key_Delete) {
            deleteRow();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

PersonsGroupsWindow::PersonsGroupsWindow(AssetSession& session, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm13"));
    setWindowTitle(session.caption(QStringLiteral("Osoby a skupiny")));
    set_help_topic(this, QStringLiteral("ma_osoby_skupiny"));
    auto* layout = new QVBoxLayout(this);
    auto* grids = new QHBoxLayout;
    layout->addLayout(grids, 1);
    const auto side = [&](const QString& caption, const QString& name) {
        auto* box = new QGroupBox(caption, this);
        auto* inner = new QVBoxLayout(box);
        auto* view = new QTableView(box);
        view->setObjectName(name);
        inner->addWidget(view);
        grids->addWidget(box);
        return view;
    };
    personsView_ = side(QStringLiteral("Zodpovědné osoby"), QStringLiteral("DBGrid1"));
    groupsView_ = side(QStringLiteral("Skupiny DHIM"), QStringLiteral("DBGrid2"));
    persons_ = new CodeListGrid(session, CodeListKind::Persons, personsView_);
    groups_ = new CodeListGrid(session, CodeListKind::Groups, groupsView_);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Insert přidá řádek, Delete jej smaže, změna se uloží hned."), this));
    bar->addStretch();
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    bar->addWidget(back);
    layout->addLayout(bar);
    // Closing needs no question about unsaved data, as finished edits are already in the database.
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 560);
}

// Reading the lists here and not in the constructor lets a window kept between openings show the
// current records.
void PersonsGroupsWindow::openLists() {
    persons_->reload();
    groups_->reload();
    personsView_->setFocus();
}

} // namespace morvel::assets
