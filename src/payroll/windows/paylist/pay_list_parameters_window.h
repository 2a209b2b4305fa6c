#pragma once
#include "payroll/windows/payroll_list_window.h"

#include <array>

class QGroupBox;
class QLabel;

namespace morvel::payroll {

class ColumnChangeWindow;
class ColumnParametersWindow;

// TForm3 "Parametry výplatní listiny": the layout of the modules, every column of Ridici and
// the parameters of the current one; "Upravit" edits the column in TForm4.
class PayListParametersWindow : public PayrollListWindow {
    Q_OBJECT
public:
    explicit PayListParametersWindow(QWidget* parent = nullptr);
    void add() override;
    void edit() override;
    void remove() override;
    void print() override;
    ColumnParametersWindow& columnWindow();
    ColumnChangeWindow& columnChangeWindow();
    // The layout and settings as the window left them (a column added or removed changes them).
    const PayrollSession& layoutSession() const { return session(); }
    QString layoutText() const;
    QString detailText() const;
    QGroupBox* markerPanel() const { return markers_; }

protected:
    QList<store::TableModel::Column> columns() const override;
    void update_actions() override;
    void showEvent(QShowEvent* event) override;

private:
    void showLayout();
    void watchCurrentRow();
    void changeColumns(bool adding);
    void showDetail();

    std::array<QLabel*, 14> layout_{};
    QGroupBox* detail_;
    QLabel* detailText_;
    QGroupBox* markers_;
    QMetaObject::Connection rowChange_;
};

} // namespace morvel::payroll
