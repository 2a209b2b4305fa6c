// What the store finds after a program was killed or a file was damaged: tables built whole or not
// at all, leftovers swept at the next opening, and damage named by its file.
#include "platform/private_files.h"
#include "platform/store/building_file.h"
#include "platform/store/held_folder.h"
#include "platform/store/database.h"
#include "platform/store/file_placement.h"
#include "platform/store/folder_change.h"
#include "platform/store/sql_functions.h"
#include "platform/store/store_leftovers.h"
#include "platform/store/table_backup.h"
#include "platform/store/table_replacement.h"
#include "platform/store/write_steps.h"
#include "support/child_processes.h"
#include "support/killed_writer.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace morvel;
using namespace morvel::store;
using morvel::test::TempFolder;

namespace {

TableDef code_list(const QString& name) {
    return TableBuilder(name)
        .autoInc(QStringLiteral("Pocitadlo"))
        .text(QStringLiteral("Kod"), 3)
        .text(QStringLiteral("Text"), 30)
        .number(QStringLiteral("Kcs"))
        .primaryIndex(QStringLiteral("Index1"), {QStringLiteral("Pocitadlo")})
        .index(QStringLiteral("By_Kod"), {QStringLiteral("Kod")})
        .index(QStringLiteral("By_Text"), {QStringLiteral("Text"), QStringLiteral("Kod")});
}

// A code list of 500 old rows: a deletion of them spills into the table before it commits.
void create_old_texts(const QString& folder) {
    Database db(folder);
    db.createTable(code_list(QStringLiteral("Texty")));
    db.transaction([&] {
        for (int i = 0; i < 500; ++i)
            db.exec(QStringLiteral("INSERT INTO Texty (Kod, Text) VALUES (?, ?)"), {i, QStringLiteral("starý %1").arg(i)});
    });
}

QStringList leftovers(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral(".morvel-store-*")}, QDir::Files | QDir::Hidden);
}

// A statement through a plain SQLite connection, as another program runs it (with the Czech collations).
QString raw_scalar(const QString& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    register_sql_functions(db);
    sqlite3_stmt* stmt = nullptr;
    QString value;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

// Another program holding a write transaction on a file, until it goes out of scope.
class WriteLock {
public:
    explicit WriteLock(const QString& file) {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() { sqlite3_close_v2(db_); }
    bool locked() const { return locked_; }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

// Runs `work` in a child process and kills it once `started` holds, however long that takes on
// a loaded machine (a child that ends before is a failure).
template <typename Work, typename Started>
void kill_midway(Work work, Started started) {
    const pid_t pid = fork();
    if (pid == 0) {
        try {
            work();
        } catch (...) {
        }
        _exit(0);
    }
    int status = 0;
    while (!started()) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            FAIL() << "the child ended before it was killed";
        }
        QThread::msleep(10);
    }
    QThread::msleep(7);
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";
}

StoreError error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const StoreError& e) {
        return e;
    }
    ADD_FAILURE() << "no error";
    return StoreError(StoreError::Kind::General, QString());
}

} // namespace

TEST(TableCreation, AKilledCreationLeavesEveryTableWholeAndTheNextOpeningGoesOn) {
    TempFolder dir;
    kill_midway(
        [&] {
            Database db(dir.path());
            for (int i = 0;; ++i) db.createTable(code_list(QStringLiteral("T%1").arg(i)));
        },
        [&] { return QFileInfo::exists(dir.file(QStringLiteral("T3.db"))); });

    Database db(dir.path());
    EXPECT_TRUE(leftovers(dir.path()).isEmpty()) << leftovers(dir.path()).join(' ').toStdString();
    const QStringList tables = db.tableNames();
    ASSERT_GE(tables.size(), 3);
    for (const QString& t : tables) {
        EXPECT_TRUE(db.tableExists(t)) << t.toStdString();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toInt(), 0) << t.toStdString();
    }
    // The table being built when the program died is created as any missing table is.
    const QString next = QStringLiteral("T%1").arg(tables.size());
    ASSERT_FALSE(db.tableExists(next));
    db.createTable(code_list(next));
    db.exec(QStringLiteral("INSERT INTO %1 (Kod, Text) VALUES ('A', 'a')").arg(next));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(next)).toInt(), 1);
}

// Two other programs open the folder over and over, with no pause, sweeping it for leftovers each
// time, while tables are created there: a table being built is held from its first byte, so no
// sweep takes it and no creation fails.
TEST(TableCreation, NoSweepOfAnotherProgramTakesATableBeingBuilt) {
    TempFolder dir;
    const QString folder = dir.path();
    Database db(folder);
    std::vector<pid_t> sweepers;
    for (int i = 0; i < 2; ++i) {
        int opened[2];
        ASSERT_EQ(pipe(opened), 0);
        const pid_t sweeper = fork();
        if (sweeper == 0) {
            close(opened[0]);
            for (bool told = false;; told = true) {
                try {
                    Database other(folder);
                } catch (...) {
                }
                if (!told && write(opened[1], "1", 1) != 1) _exit(1);
            }
        }
        sweepers.push_back(sweeper);
        close(opened[1]);
        char first = 0;
        ASSERT_EQ(read(opened[0], &first, 1), 1);  // a sweeper that ends closes the pipe
        close(opened[0]);
    }
    QStringList failures;
    for (int i = 0; i < 900; ++i) {
        try {
            db.createTable(code_list(QStringLiteral("Tab")));
            db.dropTable(QStringLiteral("Tab"));
        } catch (const StoreError& e) {
            failures << e.message();
        }
    }
    for (const pid_t sweeper : sweepers) {
        kill(sweeper, SIGKILL);
        waitpid(sweeper, nullptr, 0);
    }
    EXPECT_EQ(failures.size(), 0) << failures.value(0).toStdString();
    EXPECT_TRUE(leftovers(folder).filter(QStringLiteral("-new-")).isEmpty()) << leftovers(folder).join(' ').toStdString();
}

TEST(TableCreation, AFileWithoutItsTableCountsAsMissingAndIsCreatedOver) {
    for (const char* content : {"empty file", "database without table"}) {
        SCOPED_TRACE(content);
        TempFolder dir;
        const QString file = dir.file(QStringLiteral("Texty.db"));
        if (QByteArray(content) == "empty file") dir.write(QStringLiteral("Texty.db"), {});
        else raw_scalar(file, "PRAGMA user_version = 7");
        ASSERT_TRUE(QFileInfo::exists(file));

        Database db(dir.path());
        EXPECT_FALSE(db.tableExists(QStringLiteral("Texty")));
        const StoreError missing = error_of([&] { db.query(QStringLiteral("SELECT * FROM Texty")); });
        EXPECT_EQ(missing.kind(), StoreError::Kind::MissingTable) << missing.what();
        EXPECT_FALSE(missing.message().contains(QStringLiteral("t0"))) << missing.what();

        db.createTable(code_list(QStringLiteral("Texty")));
        db.exec(QStringLiteral("INSERT INTO Texty (Kod, Text) VALUES ('A', 'Nájem')"));
        EXPECT_TRUE(db.tableExists(QStringLiteral("Texty")));
        EXPECT_EQ(raw_scalar(file, "SELECT Text FROM Texty"), QStringLiteral("Nájem"));
    }
}

TEST(TableCreation, AJournalLeftWithoutItsTableIsNotPlayedIntoTheNewOne) {
    // Each way a table file arrives under the name: made anew, replaced from rows, a work table
    // renamed in.
    const std::function<void(Database&)> arrivals[] = {
        [](Database& db) {
            db.createTable(code_list(QStringLiteral("Texty")));
            db.exec(QStringLiteral("INSERT INTO Texty (Kod, Text) VALUES ('N', 'nový')"));
        },
        [](Database& db) { replace_table(db, code_list(QStringLiteral("Texty")), {{QStringLiteral("N"), QStringLiteral("nový"), 0.0}}); },
        [](Database& db) {
            db.createTable(code_list(QStringLiteral("Texty_nove")));
            db.exec(QStringLiteral("INSERT INTO Texty_nove (Kod, Text) VALUES ('N', 'nový')"));
            db.renameTable(QStringLiteral("Texty_nove"), QStringLiteral("Texty"));
        },
    };
    for (const auto& arrive : arrivals) {
        SCOPED_TRACE(&arrive - arrivals);
        TempFolder dir;
        const QString file = dir.file(QStringLiteral("Texty.db"));
        create_old_texts(dir.path());
        // A writer's hot journal, kept aside while its transaction is open, then left beside no table.
        QByteArray journal;
        {
            sqlite3* db = nullptr;
            sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_exec(db, "PRAGMA cache_size = 2; BEGIN; DELETE FROM Texty;", nullptr, nullptr, nullptr);
            QFile j(file + QStringLiteral("-journal"));
            ASSERT_TRUE(j.open(QIODevice::ReadOnly));
            journal = j.readAll();
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        ASSERT_GT(journal.size(), 4096);
        QFile::remove(file);
        dir.write(QStringLiteral("Texty.db-journal"), journal);

        {
            Database db(dir.path());
            ASSERT_FALSE(db.tableExists(QStringLiteral("Texty")));
            arrive(db);
        }
        EXPECT_EQ(raw_scalar(file, "PRAGMA integrity_check"), QStringLiteral("ok"));
        EXPECT_EQ(raw_scalar(file, "SELECT group_concat(Text) FROM Texty"), QStringLiteral("nový"));
    }
}

// A writer of the table killed before its commit leaves its hot journal beside it, half its
// deletion written into the file. A change that then puts another table at the name (a copy of
// another folder's, a work table staged under the name) removes that journal first: it is never
// played into the new table, at the next opening nor at any later one.
TEST(TablePlacement, AKilledWritersJournalIsNeverPlayedIntoTheTableAChangePutsAtItsName) {
    const std::function<void(FolderChange&, const QString& other)> stagings[] = {
        [](FolderChange& change, const QString& other) { change.stageCopy(other + QStringLiteral("/Texty.db")); },
        [](FolderChange& change, const QString&) { change.stageTable(QStringLiteral("Texty_nove"), QStringLiteral("Texty")); },
    };
    for (const auto& stage : stagings) {
        SCOPED_TRACE(&stage - stagings);
        TempFolder dir;
        const QString folder = dir.mkdir(QStringLiteral("ucet")), other = dir.mkdir(QStringLiteral("jinde"));
        const QString file = folder + QStringLiteral("/Texty.db");
        create_old_texts(folder);
        for (const auto& [where, table] : {std::pair{other, QStringLiteral("Texty")}, std::pair{folder, QStringLiteral("Texty_nove")}}) {
            Database db(where);
            db.createTable(code_list(table));
            db.exec(QStringLiteral("INSERT INTO %1 (Kod, Text) VALUES ('N', 'nový')").arg(table));
        }
        ASSERT_TRUE(test::kill_writer_midway(file, "DELETE FROM Texty"));
        {
            Database db(folder);
            FolderChange change(db);
            stage(change, other);
            change.commit();
        }
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-journal")));
        EXPECT_EQ(raw_scalar(file, "PRAGMA integrity_check"), QStringLiteral("ok"));
        EXPECT_EQ(raw_scalar(file, "SELECT group_concat(Text) FROM Texty"), QStringLiteral("nový"));
        Database again(folder);
        EXPECT_EQ(again.scalar(QStringLiteral("SELECT group_concat(Text) FROM Texty")).toString(), QStringLiteral("nový"));
    }
}

TEST(TableCreation, ATableAnotherProgramPutUnderTheNameKeepsTheJournalItsKilledWriterLeft) {
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("Texty.db"));
    create_old_texts(dir.path());
    // The other program dies with half its deletion written into the table: only the journal undoes it.
    const QString deleting = dir.file(QStringLiteral("deleting"));
    kill_midway(
        [&] {
            sqlite3* db = nullptr;
            sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_exec(db, "PRAGMA cache_size = 2; BEGIN; DELETE FROM Texty;", nullptr, nullptr, nullptr);
            QFile(deleting).open(QIODevice::WriteOnly);
            for (;;) pause();
        },
        [&] { return QFileInfo::exists(deleting); });
    ASSERT_TRUE(QFileInfo::exists(file + QStringLiteral("-journal")));

    // A table built to replace the unusable file found at the name before the other program's arrived.
    dir.write(QStringLiteral("unusable"), {});
    const FileIdentity found = identity_of(dir.file(QStringLiteral("unusable")));
    const QString built = dir.file(QStringLiteral(".morvel-store-new-1"));
    raw_scalar(built, "CREATE TABLE Texty (Kod TEXT)");
    EXPECT_EQ(place_built_file(built, file, PlaceOver::thatFile(found)), EEXIST);

    EXPECT_EQ(raw_scalar(file, "PRAGMA integrity_check"), QStringLiteral("ok"));
    EXPECT_EQ(raw_scalar(file, "SELECT COUNT(*) FROM Texty"), QStringLiteral("500"));
}

TEST(TableCreation, ALinkPlantedAtTheBuildingNameIsNeitherFollowedNorPlaced) {
    TempFolder dir;
    // A file of the user's that the group must not read, and a link to it swapped in for a table being built.
    const QString secret = dir.file(QStringLiteral("klic"));
    dir.write(QStringLiteral("klic"), "tajné");
    ASSERT_TRUE(QFile::setPermissions(secret, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString built = dir.file(QStringLiteral(".morvel-store-new-1"));
    ASSERT_TRUE(QFile::link(secret, built));
    const QString target = dir.file(QStringLiteral("Texty.db"));
    set_data_sharing(DataSharing::Group);
    const int placed = place_built_file(built, target, PlaceOver::nothing());
    set_data_sharing(DataSharing::Owner);

    EXPECT_EQ(placed, ELOOP);
    EXPECT_EQ(QFile::permissions(secret), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                              QFileDevice::WriteUser);
    EXPECT_FALSE(QFileInfo(target).exists() || QFileInfo(target).isSymLink());
}

TEST(StoreLeftovers, SuperJournalsNoFileNeedsAreSweptAndOneInUseIsKept) {
    TempFolder dir;
    {
        Database db(dir.path());
        db.createTable(code_list(QStringLiteral("Osnova")));
    }
    const QByteArray osnovaJournal = QFile::encodeName(dir.file(QStringLiteral("Osnova.db-journal"))) + '\0';
    dir.write(QStringLiteral(".morvel-store-mj0A1B2C91F"), osnovaJournal);  // its files committed or rolled back
    dir.write(QStringLiteral(".morvel-store-mj3D4E5F920"), {});              // killed before a name was written
    dir.write(QStringLiteral(".morvel-store-new-1f2e3d"), {});                // a new table whose builder died
    {
        // A program that commits over Osnova now: its super-journal must stay; and another that
        // builds a new table now, whose file must stay too.
        WriteLock writer(dir.file(QStringLiteral("Osnova.db")));
        const test::HoldingChild builder([&] {
            static const HeldFolder folder = HeldFolder::open(dir.path());
            static BuildingFile building(folder);
        });
        ASSERT_TRUE(writer.locked() && builder.ready());
        const QStringList building = leftovers(dir.path()).filter(QStringLiteral("-new-"));
        ASSERT_EQ(building.size(), 2);
        Database db(dir.path());
        const QStringList left = leftovers(dir.path());
        for (const QString& file : building)
            EXPECT_EQ(left.contains(file), file != QLatin1String(".morvel-store-new-1f2e3d")) << file.toStdString();
        for (const char* kept : {".morvel-store-mj0A1B2C91F", ".morvel-store-mj3D4E5F920"})
            EXPECT_TRUE(left.contains(QLatin1String(kept))) << kept;
    }
    Database db(dir.path());
    EXPECT_TRUE(leftovers(dir.path()).isEmpty()) << leftovers(dir.path()).join(' ').toStdString();
}

TEST(StoreLeftovers, KilledCommitsOverTwoFilesLeaveBothTablesAgreeingAndNoSuperJournal) {
    TempFolder dir;
    {
        Database db(dir.path());
        db.createTable(code_list(QStringLiteral("Uctovano")));
        db.createTable(code_list(QStringLiteral("Kniha1")));
    }
    for (int round = 0; round < 3; ++round) {
        kill_midway(
            [&] {
                Database db(dir.path());
                for (int i = 0;; ++i)
                    db.transaction([&] {
                        db.exec(QStringLiteral("INSERT INTO Uctovano (Kod) VALUES (?)"), {i});
                        db.exec(QStringLiteral("INSERT INTO Kniha1 (Kod) VALUES (?)"), {i});
                    });
            },
            [&] { return QFileInfo(dir.file(QStringLiteral("Kniha1.db"))).size() > 8192; });
        Database db(dir.path());
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toInt(),
                  db.scalar(QStringLiteral("SELECT COUNT(*) FROM Kniha1")).toInt());
        EXPECT_TRUE(leftovers(dir.path()).filter(QStringLiteral("-mj")).isEmpty());
    }
}

TEST(StoreDamage, DamagedFilesAreNamedByTheirFileAndNoAliasIsShown) {
    TempFolder dir;
    {
        Database db(dir.path());
        db.createTable(code_list(QStringLiteral("Uctovano")));
        db.transaction([&] {
            for (int i = 0; i < 2000; ++i)
                db.exec(QStringLiteral("INSERT INTO Uctovano (Kod, Text, Kcs) VALUES (?, ?, ?)"),
                        {i % 100, QStringLiteral("řádek %1").arg(i), i});
        });
    }
    const QString journal = dir.file(QStringLiteral("Uctovano.db"));
    // Every page but the first overwritten: the layout still reads, the rows do not.
    {
        QFile f(journal);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 6 * 4096);
        f.seek(4096);
        f.write(QByteArray(f.size() - 4096, '\x5a'));
    }
    dir.write(QStringLiteral("Texty.db"), QByteArray("toto není tabulka, jen text").repeated(200));

    Database db(dir.path());
    struct Case {
        const char* what;
        std::function<void()> action;
        QString file;
    };
    const Case cases[] = {
        {"rows of a damaged journal", [&] { db.scalar(QStringLiteral("SELECT SUM(Kcs) FROM Uctovano")); }, journal},
        {"a file that is no table", [&] { db.query(QStringLiteral("SELECT * FROM Texty")); }, dir.file("Texty.db")},
        {"whether it exists", [&] { db.tableExists(QStringLiteral("Texty")); }, dir.file("Texty.db")},
        {"creating it over", [&] { db.createTable(code_list(QStringLiteral("Texty"))); }, dir.file("Texty.db")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StoreError e = error_of(c.action);
        EXPECT_EQ(e.kind(), StoreError::Kind::Damaged) << e.what();
        EXPECT_TRUE(e.message().contains(c.file)) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("poškozená"))) << e.what();
    }

    // The store's own file, damaged, is named too.
    dir.write(QStringLiteral(".morvel-store"), QByteArray("nesmysl").repeated(300));
    const StoreError e = error_of([&] { Database again(dir.path()); });
    EXPECT_EQ(e.kind(), StoreError::Kind::Damaged);
    EXPECT_TRUE(e.message().contains(dir.file(QStringLiteral(".morvel-store")))) << e.what();
}

TEST(StoreDamage, ATableChangedUnderTheConnectionIsNamedWithoutItsAlias) {
    TempFolder dir;
    Database db(dir.path());
    db.createTable(code_list(QStringLiteral("Osnova")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova")).toInt(), 0);
    raw_scalar(dir.file(QStringLiteral("Osnova.db")), "ALTER TABLE Osnova RENAME TO Jina");
    const StoreError e = error_of([&] { db.query(QStringLiteral("SELECT * FROM Osnova")); });
    EXPECT_TRUE(e.message().contains(QStringLiteral("Osnova"))) << e.what();
    EXPECT_FALSE(e.message().contains(QStringLiteral("t0"))) << e.what();
    // A statement the store writes itself is shown without the place it attached the file at.
    const StoreError layout = error_of([&] { db.dropIndex(QStringLiteral("Osnova"), QStringLiteral("Neni")); });
    EXPECT_TRUE(layout.message().contains(QStringLiteral("Neni"))) << layout.what();
    EXPECT_FALSE(layout.message().contains(QStringLiteral("\"t"))) << layout.what();
}

TEST(TableRename, TheTableInsideARenamedOrCopiedFileTakesTheFileName) {
    TempFolder dir;
    const QString next = dir.mkdir(QStringLiteral("next"));
    Database db(dir.path());
    db.createTable(code_list(QStringLiteral("Osnova_nova")));
    db.exec(QStringLiteral("INSERT INTO Osnova_nova (Kod, Text) VALUES ('1', 'první')"));
    db.renameTable(QStringLiteral("Osnova_nova"), QStringLiteral("Osnova"));
    db.copyTableTo(QStringLiteral("Osnova"), next, QStringLiteral("Kopie"));

    EXPECT_EQ(raw_scalar(dir.file(QStringLiteral("Osnova.db")), "SELECT group_concat(name) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%'"),
              QStringLiteral("Osnova"));
    EXPECT_EQ(raw_scalar(QDir(next).filePath(QStringLiteral("Kopie.db")), "SELECT group_concat(name) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%'"),
              QStringLiteral("Kopie"));
    // Numbering, indexes and the cut to width go on under the new name.
    db.exec(QStringLiteral("INSERT INTO Osnova (Kod, Text) VALUES ('2', ?)"), {QString(40, QLatin1Char('x'))});
    Query q = db.query(QStringLiteral("SELECT Pocitadlo, length(Text) FROM Osnova WHERE Kod = '2'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toInt(), 30);
    EXPECT_EQ(db.tableDef(QStringLiteral("Osnova")).indexes.size(), 3);
    EXPECT_EQ(raw_scalar(dir.file(QStringLiteral("Osnova.db")), "PRAGMA integrity_check"), QStringLiteral("ok"));
}

namespace {

std::vector<QVariantList> code_rows(int count, const QString& text) {
    std::vector<QVariantList> rows;
    for (int i = 0; i < count; ++i) rows.push_back({QString::number(i % 1000), text, i * 0.5});
    return rows;
}

// The table holds one whole generation of rows: all of them with one text.
void expect_whole(Database& db, const QString& table, int rows) {
    Query q = db.query(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT Text) FROM %1").arg(table));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), rows);
    EXPECT_EQ(q.value(1).toInt(), 1);
}

} // namespace

TEST(TableReplacement, AKilledReplacementLeavesTheOldTableOrTheNewAndNoOtherTable) {
    constexpr int rows = 20000;
    for (int pause_ms : {0, 5, 15, 40}) {
        SCOPED_TRACE(pause_ms);
        TempFolder dir;
        {
            Database db(dir.path());
            replace_table(db, code_list(QStringLiteral("Osnova")), code_rows(rows, QStringLiteral("první")));
        }
        kill_midway(
            [&] {
                Database db(dir.path());
                for (int i = 0;; ++i)
                    replace_table(db, code_list(QStringLiteral("Osnova")), code_rows(rows, QStringLiteral("kolo %1").arg(i)));
            },
            [&] {
                QThread::msleep(static_cast<unsigned long>(pause_ms));
                return true;
            });
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"Osnova.db"}));
        Database db(dir.path());
        EXPECT_EQ(db.tableNames(), QStringList({"Osnova"}));
        EXPECT_TRUE(leftovers(dir.path()).filter(QStringLiteral("-new-")).isEmpty());
        expect_whole(db, QStringLiteral("Osnova"), rows);
    }
}

TEST(TableCopy, AKilledCopyLeavesTheTargetAsItWasOrWhole) {
    constexpr int rows = 40000;
    TempFolder dir;
    const QString next = dir.mkdir(QStringLiteral("next"));
    {
        Database db(dir.path());
        replace_table(db, code_list(QStringLiteral("Osnova")), code_rows(rows, QStringLiteral("nový rok")));
        Database target(next);
        replace_table(target, code_list(QStringLiteral("Osnova")), code_rows(2, QStringLiteral("starý")));
    }
    for (int pause_ms : {0, 3, 10, 30}) {
        SCOPED_TRACE(pause_ms);
        kill_midway(
            [&] {
                for (;;) copy_table_file(dir.file(QStringLiteral("Osnova.db")), QDir(next).filePath(QStringLiteral("Osnova.db")));
            },
            [&] {
                QThread::msleep(static_cast<unsigned long>(pause_ms));
                return true;
            });
        EXPECT_EQ(QDir(next).entryList(QDir::Files), QStringList({"Osnova.db"}));
        Database target(next);
        const int count = target.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova")).toInt();
        EXPECT_TRUE(count == rows || count == 2) << count;
        EXPECT_TRUE(leftovers(next).filter(QStringLiteral("-new-")).isEmpty());
    }
}

// Bytes the engine cannot read, copied as they lie, are held like every table being built: another
// program's sweep of the folder meanwhile keeps them, and the copy lands whole.
TEST(TableCopy, ADamagedTableCopiedAsItLiesIsKeptByASweepWhileItIsBuilt) {
    TempFolder dir;
    const QString next = dir.mkdir(QStringLiteral("next"));
    const QByteArray damaged(8192, 'x');
    dir.write(QStringLiteral("Osnova.db"), damaged);
    const QString target = QDir(next).filePath(QStringLiteral("Osnova.db"));
    bool swept = false;
    set_write_step_observer([&](const QString& step) {
        if (step == QLatin1String("table copied as it lies"))
            swept = test::run_in_processes(1, [&](int) { remove_store_leftovers(next); }) &&
                    leftovers(next).filter(QStringLiteral("-new-")).size() == 1;
    });
    QString refusal;
    try {
        copy_table_file(dir.file(QStringLiteral("Osnova.db")), target);
    } catch (const StoreError& e) {
        refusal = e.message();
    }
    set_write_step_observer({});
    EXPECT_TRUE(swept);
    EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), damaged);
    EXPECT_TRUE(leftovers(next).isEmpty()) << leftovers(next).join(' ').toStdString();
}
