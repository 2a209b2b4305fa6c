#include "gallery/offscreen_screen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace morvel::gallery {

void use_offscreen_desk() {
    const QString path = QDir::temp().filePath(
        QStringLiteral("morvel-offscreen-desk-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1280, "height": 1024,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}

} // namespace morvel::gallery
