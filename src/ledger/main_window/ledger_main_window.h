#pragma once
#include "ledger/core/ledger_session.h"
#include "shared/widgets/task_windows.h"

#include <QHash>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace morvel {
class FirmHeader;
}

namespace morvel::ledger {

// The ledger's main window (TForm1): it owns the session of the current firm, opens the firm,
// lets the user switch firm and carries the main menu. Closing it ends the program.
class LedgerMainWindow : public QWidget {
    Q_OBJECT
public:
    // Runs the module start-up with the key "uc" for the program at `program_path` (the running
    // program when empty) and opens the firm that Morvel.ini names.
    explicit LedgerMainWindow(const QString& program_path = QString());

    LedgerSession& session() { return session_; }
    TaskWindows& windows() { return windows_; }
    QString firmLabelText() const;
    // True after a firm opening found that the ledger cannot go on (a model chart is missing).
    bool endRequested() const { return endRequested_; }

    // Guards, then the action's handler; an error aborts the action into the error window.
    void runAction(const QString& name);
    // Folders and firm label again, after the firm information changed.
    void refreshFirmLabel();
    void applyOrganisationType();
    // Esc while the firm list is open leaves the list without a choice (no firm), not the
    // program; true when the list was open.
    bool leaveFirmList();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildTopBand();
    void buildMenu();
    void openFirm();
    void showFirmState(const QString& journal_time_line);
    // "Změnit": no firm until one is chosen from the list.
    void changeFirm();
    // The firm list closed: the firm label and the buttons come back.
    void closeFirmList();
    void openChosenFirm(const QString& firm);

    LedgerSession session_;
    TaskWindows windows_{this};
    QHash<QString, QAction*> actions_;
    QHash<QString, QToolButton*> buttons_;
    FirmHeader* header_ = nullptr;
    QWidget* body_ = nullptr;
    QLabel* background_ = nullptr;
    QWidget* foreignPanel_ = nullptr;
    QLabel* journalTime_ = nullptr;
    bool endRequested_ = false;
    QString labelBeforeChange_;  // the firm label the windows kept from before still name
};

} // namespace morvel::ledger
