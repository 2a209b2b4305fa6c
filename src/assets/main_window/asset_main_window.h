#pragma once
#include "assets/core/asset_session.h"

#include <QHash>
#include <QWidget>

class QAction;
class QLabel;

namespace morvel {
class FirmHeader;
}

namespace morvel::assets {

// The fixed-assets program's main window (TForm1): it owns the session of the current firm, opens
// the firm, lets the user switch firm and offers the asset tasks as buttons in three groups.
// Closing it writes the control record of the open firm and ends the program.
class AssetMainWindow : public QWidget {
    Q_OBJECT
public:
    // Runs the module start-up with the key "ma" for the program at `program_path` (the running
    // program when empty) and opens the firm that Morvel.ini names.
    explicit AssetMainWindow(const QString& program_path = QString());

    AssetSession& session() { return session_; }
    QString firmLabelText() const;
    // True when the firm's ledger files are missing and the program ends.
    bool endRequested() const { return endRequested_; }

    // The firm guard, then the action's handler; an error aborts the action into the error window.
    void runAction(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTopBar();
    void buildMenu();
    void openFirm();
    void changeFirm();
    void openChosenFirm(const QString& firm);

    AssetSession session_;
    QHash<QString, QAction*> actions_;
    FirmHeader* header_ = nullptr;
    QWidget* body_ = nullptr;
    QLabel* background_ = nullptr;
    bool endRequested_ = false;
};

} // namespace morvel::assets
