#include "demo/demo_firm.h"
#include "shared/core/module_startup.h"

#include <QCoreApplication>
#include <cstdio>

// `MorvelDemo <install root>`: lays out the demonstration firm in an install root, without any window.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("Použití: MorvelDemo <instalační složka>\n", stderr);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    // What the engine and the libraries create besides is as private as what the programs make.
    morvel::apply_data_sharing_setting(root + QStringLiteral("/Morvel.ini"));
    const QString fault = morvel::demo::zaloz_demo(root);
    if (fault.isEmpty()) return 0;
    std::fprintf(stderr, "%s\n", fault.toUtf8().constData());
    return 1;
}
