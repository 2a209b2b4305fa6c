#include "shared/core/file_deletion.h"

#include "support/temp_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

using namespace morvel;

TEST(FileDeletion, DeleteFilesByMaskCountsOnlyDeletedPlainFiles) {
    test::TempFolder temp;
    temp.write("Ucet/protokol_1.txt", "");
    temp.write("Ucet/PROTOKOL_2.TXT", "");
    temp.write("Ucet/protokol.doc", "");
    temp.write("Ucet/sub/protokol_3.txt", "");
    temp.mkdir("Ucet/protokol_dir.txt");
    EXPECT_EQ(delete_files_by_mask(temp.file("Ucet"), "protokol_*.txt"), 2);
    EXPECT_TRUE(QFile::exists(temp.file("Ucet/protokol.doc")));
    EXPECT_TRUE(QFile::exists(temp.file("Ucet/sub/protokol_3.txt")));
    EXPECT_TRUE(QDir(temp.file("Ucet/protokol_dir.txt")).exists());
    EXPECT_EQ(delete_files_by_mask(temp.file("Ucet"), "*.xyz"), 0);
    EXPECT_EQ(delete_files_by_mask(temp.file("missing"), "*.*"), 0);
}

TEST(FileDeletion, ParadoxLeftoversGoAndTablesStay) {
    test::TempFolder temp;
    for (const char* name : {"Uctovano.db", "Uctovano.PX", "Uctovano.X01", "Uctovano.Y01", "Uctovano.XG0",
                             "Uctovano.VAL", "Uctovano.mb", "Setup.db"})
        temp.write(QString("Ucet/") + name, "");
    delete_paradox_aux_files(temp.file("Ucet"));
    EXPECT_EQ(QDir(temp.file("Ucet")).entryList(QDir::Files, QDir::Name),
              (QStringList{"Setup.db", "Uctovano.db", "Uctovano.mb"}));
}

TEST(FileDeletion, RecycleBinTakesFilesAndFolders) {
    test::TempFolder temp;
    const QByteArray saved_home = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", temp.mkdir("share").toUtf8());
    temp.write("data/firma/Ucet/a.db", "x");
    temp.write("data/b.txt", "y");
    EXPECT_TRUE(delete_to_recycle_bin(temp.file("data/B.TXT")));
    EXPECT_TRUE(delete_to_recycle_bin(temp.file("data/firma")));
    EXPECT_FALSE(QFile::exists(temp.file("data/b.txt")));
    EXPECT_FALSE(QDir(temp.file("data/firma")).exists());
    EXPECT_FALSE(delete_to_recycle_bin(temp.file("data/none")));
    // The trash of the test's own data folder, not the user's.
    EXPECT_EQ(temp.read("share/Trash/files/b.txt"), "y");
    EXPECT_TRUE(QFile::exists(temp.file("share/Trash/files/firma/Ucet/a.db")));
    if (saved_home.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved_home);
}
