#pragma once
#include "assets/core/asset_session.h"
#include "assets/core/prints/stocktaking.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvel::assets {

// "Inventurní soupis a místní seznam" (TForm22): the assets at the end of a month, as the
// stocktaking list with its signature blocks or as the room list.
class StocktakingWindow : public QDialog {
    Q_OBJECT
public:
    StocktakingWindow(AssetSession& session, QWidget* parent = nullptr);
    void openWindow();

    // The limits as typed; nothing (and the reason told) when they cannot print.
    std::optional<StocktakingLimits> limits();
    StocktakingPrint printChoice() const;
    void print();
    QPushButton* printButton() const { return print_; }

private:
    void follow();

    AssetSession& session_;
    QLineEdit *month_, *roomFrom_, *roomTo_, *centre_, *suFrom_, *suTo_, *auFrom_, *auTo_, *priceFrom_, *priceTo_, *place_;
    QLabel* priceLabel_;
    QCheckBox *register_, *small_, *newPage_;
    QRadioButton *stocktaking_, *roomList_;
    QComboBox* order_;
    QPushButton* print_;
};

} // namespace morvel::assets
