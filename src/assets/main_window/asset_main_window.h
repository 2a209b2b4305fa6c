#pragma once
#include "shared/widgets/module_main_window.h"
#include "assets/core/asset_session.h"

namespace morvel::assets {

// The fixed-assets program's main window (TForm1): it owns the session of the current firm, opens
// the firm, lets the user switch firm and offers the asset tasks as buttons in three groups.
// Closing it writes the control record of the open firm and ends the program.
class AssetMainWindow : public ModuleSessionWindow<AssetSession> {
    Q_OBJECT
public:
    // Runs the module start-up with the key "ma" for the program at `program_path` (the running
    // program when empty) and opens the firm that Morvel.ini names.
    explicit AssetMainWindow(const QString& program_path = QString());


protected:
    ModuleFirmOpening openModuleFirm(const std::function<void(const QString&)>& status) override;
    std::optional<bool> actionNeedsFirm(const QString& name) const override;
    void runHandler(const QString& name) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();

};

} // namespace morvel::assets
