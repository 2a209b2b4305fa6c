#pragma once
#include "payroll/core/queries/payroll_lookups.h"
#include "payroll/windows/fixed/fixed_item_dialog.h"
#include "payroll/windows/payroll_list_window.h"

#include <QHash>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel::payroll {

class CrownCorrectionWindow;

// TForm11 "Fixní položky": every fixed item with the column totals, the bank details of the
// current item and the bulk actions over one column.
class FixedItemsWindow : public PayrollListWindow {
    Q_OBJECT
public:
    explicit FixedItemsWindow(QWidget* parent = nullptr);
    // Opens the items of the session's folder in the order of columns.
    int open(const PayrollSession& session);
    void add() override;
    void edit() override;
    void remove() override;
    void print() override;
    FixedItemDialog& dialog();
    // "Hromadná oprava korun": the crowns of every item in TForm75, in this list's order.
    void correctCrowns();
    CrownCorrectionWindow& crownWindow();
    // Opens the employee picker from the item window.
    std::function<void()> openPicker;

    void addToEmployees();
    void zeroColumn();
    void deleteColumn();
    QLineEdit* bulkFrom() const { return bulkFrom_; }
    QLineEdit* bulkTo() const { return bulkTo_; }
    QLineEdit* bulkColumn() const { return bulkColumn_; }
    QLineEdit* forColumn() const { return forColumn_; }
    QListWidget* totals() const { return totals_; }
    QLabel* sendTo() const { return sendTo_; }

protected:
    QList<store::TableModel::Column> columns() const override;
    void prepare(store::Database& payroll) override;
    void update_actions() override;

private:
    void editItem(FixedItem item);
    void showTotals();
    void showSendTo();
    bool columnRefused(QLineEdit* field);
    void sortBy(int choice);

    PayrollLookups lookups_;
    CrownCorrectionWindow* crownWindow_ = nullptr;
    QHash<int, QString> names_;
    QComboBox* sort_;
    QLabel* sendTo_;
    QListWidget* totals_;
    QLineEdit *bulkFrom_, *bulkTo_, *bulkColumn_, *forColumn_;
    QPushButton *bulkAdd_, *zero_, *erase_;
};

} // namespace morvel::payroll
