#include "service/windows/service_program.h"

#include "service/windows/main_window.h"
#include "shared/module_startup.h"

namespace morvel::service {

ProgramSpec service_program_spec() {
    return ProgramSpec{QStringLiteral("Morvel Obslužné")};
}

std::unique_ptr<QWidget> make_service_main_window() {
    configure_module(QStringLiteral("uc"));
    return std::make_unique<MainWindow>();
}

} // namespace morvel::service
