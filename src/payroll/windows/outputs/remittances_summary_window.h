#pragma once
#include "payroll/core/outputs/remittances_summary.h"

#include <QDialog>

class QLabel;
class QListWidget;

namespace morvel::payroll {

struct PayrollSession;

// "Odvody z mezd" (TForm44): the month's remittances of tax and insurance for payroll years
// before 2025, computed afresh on every opening; nothing is written.
class RemittancesSummaryWindow : public QDialog {
    Q_OBJECT
public:
    explicit RemittancesSummaryWindow(QWidget* parent = nullptr);

    void open(const PayrollSession& session, int month);
    void preview();
    const RemittancesSummary& summary() const { return summary_; }

private:
    QLabel* amount(const char* name);
    void show_summary();

    const PayrollSession* session_ = nullptr;
    int month_ = 1;
    RemittancesSummary summary_;
    QListWidget* health_;
};

} // namespace morvel::payroll
