#include "shared/core/file_names.h"
#include "shared/core/known_folders.h"
#include "shared/core/action_error.h"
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

// Names built from data never reach outside their folder nor hold what a platform refuses.
TEST(FileNames, ANameBuiltFromDataHoldsNoPathNorWhatAPlatformRefuses) {
    const struct {
        QString name;
        bool safe;
    } cases[] = {
        {"00001234.10", true},  {"Agro s.r.o. 2026.pdf", true}, {"Žďár.txt", true},   {"FA000000012.pdf", true},
        {"../../..", false},    {"..", false},                  {".", false},         {"", false},
        {"a/b.txt", false},     {"a\\b.txt", false},            {"C:x.txt", false},   {"a\nb", false},
        {"a\rb", false},        {QString("a") + QChar(0) + "b", false}, {"a\tb", false},
        {"x?.txt", false},      {"x*.txt", false},              {"x|y", false},       {"x\"y", false},
        {"<a>", false},         {"konec.", false},              {"konec ", false},    {"CON", false},
        {"nul.txt", false},     {"COM1.txt", false},            {QString(256, 'a'), false},
        {QString(127, u'č'), true}, {QString(128, u'č'), false},  // 255 bytes of UTF-8 at most
    };
    for (const auto& c : cases) EXPECT_EQ(safe_file_name(c.name).has_value(), c.safe) << c.name.toStdString();
    EXPECT_EQ(checked_file_name("1234.10", "IČO firmy"), "1234.10");
    try {
        checked_file_name("../x", "Kód hospodářství");
        ADD_FAILURE() << "a step up was taken";
    } catch (const ActionError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Kód hospodářství „../x“ nelze použít v názvu souboru."));
    }
}

TEST(FileNames, AnIcoNamesAFileOnlyAsEightDigits) {
    EXPECT_EQ(ico_for_file_name(" 1234 "), "00001234");
    EXPECT_EQ(ico_for_file_name("12345679"), "12345679");
    for (const char* bad : {"../../..", "1234/56", "123456789", "", "12 34", "１２３４", "12\n34"})
        EXPECT_THROW(ico_for_file_name(bad), ActionError) << bad;
}
