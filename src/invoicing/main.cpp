#include "invoicing/main_window/invoicing_main_window.h"
#include "shared/widgets/message_window.h"
#include "shared/widgets/program_frame.h"

using namespace morvel;

int main(int argc, char** argv) {
    return run_program(argc, argv, ProgramInfo{QStringLiteral("Morvel Faktury")}, [] {
        show_splash(QStringLiteral("Spouštím Faktury..."));
        return std::make_unique<invoicing::InvoicingMainWindow>();
    });
}
