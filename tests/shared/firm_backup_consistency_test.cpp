#include "platform/zip_writer.h"
#include "shared/core/folder_snapshot.h"
#include "shared/core/table_upgrade/firm_backup.h"
#include "support/document_writers.h"
#include "support/firm_fixture.h"
#include "support/zip_listing.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

using namespace morvel;

namespace {

QByteArray read_file(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// unzip's exit code and what it said.
std::pair<int, std::string> unzip_into(const QString& archive, const QString& folder) {
    QDir().mkpath(folder);
    QProcess unzip;
    unzip.setProcessChannelMode(QProcess::MergedChannels);
    unzip.start("unzip", {"-q", "-o", archive, "-d", folder});
    unzip.waitForFinished(60000);
    return {unzip.exitStatus() == QProcess::NormalExit ? unzip.exitCode() : -1, unzip.readAll().toStdString()};
}

} // namespace

TEST(FirmBackup, TakenWhileFourProgramsWriteEveryTableIsWholeAndSound) {
    test::TempFolder temp;
    const test::FirmFixture firm(temp, "ABC24");
    test::DocumentWriters::create_table(firm.ledgerFolder(), 4000);
    QStringList archives;
    int before = 0;
    {
        test::DocumentWriters writers(firm.ledgerFolder(), 4);
        before = writers.documents();
        archives = writers.copies_while_writing(
            4, [&] { return table_upgrade::backup_firm_folder(firm.firmFolder(), firm.backupRoot()); });
        EXPECT_GT(writers.documents(), before) << "the writers did not write during the backups";
    }
    for (const QString& archive : archives) {
        const QString out = temp.file("out/" + QFileInfo(archive).completeBaseName());
        const auto [code, said] = unzip_into(archive, out);
        ASSERT_EQ(code, 0) << archive.toStdString() << "\n" << said;
        int documents = 0;
        EXPECT_EQ(test::whole_documents_fault(out + "/Ucet/Doklady.db", &documents), "") << archive.toStdString();
        EXPECT_GE(documents, 4000);
        EXPECT_EQ(test::integrity_fault(out + "/Ucet/Setup.db"), "");
        for (const QString& name : QDir(out + "/Ucet").entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(name.startsWith(".morvel-store") || name.endsWith("-journal")) << name.toStdString();
    }
    // The copies are gone with the backups.
    EXPECT_EQ(QDir(firm.backupRoot()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
              archives.size());
}

TEST(FirmBackup, NamesStayInTheOemCodePageWhereTheyFitAndTakeUtf8Otherwise) {
    test::TempFolder temp;
    const test::FirmFixture firm(temp, "ABC24");
    temp.write("data/ABC24/Ucet/Účetní sestava – řádky.txt", "pomlčka");
    temp.write("data/ABC24/Ucet/Přehled účtů.txt", "čeština");
    temp.write("data/ABC24/Sklad €/ceník.txt", "euro");
    const QStringList names = test::zip_entry_names(table_upgrade::backup_firm_folder(firm.firmFolder(), firm.backupRoot()));
    for (const char* expected : {"U Ucet/Účetní sestava – řádky.txt", "O Ucet/Přehled účtů.txt", "O Ucet/Setup.db",
                                 "U Sklad €/", "U Sklad €/ceník.txt", "O Inv_maj/"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(expected))) << expected << "\n" << names.join('\n').toStdString();

    EXPECT_EQ(zip_entry_name("Přehled.txt").bytes, QByteArray("P\xfd" "ehled.txt"));
    EXPECT_FALSE(zip_entry_name("Přehled.txt").utf8);
    EXPECT_TRUE(zip_entry_name("a – b").utf8);
}

TEST(FolderSnapshot, CopiesTablesAndFilesAndLeavesOutWorkFiles) {
    test::TempFolder temp;
    const test::FirmFixture firm(temp, "ABC24");
    temp.write("data/ABC24/Ucet/Firma.ini", "[global]\nverze=6\n");
    temp.write("data/ABC24/Ucet/Uctovano.db-journal", "journal");
    temp.write("data/ABC24/Ucet/.morvel-store-mj1A2B", "super-journal");
    temp.write("data/ABC24/Ucet/Stara.ZIP", "zip");
    temp.write("data/ABC24/Mzdy/.morvel-store.lock", "");
    temp.write("data/ABC24/Mzdy/.morvel-store-change/Hrube01.db", "copy of a change under way");
    temp.write("data/ABC24/Ucet/Poskozena.db", "no database");
    std::vector<int> progress;
    const FolderSnapshot snapshot(firm.firmFolder(), [&](int p) { progress.push_back(p); });
    EXPECT_TRUE(snapshot.path().startsWith(QDir::temp().filePath(".morvel-kopie-")));
    EXPECT_EQ(snapshot.files(), QStringList({"Ucet/Firma.ini", "Ucet/Poskozena.db", "Ucet/Setup.db"}));
    EXPECT_TRUE(snapshot.entries().contains("Mzdy/"));
    EXPECT_FALSE(snapshot.entries().contains("Mzdy/.morvel-store-change/"));
    EXPECT_EQ(read_file(snapshot.path() + "/Ucet/Firma.ini"), "[global]\nverze=6\n");
    EXPECT_EQ(read_file(snapshot.path() + "/Ucet/Poskozena.db"), "no database");  // kept as it lies
    EXPECT_EQ(test::integrity_fault(snapshot.path() + "/Ucet/Setup.db"), "");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
}
