#include "demo/demo_firm.h"
#include "service/main_window/service_program.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

using namespace morvel;

namespace {

// `Raruzezu --zaloz-demo <install root>`: prepares an install root without any window.
int zaloz_demo_command(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("Použití: Raruzezu --zaloz-demo <instalační složka>\n", stderr);
        return 2;
    }
    const QString fault = demo::zaloz_demo(QString::fromLocal8Bit(argv[2]));
    if (fault.isEmpty()) return 0;
    std::fprintf(stderr, "%s\n", fault.toUtf8().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--zaloz-demo") == 0) return zaloz_demo_command(argc, argv);
    return run_program(argc, argv, service::service_program_info(), service::make_service_main_window);
}
