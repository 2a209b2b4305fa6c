#include "payroll/main_window/payroll_main_window.h"
#include "shared/widgets/message_window.h"
#include "shared/widgets/program_frame.h"

using namespace morvel;

int main(int argc, char** argv) {
    return run_program(argc, argv, ProgramInfo{QStringLiteral("Morvel Mzdy")}, [] {
        show_splash(QStringLiteral("Spouštím Mzdy..."));
        return std::make_unique<payroll::PayrollMainWindow>();
    });
}
