/*
 * Starts the livestock program: run_program receives the program's details and a callback that
 * shows the splash before building the main window.
 */
#include "livestock/main_window/livestock_main_window.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/program_frame.h"

using namespace morvel;

int main(int argc, char** argv) {
    return run_program(argc, argv, ProgramInfo{QStringLiteral("Morvel Zvířata"), true}, [] {
        show_splash(QStringLiteral("Spouštím Zvířata..."));
        return std::make_unique<livestock::LivestockMainWindow>();
    });
}
