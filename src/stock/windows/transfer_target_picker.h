#pragma once
#include "stock/core/cards/stock_card.h"
#include "stock/core/stock_session.h"

#include <QDialog>
#include <QList>
#include <optional>

class QPushButton;
class QTableWidget;

namespace morvel::stock {

// TForm35 "Ceník": the cards a transfer may go into; "Vybrat" (or Enter in the list) takes the
// current one, Esc none.
class TransferTargetPicker : public QDialog {
    Q_OBJECT
public:
    TransferTargetPicker(StockSession& session, QWidget* parent = nullptr);

    // Shows the cards; the chosen one, or nothing.
    std::optional<StockCard> pick(const QList<StockCard>& cards);
    QTableWidget* grid() const { return grid_; }
    QPushButton* choose_button() const { return choose_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StockSession& session_;
    QList<StockCard> cards_;
    QTableWidget* grid_ = nullptr;
    QPushButton* choose_ = nullptr;
};

} // namespace morvel::stock
