#include "shared/core/file_names.h"
#include "shared/core/known_folders.h"
#include "shared/core/desktop_open.h"

#include "support/temp_folder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace morvel;

TEST(FileNames, UniqueFileNameCountsUpBeforeTheExtension) {
    test::TempFolder temp;
    const QString report = temp.file("report.pdf");
    EXPECT_EQ(unique_file_name(report), report);
    temp.write("report.pdf", "");
    EXPECT_EQ(unique_file_name(report), temp.file("report(1).pdf"));
    temp.write("REPORT(1).PDF", "");
    EXPECT_EQ(unique_file_name(report), temp.file("report(2).pdf"));
    temp.write("REGZEC_A1_1.4.2026.xml", "");
    EXPECT_EQ(unique_file_name(temp.file("REGZEC_A1_1.4.2026.xml")), temp.file("REGZEC_A1_1.4.2026(1).xml"));
    temp.write("Makefile", "");
    EXPECT_EQ(unique_file_name(temp.file("Makefile")), temp.file("Makefile(1)"));
}

TEST(KnownFolders, TempFolderEndsInASlashAndDownloadsIsAFolderName) {
    const QString temp = temp_folder();
    EXPECT_TRUE(temp.endsWith('/'));
    EXPECT_TRUE(QFileInfo(temp).isDir());
    EXPECT_FALSE(downloads_folder().isEmpty());
    EXPECT_NE(downloads_folder(), QDir::homePath());
}

TEST(DesktopOpen, AddressesStayAddressesAndPathsBecomeFiles) {
    test::TempFolder temp;
    temp.write("Navod.PDF", "");
    EXPECT_EQ(desktop_url("https://www.mfcr.cz/x?a=1").toString(), "https://www.mfcr.cz/x?a=1");
    EXPECT_EQ(desktop_url("www.firma.cz").toString(), "http://www.firma.cz");
    EXPECT_EQ(desktop_url("mailto:info@firma.cz").scheme(), "mailto");
    const QUrl file = desktop_url(temp.file("navod.pdf"));
    EXPECT_TRUE(file.isLocalFile());
    EXPECT_EQ(file.toLocalFile(), temp.file("Navod.PDF"));
}
