// The database engine opens the files of a table folder only under the folder the store holds open:
// a FIFO planted at a journal's name never blocks an opening (it is refused with a message naming
// it), and a folder renamed and replaced by a co-worker's in the middle of a transaction does not
// take a single file of the commit.
#include "platform/private_files.h"
#include "platform/store/database.h"
#include "platform/store/store_error.h"
#include "platform/store/store_leftovers.h"
#include "support/child_processes.h"
#include "support/co_worker.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::store;
using morvel::test::as_co_worker;
using morvel::test::returns_true_in_child;
using morvel::test::SharedOffice;

namespace {

QByteArray held_test_bytes(const QString& path) { return QFile::encodeName(path); }

TableDef karty() { return TableBuilder(QStringLiteral("Karty")).integer(QStringLiteral("Cislo")).build(); }

// Whether `work` is refused as a file that is no regular file, with a message naming `path`.
bool refused_naming(const QString& path, const std::function<void()>& work) {
    try {
        work();
    } catch (const StoreError& e) {
        const bool named = e.kind() == StoreError::Kind::NotAFile && e.message().contains(QDir::toNativeSeparators(path));
        if (!named) ::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return named;
    }
    return false;
}

} // namespace

// Each opening runs in a process of its own: one that waited on the FIFO would never end (the
// child's alarm ends it and the case fails), one that refuses it ends at once.
TEST(HeldFolder, NoOpeningWaitsOnAFifoAtAnEngineFileName) {
    SharedOffice office;
    const QString folder = office.group_folder(QStringLiteral("FIRMA26/Ucet"));
    {
        Database db(folder);
        db.createTable(karty());
        db.exec(QStringLiteral("INSERT INTO Karty (Cislo) VALUES (1)"));
    }
    const QString journal = folder + QStringLiteral("/Karty.db-journal");
    const QString storeJournal = folder + QLatin1Char('/') + kStoreFileName + QStringLiteral("-journal");
    const QString superJournal = folder + QLatin1Char('/') + kSuperJournalPrefix + QStringLiteral("0001");
    const auto fifo = [&](const QString& path) {
        return as_co_worker([&] { return ::mkfifo(held_test_bytes(path), 0660) == 0; });
    };

    ASSERT_TRUE(fifo(journal));
    EXPECT_TRUE(returns_true_in_child([&] {
        return refused_naming(journal, [&] { Database(folder).query(QStringLiteral("SELECT Cislo FROM Karty")).next(); });
    })) << "a look at the table";
    EXPECT_TRUE(returns_true_in_child([&] {
        return refused_naming(journal, [&] { Database(folder).exec(QStringLiteral("INSERT INTO Karty (Cislo) VALUES (2)")); });
    })) << "a write";
    EXPECT_TRUE(returns_true_in_child([&] {
        return refused_naming(journal, [&] { Database::readOnly(folder).scalar(QStringLiteral("SELECT count(*) FROM Karty")); });
    })) << "a read-only look";
    EXPECT_TRUE(returns_true_in_child([&] { return refused_naming(journal, [&] { Database(folder).tableExists(QStringLiteral("Karty")); }); }))
        << "whether the table exists";

    // A super-journal a killed commit left that names the FIFO as a journal: the sweep of an
    // opening looks at it without waiting.
    {
        QFile named(superJournal);
        ASSERT_TRUE(named.open(QIODevice::WriteOnly));
        named.write(held_test_bytes(journal) + '\0');
    }
    EXPECT_TRUE(returns_true_in_child([&] {
        Database db(folder);
        return refused_naming(journal, [&] { db.scalar(QStringLiteral("SELECT count(*) FROM Karty")); });
    })) << "the sweep of leftovers";

    ASSERT_EQ(::unlink(held_test_bytes(journal)), 0);
    ASSERT_TRUE(fifo(storeJournal));
    EXPECT_TRUE(returns_true_in_child([&] {
        try {
            Database db(folder);
            db.exec(QStringLiteral("INSERT INTO Karty (Cislo) VALUES (3)"));
            return db.scalar(QStringLiteral("SELECT count(*) FROM Karty")).toInt() == 2;
        } catch (const StoreError& e) {
            return refused_naming(storeJournal, [&] { throw e; });
        }
    })) << "the store's own journal: refused, or removed by the engine as an empty file's journal";
}

// The co-worker renames the clerk's module folder away in the middle of a transaction over two
// tables and puts a folder of his own (one the clerk may not write) at its name. The second
// table's journal and the commit's super-journal still go into the clerk's folder, which the
// connection holds: the commit lands whole there, and nothing of it in the co-worker's folder.
TEST(HeldFolder, ACommitLandsInTheHeldFolderWhenItsNameIsTakenMeanwhile) {
    if (!test::co_worker_is_another_account()) GTEST_SKIP() << "needs two accounts (runs as root)";
    SharedOffice office;
    const QString folder = office.group_folder(QStringLiteral("FIRMA26/Zudodo"));
    const QString away = folder + QStringLiteral(".stranou");
    const QString insertKarty = QStringLiteral("INSERT INTO Karty (Cislo) VALUES (?)");
    const QString insertDruha = QStringLiteral("INSERT INTO Druha (Cislo) VALUES (?)");
    int swapped[2], go[2];
    ASSERT_EQ(::pipe(swapped), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t clerk = test::start_as_clerk([&] {
        Database db(folder);
        db.createTable(karty());
        db.createTable(TableBuilder(QStringLiteral("Druha")).integer(QStringLiteral("Cislo")).build());
        // Both statements prepared once, so the second one needs no look at the folder's names.
        db.transaction([&] {
            db.exec(insertKarty, {1});
            db.exec(insertDruha, {1});
        });
        db.transaction(
            [&] {
                db.exec(insertKarty, {2});
                char signal = 'S';
                if (::write(swapped[1], &signal, 1) != 1 || ::read(go[0], &signal, 1) != 1) throw 1;
                db.exec(insertDruha, {2});
            },
            {QStringLiteral("Karty"), QStringLiteral("Druha")});
        return true;
    });
    char signal = 0;
    ASSERT_EQ(::read(swapped[0], &signal, 1), 1);
    EXPECT_TRUE(as_co_worker([&] {
        return std::rename(held_test_bytes(folder), held_test_bytes(away)) == 0 && ::mkdir(held_test_bytes(folder), 0755) == 0;
    }));
    ASSERT_EQ(::write(go[1], &signal, 1), 1);
    EXPECT_TRUE(test::clerk_ended_well(clerk));
    for (int fd : {swapped[0], swapped[1], go[0], go[1]}) ::close(fd);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList());
    Database moved(away);
    EXPECT_EQ(moved.scalar(QStringLiteral("SELECT group_concat(Cislo) FROM Karty")).toString(), QStringLiteral("1,2"));
    EXPECT_EQ(moved.scalar(QStringLiteral("SELECT group_concat(Cislo) FROM Druha")).toString(), QStringLiteral("1,2"));
}
