#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace morvel::test {

// The entry names of a zip archive as Python's zipfile reads them, one line each: "U name" for
// a name stored in UTF-8 with the zip's UTF-8 flag, "O name" for one stored in the OEM code
// page 852 (decoded as such).
inline QStringList zip_entry_names(const QString& archive) {
    const char* script = R"PY(
import sys, zipfile
for info in zipfile.ZipFile(sys.argv[1]).infolist():
    utf8 = bool(info.flag_bits & 0x800)
    name = info.filename if utf8 else info.filename.encode('cp437').decode('cp852')
    print(('U ' if utf8 else 'O ') + name)
)PY";
    QProcess python;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PYTHONIOENCODING", "utf-8");
    python.setProcessEnvironment(environment);
    python.start("/usr/bin/python3", {"-c", script, archive});
    python.waitForFinished(30000);
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace morvel::test
