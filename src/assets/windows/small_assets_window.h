#pragma once
#include "assets/core/asset_session.h"
#include "assets/core/small_assets/small_asset_list.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace morvel::assets {

class SmallAssetDialog;

// The small-assets register (TForm14, "Drobný dlouhodobý majetek"): the filtered, sorted list of
// item lines, their entry and change, deletion, disposal, the disposals and the views.
class SmallAssetsWindow : public QDialog {
    Q_OBJECT
public:
    SmallAssetsWindow(AssetSession& session, QWidget* parent = nullptr);

    // As the main window opens it: sorted by item number, all rows, the grid focused.
    void openList();

    QTableView* grid() const { return grid_; }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    // The row number of the grid's current line; 0 when the list is empty.
    qint64 currentRow() const;
    int rowCount() const;

    void addItem();
    void changeItem();
    void deleteItem();
    void disposeItem();

private:
    QPushButton* addButton(const QString& name, const QString& caption, void (SmallAssetsWindow::*run)());
    // Re-reads the list with the filters and order as they stand and puts the grid on `row`
    // (its first line when `row` is not shown).
    void reload(qint64 row);
    void clearFilters();
    SmallAssetFilter filter() const;
    void updateButtons();

    AssetSession& session_;
    QTableView* grid_;
    QStandardItemModel* model_;
    QComboBox* order_;
    QLineEdit *centre_, *room_, *person_, *group_, *name_;
    QLabel* count_;
    QHash<QString, QPushButton*> buttons_;
    SmallAssetDialog* dialog_ = nullptr;
};

} // namespace morvel::assets
