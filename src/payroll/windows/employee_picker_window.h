#pragma once
#include "payroll/core/queries/employee_list.h"

#include <QAbstractTableModel>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace morvel::payroll {

struct PayrollSession;

// The cards of the picker's grid; cards with an end of employment are drawn red.
class EmployeeListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(QList<EmployeeListRow> rows);
    const QList<EmployeeListRow>& rows() const { return rows_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<EmployeeListRow> rows_;
};

// TForm114 "Přehled pracovníků": a read-only look-up of the employee cards with a name filter,
// four orders and the details of the current card; nothing goes back to the caller.
class EmployeePickerWindow : public QDialog {
    Q_OBJECT
public:
    explicit EmployeePickerWindow(QWidget* parent = nullptr);

    // Reads every card of the session's folder in number order (the filter text stays) and shows
    // the window modally.
    void showCards(const PayrollSession& session);
    // Reads the cards afresh with the filter and order and returns to the current card.
    void refilter();

    QLineEdit* filterField() const { return filter_; }
    QComboBox* orderField() const { return order_; }
    QTableView* grid() const { return grid_; }
    const EmployeeListModel& cards() const { return model_; }
    QString detailText() const;

private:
    void fill(qint64 counter);
    void showDetail();

    QString folder_;
    EmployeeListModel model_;
    QLineEdit* filter_;
    QComboBox* order_;
    QTableView* grid_;
    QLabel *address_, *original_, *birthNumber_, *employed_;
};

} // namespace morvel::payroll
