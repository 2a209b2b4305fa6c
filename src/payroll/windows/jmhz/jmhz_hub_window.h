#pragma once
#include "payroll/core/payroll_session.h"
#include "shared/widgets/task_windows.h"

#include <QDialog>

namespace morvel::payroll {

// "Jednotné měsíční hlášení (JMHZ) - Rozcestník" (TJmhz): every window of the employer's monthly
// report opens from here.
class JmhzHubWindow : public QDialog {
    Q_OBJECT
public:
    explicit JmhzHubWindow(QWidget* parent = nullptr);
    void open(const PayrollSession& session);
    TaskWindows& windows() { return windows_; }

private:
    void openAttributes();
    PayrollSession session_;
    TaskWindows windows_{this};
};

} // namespace morvel::payroll
