#pragma once
#include "shared/widgets/task_windows.h"
#include "stock/core/stock_session.h"

#include <QHash>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;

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

private slots:
    void on_btZmenit_clicked();
    void on_cbFirmy_activated(int index);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopBar();
    void buildMenu();
    void openFirm();
    void closeFirmList();

    StockSession session_;
    TaskWindows windows_{this};
    QHash<QString, QAction*> actions_;
    QLabel* firmLabel_ = nullptr;
    QComboBox* firmList_ = nullptr;
    QPushButton* changeButton_ = nullptr;
    QWidget* body_ = nullptr;
    QLabel* background_ = nullptr;
    bool endRequested_ = false;
    bool centred_ = false;
};

} // namespace morvel::stock
