// The suite's tables written and sorted by the sqlite3 command line with the Czech extension loaded.
#include "platform/store/database.h"
#include "support/temp_folder.h"
#include "support/checkout_paths.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::store;
using morvel::test::TempFolder;

namespace {

struct CliRun {
    int exitCode = -1;
    QString out, err;
};

CliRun sqlite3_cli(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), QStringList{QStringLiteral("-batch"), QStringLiteral("-bail")} + arguments);
    CliRun run;
    if (!p.waitForFinished(30000)) return run;
    run.exitCode = p.exitCode();
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

} // namespace

TEST(CzechExtension, TheSqliteCommandLineWritesACodeListAndSortsItInCzechOrder) {
    TempFolder dir;
    {
        Database db(dir.path());
        db.createTable(TableBuilder(QStringLiteral("Texty"))
                           .autoInc(QStringLiteral("Pocitadlo"))
                           .text(QStringLiteral("Ucty"), 22)
                           .text(QStringLiteral("Text"), 30)
                           .primaryIndex(QStringLiteral("Index1"), {QStringLiteral("Pocitadlo")})
                           .index(QStringLiteral("By_Ucty"), {QStringLiteral("Ucty"), QStringLiteral("Pocitadlo")}));
    }
    const QString table = dir.file(QStringLiteral("Texty.db"));
    const QString insert = QStringLiteral(
        "INSERT INTO Texty (Ucty, Text) VALUES ('321', 'hora'), ('311', 'chata'), ('221', 'Cukr'), "
        "('211', 'čaj'), ('343', 'dům'), ('518', 'ibis'), ('501', 'Čočka');");

    const CliRun without = sqlite3_cli({table, insert});
    EXPECT_NE(without.exitCode, 0);
    EXPECT_TRUE(without.err.contains(QStringLiteral("no such collation sequence"))) << without.err.toStdString();

    const QString extension = morvel::test::binary_dir() + QStringLiteral("/programs/morvel_czech");
    const CliRun with = sqlite3_cli({QStringLiteral("-cmd"), QStringLiteral(".load '%1'").arg(extension), table,
                                  insert + QStringLiteral("SELECT group_concat(Text, ' ') FROM (SELECT Text FROM Texty "
                                                          "ORDER BY Text COLLATE CS_CI);"
                                                          "SELECT group_concat(Ucty, ' ') FROM (SELECT Ucty FROM Texty "
                                                          "ORDER BY Ucty);"
                                                          "SELECT UPPER('čaj chata'), LOWER('ČOČKA');")});
    ASSERT_EQ(with.exitCode, 0) << with.err.toStdString();
    EXPECT_EQ(with.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList({QStringLiteral("Cukr čaj Čočka dům hora chata ibis"),
                           QStringLiteral("211 221 311 321 343 501 518"),
                           QStringLiteral("ČAJ CHATA|čočka")}));

    // What the command line wrote, the suite reads in the same order.
    Database db(dir.path());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Texty")).toInt(), 7);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Text FROM Texty ORDER BY Text DESC")).toString(), QStringLiteral("ibis"));
}
