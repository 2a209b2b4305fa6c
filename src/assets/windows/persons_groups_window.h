#pragma once
#include "assets/core/asset_session.h"
#include "assets/core/small_assets/small_asset_list.h"

#include <QDialog>

class QStandardItem;
class QStandardItemModel;
class QTableView;

namespace morvel::assets {

// One code list edited in place: a cell changed is stored at once, Insert adds a row with the
// next number, Delete removes one after asking. Numbers may repeat and names may stay empty.
class CodeListGrid : public QObject {
    Q_OBJECT
public:
    CodeListGrid(AssetSession& session, CodeListKind kind, QTableView* view);
    void reload();
    void addRow();
    void deleteRow();
    int rowCount() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void store(QStandardItem* changed);

    AssetSession& session_;
    CodeListKind kind_;
    QTableView* view_;
    QStandardItemModel* model_;
    bool loading_ = false;
};

// "Osoby a skupiny" (TForm13): responsible persons and groups of small assets side by side.
class PersonsGroupsWindow : public QDialog {
    Q_OBJECT
public:
    PersonsGroupsWindow(AssetSession& session, QWidget* parent = nullptr);
    void openLists();
    QTableView* personsGrid() const { return personsView_; }
    QTableView* groupsGrid() const { return groupsView_; }
    CodeListGrid* persons() const { return persons_; }
    CodeListGrid* groups() const { return groups_; }

private:
    QTableView *personsView_, *groupsView_;
    CodeListGrid *persons_, *groups_;
};

} // namespace morvel::assets
