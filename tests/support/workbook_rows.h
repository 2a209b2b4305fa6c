#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

namespace morvel::test {

// The rows of a workbook's first sheet as openpyxl reads them: cells joined by "|", each as
// "type:value" ("float:1999.0", "str:Pokladna"), empty for a blank cell. Empty when it fails.
inline QStringList workbook_rows(const QString& path, int columns = 13) {
    const QString script = QStringLiteral("import openpyxl,sys\n"
                                          "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                          "for r in ws.iter_rows(values_only=True):\n"
                                          "    print('|'.join('' if v is None else type(v).__name__ + ':' + str(v) "
                                          "for v in r[:%1]))\n")
                               .arg(columns);
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    python.waitForFinished(60000);
    if (python.exitCode() != 0) return {};
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace morvel::test
