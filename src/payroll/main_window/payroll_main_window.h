#pragma once
#include "payroll/core/payroll_session.h"
#include "shared/widgets/task_windows.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QSpinBox;

namespace morvel {
class FirmHeader;
}

namespace morvel::payroll {

// Where the main window's messages go: information boxes by default; tests read them instead.
struct PayrollMessages {
    std::function<void(const QString& text)> inform;
    std::function<void(const QString& text)> error;
};
PayrollMessages& payroll_messages();
void reset_payroll_messages();  // back to the message boxes

// The payroll main window (TForm1): it owns the payroll context, opens the firm, lets the user
// choose the firm and the month and offers every payroll task as a button. Closing it ends the
// program.
class PayrollMainWindow : public QWidget {
    Q_OBJECT
public:
    // Runs the module start-up with the key "mz" for the program at `program_path` (the running
    // program when empty) and opens the firm that Morvel.ini names.
    explicit PayrollMainWindow(const QString& program_path = QString());

    PayrollSession& session() { return session_; }
    TaskWindows& windows() { return windows_; }
    QString firmLabelText() const;
    bool endRequested() const { return endRequested_; }

    // The firm guard, then the action's handler; an error aborts the action into the error window.
    void runAction(const QString& name);
    // The employee picker (TForm114) over the firm's cards.
    void showEmployeePicker();

private slots:
    void on_scMesicMezd_valueChanged(int month);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildTopBand();
    void buildPanels();
    void openFirm();
    void showFirmState();
    void changeFirm();
    void openChosenFirm(const QString& firm);
    void registerHandlers();

    void openWageSettings();
    void openMonthClosings();
    void preparePosting(bool machinery);
    void openPortal();
    void openPayListParameters();
    void openFixedItems();
    void openPostingRules();
    void openGrossWages();

    PayrollSession session_;
    TaskWindows windows_{this};
    QHash<QString, QAction*> actions_;
    QHash<QString, std::function<void()>> handlers_;
    FirmHeader* header_ = nullptr;
    QSpinBox* monthBox_ = nullptr;
    QLabel* background_ = nullptr;
    QString labelBeforeChange_;  // the firm label the kept windows still name after "Změnit"
    bool endRequested_ = false;
    bool layoutMissing_ = false;  // the opening's pay-list structure window was left without saving
};

} // namespace morvel::payroll
