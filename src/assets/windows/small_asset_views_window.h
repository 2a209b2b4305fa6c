#pragma once
#include "assets/core/asset_session.h"
#include "assets/core/small_assets/small_asset_list.h"

#include <QDialog>

class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace morvel::assets {

// "Výběr podle místností, osob, nebo skupin" (TForm19): a room, person or group on the left, its
// small assets on the right.
class SmallAssetViewsWindow : public QDialog {
    Q_OBJECT
public:
    SmallAssetViewsWindow(AssetSession& session, QWidget* parent = nullptr);

    void choose(CodeListKind kind);
    QTableView* codesGrid() const { return codes_; }
    QTableView* itemsGrid() const { return items_; }

private:
    void showItems();

    AssetSession& session_;
    CodeListKind kind_ = CodeListKind::Rooms;
    QList<CodeListEntry> entries_;
    QTableView *codes_, *items_;
    QStandardItemModel *codesModel_, *itemsModel_;
};

} // namespace morvel::assets
