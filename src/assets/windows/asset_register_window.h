#pragma once
#include "assets/core/asset_session.h"
#include "assets/core/register/asset_register_list.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace morvel::assets {

class AssetCardDialog;
class AssetDetailPages;
class AssetSplitDialog;

// The register of long-term assets (TForm2): the filtered, sorted list of Daz rows and the
// buttons that open the asset card on a new or the current asset, delete one and split one.
class AssetRegisterWindow : public QDialog {
    Q_OBJECT
public:
    AssetRegisterWindow(AssetSession& session, QWidget* parent = nullptr);

    // As the main window opens it: the list rebuilt with the filter as the user left it, focused.
    void openList();

    QTableView* grid() const { return grid_; }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    // The Pocitadlo of the current line; 0 when the list is empty.
    qint64 currentRow() const;
    int rowCount() const;

    void addAsset();
    void changeAsset();
    void deleteAsset();
    void splitAsset();
    // Looks for the current asset's inventory number in the registers of every year's folder.
    void searchOtherYears();
    AssetDetailPages* detailPages() const { return pages_; }

private:
    QPushButton* addButton(const QString& name, const QString& caption, void (AssetRegisterWindow::*run)());
    RegisterFilter filter() const;
    // Re-reads the list and puts the grid on `row`, or on its first line when `row` is not shown.
    void reload(qint64 row);
    void defaultFilter();
    AssetCardDialog& card();

    AssetSession& session_;
    QTableView* grid_;
    QStandardItemModel* model_;
    QLineEdit* number_;
    QComboBox* shown_;
    QComboBox* order_;
    QLabel* count_;
    QHash<QString, QPushButton*> buttons_;
    AssetCardDialog* card_ = nullptr;
    AssetSplitDialog* split_ = nullptr;
    AssetDetailPages* pages_;
    void showCurrent();
};

} // namespace morvel::assets
