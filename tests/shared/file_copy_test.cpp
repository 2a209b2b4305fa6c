#include "shared/core/file_copy.h"

#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace morvel;

namespace {
QDateTime written(const QString& path) { return QFileInfo(path).lastModified(); }
using test::set_written;
} // namespace

TEST(FileCopy, PatternCopiesMatchingFilesOnlyAndKeepsTheirTimes) {
    test::TempFolder temp;
    temp.write("2024/Ucet/Kalk_jed.db", "tabulka");
    temp.write("2024/Ucet/KALK_JED.PX", "index");
    temp.write("2024/Ucet/Kalk_jed2.db", "jina");
    temp.mkdir("2024/Ucet/Kalk_jed.dir");
    const QDateTime old(QDate(2023, 6, 1), QTime(12, 0, 0));
    set_written(temp.file("2024/Ucet/Kalk_jed.db"), old);

    const CopyResult result = copy_files(temp.file("2024/ucet/Kalk_jed.*"), temp.file("2025/Ucet"));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.copied, 2);
    EXPECT_EQ(QDir(temp.file("2025/Ucet")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"KALK_JED.PX", "Kalk_jed.db"}));
    EXPECT_EQ(temp.read("2025/Ucet/Kalk_jed.db"), "tabulka");
    EXPECT_EQ(written(temp.file("2025/Ucet/Kalk_jed.db")), old);

    const CopyResult none = copy_files(temp.file("2024/Ucet/Nic.*"), temp.file("2025/Ucet"));
    EXPECT_FALSE(none.ok);
    EXPECT_FALSE(none.error.isEmpty());
}

TEST(FileCopy, OverwriteQuestionDecidesPerFile) {
    test::TempFolder temp;
    for (const char* name : {"a.db", "b.db", "c.db"}) temp.write(QString("src/") + name, "new");
    temp.write("dst/A.DB", "old");
    temp.write("dst/b.db", "old");
    temp.write("dst/c.db", "old");

    QStringList asked;
    CopyCallbacks callbacks;
    callbacks.ask_overwrite = [&asked](const QString& file) {
        asked << QFileInfo(file).fileName();
        return asked.size() == 1 ? OverwriteAnswer::Skip : OverwriteAnswer::OverwriteAll;
    };
    const CopyResult result = copy_files(temp.file("src/*.db"), temp.file("dst"), callbacks);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(asked, (QStringList{"A.DB", "b.db"}));  // "all" stops the questions
    EXPECT_EQ(temp.read("dst/A.DB"), "old");
    EXPECT_EQ(temp.read("dst/b.db"), "new");
    EXPECT_EQ(temp.read("dst/c.db"), "new");
    EXPECT_FALSE(QFile::exists(temp.file("dst/a.db")));

    callbacks.ask_overwrite = [](const QString&) { return OverwriteAnswer::Cancel; };
    temp.write("src/a.db", "newer");
    const CopyResult cancelled = copy_files(temp.file("src/*.db"), temp.file("dst"), callbacks);
    EXPECT_FALSE(cancelled.ok);
    EXPECT_TRUE(cancelled.error.isEmpty());
    EXPECT_EQ(temp.read("dst/A.DB"), "old");
}

TEST(FileCopy, FolderTreeCopiesIntoAnExistingTargetOrBecomesANewOne) {
    test::TempFolder temp;
    temp.write("Firma24/Data.ini", "[uc]\n");
    temp.write("Firma24/Ucet/Setup.db", QByteArray(3 * 1024 * 1024, 'S'));
    temp.write("Firma24/Mzdy/.skryty", "h");
    temp.mkdir("Firma24/Prazdna");

    const CopyResult as_new = copy_files(temp.file("Firma24"), temp.file("Vysledna"));
    ASSERT_TRUE(as_new.ok) << as_new.error.toStdString();
    EXPECT_EQ(as_new.copied, 3);
    QProcess diff;
    diff.start("diff", {"-r", temp.file("Firma24"), temp.file("Vysledna")});
    ASSERT_TRUE(diff.waitForFinished());
    EXPECT_EQ(diff.exitCode(), 0) << diff.readAll().toStdString();

    temp.mkdir("Zalohy");
    std::vector<qint64> steps;
    CopyCallbacks callbacks;
    callbacks.progress = [&steps](qint64 done, qint64 total, const QString&) {
        steps.push_back(done);
        EXPECT_LE(done, total);
        return true;
    };
    ASSERT_TRUE(copy_files(temp.file("Firma24"), temp.file("Zalohy"), callbacks).ok);
    EXPECT_TRUE(QDir(temp.file("Zalohy/Firma24/Prazdna")).exists());
    EXPECT_EQ(temp.read("Zalohy/Firma24/Mzdy/.skryty"), "h");
    ASSERT_GE(steps.size(), 4u);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
}

TEST(FileCopy, StoppedCopyLeavesNoHalfFile) {
    test::TempFolder temp;
    temp.write("src/big.db", QByteArray(4 * 1024 * 1024, 'B'));
    temp.write("dst/big.db", "old");
    CopyCallbacks callbacks;
    callbacks.progress = [](qint64 done, qint64, const QString&) { return done < 1024 * 1024; };
    const CopyResult result = copy_files(temp.file("src/big.db"), temp.file("dst"), callbacks);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(temp.read("dst/big.db"), "old");
    EXPECT_EQ(QDir(temp.file("dst")).entryList(QDir::Files | QDir::Hidden), QStringList{"big.db"});
}
