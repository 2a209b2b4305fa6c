#pragma once
#include "payroll/core/fixed/crown_correction.h"
#include "payroll/core/payroll_session.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QTableWidget;

namespace morvel::payroll {

// TForm75 "Oprava korun u fixních položek": the crowns of every fixed item in one grid, typed over
// row after row; each amount is written as it is left with Enter.
class CrownCorrectionWindow : public QDialog {
    Q_OBJECT
public:
    explicit CrownCorrectionWindow(QWidget* parent = nullptr);
    // Shows the items in the list's order and waits until closed.
    int open(const PayrollSession& session, CrownOrder order);
    void load(const PayrollSession& session, CrownOrder order);
    QTableWidget* grid() const { return grid_; }
    QComboBox* order() const { return order_; }

    static constexpr int crowns_column = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRows(qint64 current_id);
    void crownsTyped(int row, int column);

    PayrollSession session_;
    PayrollLookups lookups_;
    QHash<int, QString> names_;
    QList<CrownRow> rows_;
    QTableWidget* grid_;
    QComboBox* order_;
    bool showing_ = false;
};

} // namespace morvel::payroll
