#include "ledger/main_window/ledger_main_window.h"
#include "shared/widgets/message_window.h"
#include "shared/widgets/program_frame.h"

using namespace morvel;

int main(int argc, char** argv) {
    return run_program(argc, argv, ProgramInfo{QStringLiteral("Morvel Účetnictví"), false}, [] {
        show_splash(QStringLiteral("Spouštím Účetnictví..."));
        return std::make_unique<ledger::LedgerMainWindow>();
    });
}
