#pragma once
#include "shared/widgets/task_windows.h"
#include "stock/core/stock_session.h"

#include <QHash>
#include <QWidget>

class QAction;
class QLabel;

namespace morvel {
class FirmHeader;
}

namespace morvel::stock {

// The stock program's main window (TForm1): it owns the session of the current firm, opens the
// firm, lets the user switch firm and offers the stock tasks as buttons. Closing it ends the program.
class StockMainWindow : public QWidget {
    Q_OBJECT
public:
    // Runs the module start-up with the key "za" for the program at `program_path` (the running
    // program when empty) and opens the firm that Morvel.ini names.
    explicit StockMainWindow(const QString& program_path = QString());

    StockSession& session() { return session_; }
    TaskWindows& windows() { return windows_; }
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
    void openFirm();
    // "Změnit": no firm until one is chosen from the list.
    void changeFirm();
    void openChosenFirm(const QString& firm);

    StockSession session_;
    TaskWindows windows_{this};
    QHash<QString, QAction*> actions_;
    FirmHeader* header_ = nullptr;
    QWidget* body_ = nullptr;
    QLabel* background_ = nullptr;
    bool endRequested_ = false;
};

} // namespace morvel::stock
