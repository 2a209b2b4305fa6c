// The folder's write lock as the clerk's program meets it in a folder the clerk's group writes: a
// lock file the clerk may not open refuses the work, and a lock file a co-worker removes while a
// long transaction holds it lets no second writer in beside it. The clerk and the co-worker are two
// accounts of one group (root would open any file and hide the first fault).
#include "platform/private_files.h"
#include "platform/store/database.h"
#include "platform/store/folder_change.h"
#include "platform/store/folder_write_lock.h"
#include "platform/store/store_error.h"
#include "platform/store/store_leftovers.h"
#include "support/co_worker.h"
#include "support/number_table.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::store;
using morvel::test::as_co_worker;
using morvel::test::clerk_ended_well;
using morvel::test::run_as_clerk;
using morvel::test::start_as_clerk;
using morvel::test::SharedOffice;

namespace {

QByteArray lock_test_bytes(const QString& path) { return QFile::encodeName(path); }

QString lock_refusal(const std::function<void()>& work) {
    try {
        work();
    } catch (const StoreError& e) {
        return e.message();
    }
    return {};
}

} // namespace

// Only a folder the clerk cannot write and that holds no lock file has no writers to wait for; a
// lock file the clerk may not open (a co-worker's 0600, the clerk's own made read-only) refuses
// every write with a message that names it.
TEST(FolderWriteLockAccounts, ALockFileTheClerkMayNotOpenRefusesTheWork) {
    if (!test::co_worker_is_another_account()) GTEST_SKIP() << "needs two accounts (runs as root)";
    SharedOffice office;
    const struct {
        const char* what;
        mode_t folderMode;
        std::function<bool(const QString& lock)> plant;  // nothing planted when empty
        bool refused;
    } cases[] = {
        {"co-worker's 0600 lock file", 0770,
         [](const QString& lock) {
             return as_co_worker([&] {
                 const int fd = ::open(lock_test_bytes(lock), O_CREAT | O_EXCL | O_WRONLY, 0600);
                 return fd >= 0 && ::fchmod(fd, 0600) == 0 && ::close(fd) == 0;
             });
         },
         true},
        {"clerk's own lock file made read-only", 0770,
         [](const QString& lock) {
             return run_as_clerk([&] {
                 const int fd = ::open(lock_test_bytes(lock), O_CREAT | O_EXCL | O_WRONLY, 0400);
                 return fd >= 0 && ::fchmod(fd, 0400) == 0 && ::close(fd) == 0;
             });
         },
         true},
        {"co-worker's 0600 lock file in a read-only folder", 0750,
         [](const QString& lock) {
             return as_co_worker([&] {
                 const int fd = ::open(lock_test_bytes(lock), O_CREAT | O_EXCL | O_WRONLY, 0600);
                 return fd >= 0 && ::fchmod(fd, 0600) == 0 && ::close(fd) == 0;
             });
         },
         true},
        {"read-only folder without a lock file", 0750, {}, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = office.group_folder(QStringLiteral("FIRMA26/Modul%1").arg(++n));
        const QString lock = folder + QLatin1Char('/') + kFolderLockName;
        if (c.plant) {
            ASSERT_TRUE(c.plant(lock));
        }
        ASSERT_EQ(::chmod(lock_test_bytes(folder), c.folderMode), 0);
        EXPECT_TRUE(run_as_clerk([&] {
            FolderWriteLock second(folder);
            const QString refused = lock_refusal([&] {
                if (!second.acquire(FolderWriteLock::Mode::Alone, 0)) throw 1;
            });
            if (!c.refused) return refused.isEmpty();
            if (!refused.contains(QStringLiteral("nemáte právo")) || !refused.contains(QDir::toNativeSeparators(lock)))
                return false;
            // Every write of the store meets the same refusal.
            return c.folderMode != 0770 ||
                   lock_refusal([&] { Database(folder).createTable(test::number_table_def(QStringLiteral("Karty"))); }).contains(QStringLiteral("nemáte právo"));
        }));
    }
}

// The co-worker removes the lock file while program B holds the folder in a long transaction.
// Program A comes with a change of the table (a copy renamed over it) and makes a new lock file:
// it must still wait for B (or refuse), so that B's committed row is not lost under A's copy.
TEST(FolderWriteLockAccounts, ALockFileRemovedWhileHeldLetsNoSecondWriterIn) {
    if (!test::co_worker_is_another_account()) GTEST_SKIP() << "needs two accounts (runs as root)";
    SharedOffice office;
    const QString folder = office.group_folder(QStringLiteral("FIRMA26/Zudodo"));
    const QString lock = folder + QLatin1Char('/') + kFolderLockName;
    ASSERT_TRUE(run_as_clerk([&] {
        Database db(folder);
        db.createTable(test::number_table_def(QStringLiteral("Karty")));
        db.exec(QStringLiteral("INSERT INTO Karty (Cislo) VALUES (1)"));
        return true;
    }));

    int held[2], go[2], waits[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t b = start_as_clerk([&] {
        ::close(held[0]);
        ::close(go[1]);
        Database db(folder);
        db.transaction(
            [&] {
                db.exec(QStringLiteral("INSERT INTO Karty (Cislo) VALUES (2)"));
                char signal = 'H', answer = 0;
                if (::write(held[1], &signal, 1) != 1 || ::read(go[0], &answer, 1) != 1) throw 1;
            },
            {QStringLiteral("Karty")});
        return true;
    });
    ::close(held[1]);
    ::close(go[0]);
    char signal = 0;
    ASSERT_EQ(::read(held[0], &signal, 1), 1);
    ASSERT_TRUE(as_co_worker([&] { return ::unlink(lock_test_bytes(lock)) == 0; }));

    ASSERT_EQ(::pipe(waits), 0);  // after B: its end closes when A ends

    const pid_t a = start_as_clerk([&] {
        ::close(waits[0]);
        Database db(folder);
        bool told = false;
        db.setFolderWaiting([&](int) {
            const char waiting = 'W';
            if (!told) told = ::write(waits[1], &waiting, 1) == 1;
            return true;
        });
        FolderChange change(db);
        change.stageTable(QStringLiteral("Karty"));
        change.staged().exec(QStringLiteral("INSERT INTO Karty (Cislo) VALUES (3)"));
        change.commit();
        return true;
    });
    ::close(waits[1]);
    // A either waits for B (and says so) or is through first: then B's row is what is lost.
    pollfd watch{waits[0], POLLIN, 0};
    ASSERT_EQ(::poll(&watch, 1, -1), 1);
    const bool a_waited = ::read(waits[0], &signal, 1) == 1;
    EXPECT_TRUE(QFileInfo::exists(lock)) << "A makes a new lock file to order its waiters";
    const char answer = 'G';
    ASSERT_EQ(::write(go[1], &answer, 1), 1);
    EXPECT_TRUE(clerk_ended_well(b));
    const bool a_done = clerk_ended_well(a);
    EXPECT_TRUE(a_waited);
    QList<int> expected{1, 2};
    if (a_done) expected << 3;
    EXPECT_EQ(test::numbers_in(folder, QStringLiteral("Karty")), expected);
    for (int fd : {held[0], go[1], waits[0]}) ::close(fd);
}
