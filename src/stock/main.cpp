#include "shared/core/user_dialogs.h"
#include "shared/widgets/program_frame.h"
#include "stock/main_window/stock_main_window.h"

using namespace morvel;

int main(int argc, char** argv) {
    return run_program(argc, argv, ProgramInfo{QStringLiteral("Morvel Zásoby"), true}, [] {
        show_splash(QStringLiteral("Spouštím Zásoby..."));
        return std::make_unique<stock::StockMainWindow>();
    });
}
