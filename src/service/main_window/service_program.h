#pragma once
#include "shared/widgets/program_frame.h"

#include <QWidget>
#include <memory>

namespace morvel::service {

// What the service program tells the program frame: its title and start warning.
ProgramInfo service_program_info();

// Configures the program for the ledger's firm and makes its main window.
std::unique_ptr<QWidget> make_service_main_window();

} // namespace morvel::service
