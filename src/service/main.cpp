#include "service/main_window/service_program.h"

using namespace morvel;

int main(int argc, char** argv) {
    return run_program(argc, argv, service::service_program_info(), service::make_service_main_window);
}
