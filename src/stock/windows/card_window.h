#pragma once
#include "shared/widgets/grid_helpers/detail_dialog.h"
#include "stock/core/cards/card_checks.h"
#include "stock/core/cards/stock_card.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace morvel::stock {

// TForm7 "Ceníková položka": one stock card with its three sales-price levels; whichever price
// the user types, the others of the level follow.
class CardWindow : public DetailDialog {
    Q_OBJECT
public:
    CardWindow(StockSession& session, QWidget* parent = nullptr);

    // Shows the window for a new card; the new card's id when it was stored, else 0.
    qint64 addCard();
    // Shows the window for the card; true when it was stored.
    bool editCard(qint64 id);

    QLineEdit* field(const QString& name) const;
    // The card as the fields hold it.
    StockCard typedCard() const;

protected:
    bool confirm_save() override;

private:
    enum class Price { Percent, Markup, Net, Vat, Gross };
    void buildFields();
    QLineEdit* addField(const QString& name, const QString& label, int row, int column);
    void showCard(const StockCard& card);
    void showLevel(int level, const PriceLevel& prices);
    void recalculateLevel(int level, Price typed);
    void recalculateStockPrice();
    void recalculateVatRate();
    void recalculateValue();
    void takeGroupDefaults();
    void showGroupName();
    void lockPercentLevels();
    void clearPrices();

    StockSession& session_;
    StockCard card_;
    bool newCard_ = false;
    CardIdentity shownIdentity_;
    QLabel* groupName_ = nullptr;
    QCheckBox* zeroPrice_ = nullptr;
    std::array<std::array<QLineEdit*, 5>, 3> levels_{};
};

} // namespace morvel::stock
