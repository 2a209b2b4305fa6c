#include "launcher/core/programs/instance_lock.h"
#include "launcher/launcher_fixture.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace morvel::launcher;
using morvel::test::TempFolder;

TEST(InstanceLock, SecondLauncherIsRefusedUntilTheFirstEnds) {
    TempFolder folder;
    const QString path = folder.file("launcher.lock");
    InstanceLock first(path);
    ASSERT_TRUE(first.acquire());
    InstanceLock second(path);
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(first.held());  // the running launcher is not touched
    first.release();
    EXPECT_TRUE(second.acquire());
}

TEST(InstanceLock, LockOfACrashedLauncherIsTakenOver) {
    TempFolder folder;
    const QString path = folder.file("launcher.lock");
    QProcess gone;
    gone.start("/bin/sleep", {"0"});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 dead_pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    // The lock file as a process that has ended left it: its id, program name, host name.
    folder.write("launcher.lock", QByteArray::number(dead_pid) + "\nMorvel\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    InstanceLock lock(path);
    EXPECT_TRUE(lock.acquire());
}
