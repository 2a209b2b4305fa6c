#pragma once
#include "shared/widgets/module_main_window.h"
#include "shared/widgets/task_windows.h"
#include "stock/core/stock_session.h"

namespace morvel::stock {

// The stock program's main window (TForm1): it owns the session of the current firm, opens the
// firm, lets the user switch firm and offers the stock tasks as buttons. Closing it ends the program.
class StockMainWindow : public ModuleSessionWindow<StockSession> {
    Q_OBJECT
public:
    // Runs the module start-up with the key "za" for the program at `program_path` (the running
    // program when empty) and opens the firm that Morvel.ini names.
    explicit StockMainWindow(const QString& program_path = QString());

    TaskWindows& windows() { return windows_; }

protected:
    ModuleFirmOpening openModuleFirm(const std::function<void(const QString&)>& status) override;
    std::optional<bool> actionNeedsFirm(const QString& name) const override;
    void runHandler(const QString& name) override;

private:
    void buildMenu();

    TaskWindows windows_{this};
};

} // namespace morvel::stock
