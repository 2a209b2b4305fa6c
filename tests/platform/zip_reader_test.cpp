#include "platform/descriptor_files.h"
#include "platform/file_error.h"
#include "platform/zip_reader.h"
#include "platform/zip_writer.h"
#include "support/temp_folder.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace morvel;
using morvel::test::TempFolder;

TEST(ZipReader, ReadsBackNamesInBothEncodingsTheCommentAndTheContents) {
    TempFolder temp;
    temp.write("a.txt", "první");
    const QString archive = temp.file("a.zip");
    {
        ZipWriter zip(archive);
        zip.set_comment("19.12.2026 8:00:00");
        zip.add_folder("Ucet/");
        const Descriptor folder = open_folder_fd(temp.path());
        zip.add_file(folder.get(), "a.txt", "Ucet/Účetní sestava.txt");  // OEM code page 852
        zip.add_file(folder.get(), "a.txt", "Ucet/Sestava – řádky.txt");  // UTF-8 with its flag
        zip.commit(ZipWriter::Existing::Replace);
    }
    const ZipReader reader(archive);
    EXPECT_EQ(reader.comment(), QByteArray("19.12.2026 8:00:00"));
    const QList<ZipEntryInfo> entries = reader.entries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].name, QStringLiteral("Ucet/"));
    EXPECT_TRUE(entries[0].folder);
    EXPECT_EQ(entries[1].name, QStringLiteral("Ucet/Účetní sestava.txt"));
    EXPECT_EQ(entries[2].name, QStringLiteral("Ucet/Sestava – řádky.txt"));
    reader.extract(entries[2], temp.file("b.txt"));
    EXPECT_EQ(temp.read("b.txt"), QByteArray("první"));
    EXPECT_FALSE(entries[1].symlink);

    // A link stored by a Unix archiver is told apart.
    QProcess python;
    python.start("/usr/bin/python3", {"-c",
                                      "import zipfile,sys\n"
                                      "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                                      "i=zipfile.ZipInfo('Ucet/odkaz')\n"
                                      "i.create_system=3\n"
                                      "i.external_attr=(0o120777<<16)\n"
                                      "z.writestr(i,'/etc/passwd')\n"
                                      "z.close()\n",
                                      temp.file("link.zip")});
    ASSERT_TRUE(python.waitForFinished(30000));
    const ZipReader links(temp.file("link.zip"));
    ASSERT_EQ(links.entries().size(), 1);
    EXPECT_TRUE(links.entries()[0].symlink);

    temp.write("no.zip", "not an archive");
    EXPECT_THROW(ZipReader(temp.file("no.zip")), FileError);
}
