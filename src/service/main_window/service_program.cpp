#include "service/main_window/service_program.h"

#include "service/main_window/main_window.h"
#include "shared/core/module_startup.h"

namespace morvel::service {

ProgramInfo service_program_info() {
    return ProgramInfo{QStringLiteral("Morvel Obslužné")};
}

std::unique_ptr<QWidget> make_service_main_window() {
    configure_module(QStringLiteral("uc"));
    return std::make_unique<MainWindow>();
}

} // namespace morvel::service
