#include "assets/main_window/asset_main_window.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/program_frame.h"

using namespace morvel;

int main(int argc, char** argv) {
    return run_program(argc, argv, ProgramInfo{QStringLiteral("Morvel Majetek"), true}, [] {
        show_splash(QStringLiteral("Spouštím Majetek..."));
        return std::make_unique<assets::AssetMainWindow>();
    });
}
