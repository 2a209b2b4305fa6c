#pragma once
#include "invoicing/core/invoicing_session.h"
#include "shared/widgets/task_windows.h"

#include <QHash>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace morvel {
class FirmHeader;
}

namespace morvel::invoicing {

// The invoicing program's main window (TForm1): it owns the session of the current firm, opens
// the firm, lets the user switch firm and carries the main menu. Closing it writes the control
// record and offers to move the provisional journal into the ledger.
class InvoicingMainWindow : public QWidget {
    Q_OBJECT
public:
    // Runs the module start-up with the key "fa" for the program at `program_path` (the running
    // program when empty) and opens the firm that Morvel.ini names.
    explicit InvoicingMainWindow(const QString& program_path = QString());

    InvoicingSession& session() { return session_; }
    TaskWindows& windows() { return windows_; }
    QString firmLabelText() const;
    // True after a firm opening found that invoicing cannot go on (ledger files missing).
    bool endRequested() const { return endRequested_; }

    // The guard, then the action; an error aborts the action into the error window.
    void runAction(const QString& name);
    // "Nepřevedených faktur do účetnictví: n" or "Všechny faktury byly převedeny do účetnictví.".
    void refreshWaitingCount();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildTopBand();
    void buildMenu();
    QWidget* buildTransferPanel(QWidget* parent);
    void openFirm();
    void showFirmState();
    void changeFirm();  // "Změnit": no firm until one is chosen from the list
    void openChosenFirm(const QString& firm);
    void runFakturace();
    void runStockBilling();
    void saveControlRecord();
    void offerTransfer();

    InvoicingSession session_;
    TaskWindows windows_{this};
    QHash<QString, QAction*> actions_;
    FirmHeader* header_ = nullptr;
    QWidget* body_ = nullptr;
    QLabel* background_ = nullptr;
    QLineEdit* bookNumber_ = nullptr;
    QLabel* waitingLabel_ = nullptr;
    QLabel* ledgerPlace_ = nullptr;
    QWidget* transferPanel_ = nullptr;
    QProgressBar* transferProgress_ = nullptr;
    bool endRequested_ = false;
    bool centred_ = false;
    bool closing_ = false;
    int runningActions_ = 0;  // windows of the firm open (a hidden one may still be working)
};

} // namespace morvel::invoicing
