#pragma once
#include "ledger/core/costs/overhead_distribution.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace morvel {
class StoppableProgress;
}

namespace morvel::ledger {

struct LedgerSession;

// TForm50 "ROZPOUŠTÍME  REŽIE": runs the distribution as it opens, shows its four lists and the
// control numbers, writes `Rezie` and prints the protocol for a chosen month.
class OverheadRunWindow : public QDialog {
    Q_OBJECT

public:
    OverheadRunWindow(LedgerSession& session, QWidget* parent);

    // Shows the window modally and runs `plan` at once.
    void start(const OverheadPlan& plan);
    // The run itself; false when nothing was written (no overhead, interrupted).
    bool run(const OverheadPlan& plan);
    void printProtocol();

private:
    LedgerSession& session_;
    OverheadPlan plan_;
    QListWidget* overheads_;
    QListWidget* bases_;
    QListWidget* undistributed_;
    QListWidget* byCentre_;
    QLabel* control_;
    QLabel* done_;
    QWidget* printPanel_;
    QLineEdit* month_;
    QPushButton* print_;
    QPushButton* back_;
    StoppableProgress* progress_;
};

} // namespace morvel::ledger
