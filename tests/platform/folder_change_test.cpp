// A change over several files of a table folder: whole under a kill at any step, and no write of
// another program lost while it runs.
#include "platform/link_safe_removal.h"
#include "platform/store/database.h"
#include "platform/store/folder_change.h"
#include "support/change_kills.h"
#include "support/outside_folder.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::store;
using morvel::test::TempFolder;

namespace {

const QStringList tables{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};

TableDef values_table(const QString& name) {
    return TableBuilder(name).autoInc(QStringLiteral("Pocitadlo")).integer(QStringLiteral("Hodnota"));
}

// Three tables and an ini file, each holding 1.
void fill(const TempFolder& dir) {
    Database db(dir.path());
    for (const QString& t : tables) {
        db.createTable(values_table(t));
        db.insert(t, {{QStringLiteral("Hodnota"), 1}});
    }
    dir.write(QStringLiteral("Nastaveni.ini"), "hodnota=1\n");
}

// Every table and the ini file go to 2.
void change_all(const QString& folder) {
    Database db(folder);
    FolderChange change(db);
    for (const QString& t : tables) {
        change.stageTable(t);
        change.staged().exec(QStringLiteral("UPDATE %1 SET Hodnota = 2").arg(t));
    }
    change.stageFile(QStringLiteral("nastaveni.ini"), "hodnota=2\n");
    change.commit();
}

QString state(const TempFolder& dir) {
    Database db(dir.path());
    QString text;
    for (const QString& t : tables) text += db.scalar(QStringLiteral("SELECT group_concat(Hodnota) FROM %1").arg(t)).toString();
    return text + QString::fromUtf8(dir.read(QStringLiteral("Nastaveni.ini"))).trimmed();
}

} // namespace

TEST(FolderChange, KilledAtAnyStepTheFolderHoldsAllOldOrAllNewOnceTakenAgain) {
    const QString old_state = QStringLiteral("111hodnota=1"), new_state = QStringLiteral("222hodnota=2");
    std::unique_ptr<TempFolder> dir;
    int kills = 0;
    const std::vector<std::string> steps = test::kill_at_every_write_step(
        [&](int step) {
            dir = std::make_unique<TempFolder>();
            fill(*dir);
            return test::killed_at_write_step(step, [&] { change_all(dir->path()); });
        },
        [&](const std::string& where) {
            // Taken again by the opening of a firm, or by another program's next write.
            const bool by_write = ++kills % 2 == 0;
            if (by_write) Database(dir->path()).insert(QStringLiteral("A"), {{QStringLiteral("Hodnota"), 9}});
            else finish_interrupted_change(dir->path());
            QString now = state(*dir);
            if (by_write) now.remove(QLatin1Char(',')).remove(QLatin1Char('9'));
            EXPECT_TRUE(now == old_state || now == new_state) << where << ": " << now.toStdString();
            EXPECT_FALSE(QFileInfo::exists(dir->file(QStringLiteral(".morvel-store-change")))) << where;
            EXPECT_EQ(Database(dir->path()).tableNames().size(), tables.size()) << where;
            return now == old_state;
        },
        "journal");
    // Killed at every file staged, synced and moved in; the ini file keeps its spelling.
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [](const std::string& s) { return s.starts_with("move "); }), 4);
    EXPECT_NE(std::find(steps.begin(), steps.end(), "move Nastaveni.ini"), steps.end());
}

TEST(FolderChange, WritesOfAnotherProgramWaitForTheChangeAndNoneIsLost) {
    TempFolder dir;
    Database(dir.path()).createTable(values_table(QStringLiteral("A")));
    constexpr int rows = 400;
    const pid_t writer = fork();
    if (writer == 0) {
        try {
            Database db(dir.path());
            for (int i = 0; i < rows; ++i) db.insert(QStringLiteral("A"), {{QStringLiteral("Hodnota"), i}});
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    bool copied_while_writing = false;
    while (waitpid(writer, &status, WNOHANG) == 0) {
        {
            Database db(dir.path());
            FolderChange change(db);
            change.stageTable(QStringLiteral("A"));
            const int copied = change.staged().scalar(QStringLiteral("SELECT COUNT(*) FROM A")).toInt();
            copied_while_writing = copied_while_writing || (copied > 0 && copied < rows);
            QThread::msleep(5);  // the writer has time to try
            change.staged().exec(QStringLiteral("UPDATE A SET Hodnota = Hodnota"));
            change.commit();
        }
        QThread::msleep(20);  // changes come apart, the writes go on between them
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(copied_while_writing);
    EXPECT_EQ(Database(dir.path()).scalar(QStringLiteral("SELECT COUNT(DISTINCT Hodnota) FROM A")).toInt(), rows);
}

TEST(FolderChange, AChangeGivenUpLeavesTheFolderAsItWas) {
    TempFolder dir;
    fill(dir);
    {
        Database db(dir.path());
        FolderChange change(db);
        change.stageTable(QStringLiteral("A"));
        change.staged().exec(QStringLiteral("UPDATE A SET Hodnota = 2"));
        change.stageFile(QStringLiteral("Nastaveni.ini"), "hodnota=2\n");
    }
    EXPECT_EQ(state(dir), QStringLiteral("111hodnota=1"));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral(".morvel-store-change"))));
    // The folder is free again for the writes of others.
    Database(dir.path()).insert(QStringLiteral("B"), {{QStringLiteral("Hodnota"), 3}});
}

// A staging name taken by a link (a co-worker's, or one unpacked from elsewhere) is no change: it
// goes as a link, and the change runs as it would without it.
TEST(FolderChange, AStagingFolderThatIsALinkIsRemovedAsALinkAndItsTargetStays) {
    TempFolder dir, other;
    fill(dir);
    const test::OutsideFolder outside(other);
    const QString staging = dir.file(QStringLiteral(".morvel-store-change"));
    ASSERT_TRUE(outside.plantAt(staging));
    EXPECT_EQ(finish_interrupted_change(dir.path()), InterruptedChange::None);
    EXPECT_FALSE(QFileInfo::exists(staging) || is_link(staging));
    ASSERT_TRUE(outside.plantAt(staging));
    change_all(dir.path());
    EXPECT_EQ(state(dir), QStringLiteral("222hodnota=2"));
    EXPECT_TRUE(outside.untouched());
}

// A journal naming anything but a plain file of its staging folder stops the replay before any
// file moves; the folder stays as it is and the message names it.
TEST(FolderChange, AJournalNamingAPathOutsideItsStagingFolderIsRefusedAndMovesNothing) {
    // Also entries a tampered journal names after a file that would move first: a folder, a link.
    const char* const names[] = {"../x",           "..", "podslozka/x", "..\\x", "x\ty", "Nastaveni.ini\n../x",
                                 "Nastaveni.ini\nslozka", "Nastaveni.ini\nodkaz"};
    for (const char* name : names) {
        TempFolder firm;
        firm.write(QStringLiteral("x"), "firma");
        const QString folder = firm.mkdir(QStringLiteral("Mzdy"));
        firm.write(QStringLiteral("Mzdy/x"), "modul");
        firm.write(QStringLiteral("Mzdy/Nastaveni.ini"), "hodnota=1\n");
        firm.write(QStringLiteral("Mzdy/.morvel-store-change/x"), "ze zmeny");
        firm.write(QStringLiteral("Mzdy/.morvel-store-change/Nastaveni.ini"), "hodnota=2\n");
        firm.write(QStringLiteral("Mzdy/.morvel-store-change/.journal"), QByteArray(name) + '\n');
        firm.write(QStringLiteral("Mzdy/.morvel-store-change/slozka/y"), "ve slozce");
        ASSERT_TRUE(QFile::link(firm.file(QStringLiteral("x")), firm.file(QStringLiteral("Mzdy/.morvel-store-change/odkaz"))));
        try {
            finish_interrupted_change(folder);
            ADD_FAILURE() << name << ": replayed";
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.message().contains(folder) &&
                        e.message().contains(QStringLiteral(".morvel-store-change")))
                << e.message().toStdString();
        }
        EXPECT_EQ(firm.read(QStringLiteral("x")), "firma") << name;
        EXPECT_EQ(firm.read(QStringLiteral("Mzdy/x")), "modul") << name;
        EXPECT_EQ(firm.read(QStringLiteral("Mzdy/Nastaveni.ini")), "hodnota=1\n") << name;
        EXPECT_EQ(firm.read(QStringLiteral("Mzdy/.morvel-store-change/x")), "ze zmeny") << name;
        for (const char* stray : {"Mzdy/slozka", "Mzdy/odkaz"})
            EXPECT_FALSE(QFileInfo(firm.file(QLatin1String(stray))).exists() || QFileInfo(firm.file(QLatin1String(stray))).isSymLink())
                << name << ": " << stray;
        EXPECT_EQ(firm.read(QStringLiteral("Mzdy/.morvel-store-change/.journal")), QByteArray(name) + '\n')
            << name;
        // Every write into the folder stops at it too, rather than work over a change it cannot finish.
        EXPECT_THROW(Database(folder).createTable(values_table(QStringLiteral("A"))), StoreError) << name;
    }
}
