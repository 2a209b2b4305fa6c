#pragma once
#include "stock/core/cards/card_list.h"
#include "stock/core/stock_session.h"

#include <QDialog>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace morvel::store {
class TableCursor;
class TableModel;
} // namespace morvel::store

namespace morvel::stock {

struct StockCard;

// TForm6 "Zadávání měsíčních pohybů": the stock cards filtered and sorted, the current card's
// states, last movements and price levels; cards are added, edited and deleted here, and
// receipts and issues entered for the current card.
class MonthlyMovementsWindow : public QDialog {
    Q_OBJECT
public:
    MonthlyMovementsWindow(StockSession& session, QWidget* parent = nullptr);
    ~MonthlyMovementsWindow() override;

    QTableView* grid() const { return grid_; }
    // The card under the cursor; 0 when the list is empty.
    qint64 currentCardId() const;
    // Rebuilds the list by the filter and order and stays on the card (the first row when it
    // is no longer listed).
    void rebuild(qint64 card_id);

    void addCard();
    void editCard();
    void deleteCard();
    void enterMovement();
    void browseMovements();
    void transferCard();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFilterPanel();
    QWidget* buildDetails();
    CardListFilter filter() const;
    void showCurrent();
    void showLevels(const StockCard& card);
    void clearFilterFields();

    StockSession& session_;
    std::unique_ptr<store::TableCursor> cursor_;
    store::Database* cursorDb_ = nullptr;  // a firm change replaces the connection
    store::TableModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit* store_ = nullptr;
    QLineEdit* group_ = nullptr;
    QLineEdit* nomenclature_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* display_ = nullptr;
    QComboBox* order_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* entry_ = nullptr;
    QLabel* quantity_ = nullptr;
    QLabel* price_ = nullptr;
    QLabel* value_ = nullptr;
    std::array<QLabel*, 6> lastMovement_{};
    std::array<std::array<QLabel*, 3>, 6> levels_{};
};

} // namespace morvel::stock
