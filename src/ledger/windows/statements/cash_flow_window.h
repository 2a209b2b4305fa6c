#pragma once
#include "ledger/core/statements/cash_flow.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace morvel::ledger {

class ListGrid;
struct LedgerSession;

// "Peněžní tok" (TForm113): the cash flow statement's definition rows with their account ranges,
// and its print as of the end of a month.
class CashFlowWindow : public QDialog {
    Q_OBJECT
public:
    explicit CashFlowWindow(LedgerSession& session, QWidget* parent = nullptr);

    void preview();
    bool saveRanges();  // the shown row's edited ranges; false when nothing was to save or it failed
    void cancelRanges();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void refresh();
    void showRow(int row);
    void markEdited();

    LedgerSession& session_;
    QLineEdit* Edit1_;
    QPushButton* btNahled_;
    ListGrid* grid_;
    QGroupBox *pnCharakter1_, *pnCharakter2_;
    QLabel *lbTypVypoctu1_, *lbTypVypoctu2_;
    QWidget* navigator_;
    std::array<QLineEdit*, cash_flow_range_fields> su_{};
    QList<CashFlowDefinition> rows_;
    int shown_ = -1;
    bool edited_ = false;
    bool loading_ = false;
};

} // namespace morvel::ledger
