#include "platform/archive_folder_lock.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

using namespace morvel;
using morvel::test::TempFolder;

namespace {

QStringList files_in(const QString& folder) { return QDir(folder).entryList(QDir::Files); }

} // namespace

TEST(ArchiveFolderLock, TheNextWriterRemovesWhatAKilledWriterLeftAndNothingElse) {
    TempFolder dir;
    const QString big = dir.file(QStringLiteral("Uctovano.db"));
    {
        QByteArray noise(16 << 20, '\0');
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        dir.write(QStringLiteral("Uctovano.db"), noise);
    }
    const QString backups = dir.mkdir(QStringLiteral("zalohy"));
    const QString partial = backups + QStringLiteral("/FIRMA26 - #1.zal.part");

    const pid_t pid = fork();
    if (pid == 0) {
        ArchiveFolderLock lock(backups, {QStringLiteral("*.zal")});
        int error = 0;
        zip_t* archive = zip_open(QFile::encodeName(partial).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(big).constData(), 0, -1);
        zip_file_add(archive, "Uctovano.db", source, 0);
        zip_close(archive);
        _exit(0);
    }
    // libzip writes the archive into a temporary copy beside it; the writer dies in the middle.
    while (files_in(backups).filter(QStringLiteral(".part.")).isEmpty() && waitpid(pid, nullptr, WNOHANG) == 0)
        QThread::msleep(5);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_FALSE(files_in(backups).filter(QStringLiteral(".part.")).isEmpty()) << "the writer finished first";

    {
        ArchiveFolderLock working(backups, {QStringLiteral("*.zal")});
        EXPECT_TRUE(files_in(backups).isEmpty()) << files_in(backups).join(' ').toStdString();

        dir.write(QStringLiteral("zalohy/FIRMA26 - #2.zal"), "PK");        // a finished archive
        dir.write(QStringLiteral("zalohy/FIRMA26 - #3.zal.part"), "PK");   // written now by `working`
        dir.write(QStringLiteral("zalohy/vypis.pdf.part"), "stahuje se");  // not ours
        ArchiveFolderLock second(backups, {QStringLiteral("*.zal")});
        EXPECT_TRUE(files_in(backups).contains(QStringLiteral("FIRMA26 - #3.zal.part")));
    }
    ArchiveFolderLock next(backups, {QStringLiteral("*.zal")});
    EXPECT_EQ(files_in(backups), QStringList({QStringLiteral("FIRMA26 - #2.zal"), QStringLiteral("vypis.pdf.part")}));
}
