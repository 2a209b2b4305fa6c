#pragma once
#include "shared/widgets/module_main_window.h"
#include "livestock/core/livestock_session.h"

namespace morvel::livestock {

// The livestock program's main window (TForm1): it owns the session of the current firm, opens
// the firm, lets the user switch firm and offers the livestock tasks as three columns of buttons.
// The user the launcher handed over may be barred from some of them by Morvel.ini's [Omezeni].
// Closing it ends the program.
class LivestockMainWindow : public ModuleSessionWindow<LivestockSession> {
    Q_OBJECT
public:
    // Runs the module start-up with the key "zv" for the program at `program_path` (the running
    // program when empty) and opens the firm that Morvel.ini names.
    explicit LivestockMainWindow(const QString& program_path = QString());


protected:
    ModuleFirmOpening openModuleFirm(const std::function<void(const QString&)>& status) override;
    std::optional<bool> actionNeedsFirm(const QString& name) const override;
    void runHandler(const QString& name) override;

private:
    void buildMenu();
    void applyRestriction();

};

} // namespace morvel::livestock
