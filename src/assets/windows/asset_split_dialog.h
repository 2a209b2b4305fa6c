#pragma once
#include "assets/core/register/asset_split.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace morvel::assets {

struct AssetSession;

// Splitting an asset in two (TForm35): the first part's number, price and accumulated
// depreciation typed, the second part's shown as what is left; "Uložit" writes both rows at once.
class AssetSplitDialog : public QDialog {
    Q_OBJECT
public:
    AssetSplitDialog(AssetSession& session, QWidget* parent = nullptr);

    // Opens on the register row; true when the asset was split.
    bool split(qint64 row);

private:
    void showRest();
    void save();

    AssetSession& session_;
    qint64 row_ = 0;
    double price_ = 0, accumulated_ = 0;
    QLabel *heading_, *number_, *price_label_, *accumulated_label_, *second_price_, *second_accumulated_;
    QLineEdit *first_number_, *second_number_, *first_price_, *first_accumulated_;
};

} // namespace morvel::assets
