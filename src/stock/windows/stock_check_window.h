#pragma once
#include "stock/core/check/stock_state_check.h"
#include "stock/core/stock_session.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace morvel::stock {

// TForm142 "Kontrola stavu zásob": the items whose after-states do not run on, their movements,
// and the rebuild of an item's chain or the correction of one movement's state.
class StockCheckWindow : public QDialog {
    Q_OBJECT
public:
    StockCheckWindow(StockSession& session, QWidget* parent = nullptr);

    void open_check();
    void runCheck();
    // "Upravit stavy": asks for the opening state, then rewrites the item's chain.
    void rebuildCurrent();
    // "Upravit řádek": asks for the selected movement's state.
    void correctCurrentMovement();
    // "Tisk": the template "za_kontrola_stavu" over the movements shown and the result list.
    void print();
    // "Export": the movements shown into a workbook.
    void exportMovements();
    // Where the export goes once written; by default the desktop opens it.
    std::function<void(const QString& path)> openWorkbook;
    QTableWidget* items() const { return items_; }
    QTableWidget* movements() const { return movements_; }

private:
    void showItemMovements();
    // The two-value dialogs "Stav" and "Pohyb"; false on "Storno".
    bool askState(const QString& form, const QString& caption, const QString& heading, const QString& note,
                  double& quantity, double& value);

    StockSession& session_;
    QList<CheckedItem> checked_;
    QList<ItemMovement> shown_;
    QTableWidget* items_ = nullptr;
    QTableWidget* movements_ = nullptr;
    QCheckBox* all_ = nullptr;
    QPushButton* rebuild_ = nullptr;
};

} // namespace morvel::stock
