#pragma once
#include "livestock/core/livestock_session.h"

#include <QHash>
#include <QWidget>

class QAction;
class QLabel;

namespace morvel {
class FirmHeader;
}

namespace morvel::livestock {

// The livestock program's main window (TForm1): it owns the session of the current firm, opens
// the firm, lets the user switch firm and offers the livestock tasks as three columns of buttons.
// The user the launcher handed over may be barred from some of them by Morvel.ini's [Omezeni].
// Closing it ends the program.
class LivestockMainWindow : public QWidget {
    Q_OBJECT
public:
    // Runs the module start-up with the key "zv" for the program at `program_path` (the running
    // program when empty) and opens the firm that Morvel.ini names.
    explicit LivestockMainWindow(const QString& program_path = QString());

    LivestockSession& session() { return session_; }
    QAction* action(const QString& name) const { return actions_.value(name); }
    QString firmLabelText() const;
    // True when the firm's ledger files are missing and the program ends.
    bool endRequested() const { return endRequested_; }

    // The firm guard, then the action's handler; an error aborts the action into the error window.
    void runAction(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildTopBar();
    void buildMenu();
    void applyRestriction();
    void openFirm();
    void changeFirm();
    void openChosenFirm(const QString& firm);

    LivestockSession session_;
    QHash<QString, QAction*> actions_;
    FirmHeader* header_ = nullptr;
    QWidget* body_ = nullptr;
    QLabel* background_ = nullptr;
    bool endRequested_ = false;
};

} // namespace morvel::livestock
