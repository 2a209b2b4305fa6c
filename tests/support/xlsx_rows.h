#pragma once
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

namespace morvel::test {

// The rows of a workbook's first sheet as openpyxl reads them: cells joined by "|", each with its
// type ("str:Novák|int:102"); at most `columns` cells a row.
inline QStringList xlsx_rows(const QString& path, int columns = 64) {
    const QString script = QStringLiteral("import openpyxl,sys\n"
                                          "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                          "for r in ws.iter_rows(values_only=True):\n"
                                          "    print('|'.join('' if v is None else type(v).__name__ + ':' + str(v) "
                                          "for v in r[:%1]))\n")
                               .arg(columns);
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    python.waitForFinished(60000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace morvel::test
