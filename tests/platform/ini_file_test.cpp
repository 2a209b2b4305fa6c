#include "platform/ini_file.h"

#include "platform/file_error.h"
#include "support/child_processes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using morvel::read_ini_value;
using morvel::write_ini_value;

TEST(IniFile, NamesMatchWithoutCaseAndFirstOccurrenceWins) {
    morvel::test::TempFolder temp;
    temp.write("a.ini",
               "; settings\n[Cesty]\nData = /x/data \nDATA=/second\n[cesty]\nData=/third\n"
               "[Jine]\nklic=1\n");
    const QString path = temp.file("a.ini");
    EXPECT_EQ(read_ini_value(path, "CESTY", "data", "def"), "/x/data");
    EXPECT_EQ(read_ini_value(path, "jine", "KLIC", "def"), "1");
    EXPECT_EQ(morvel::ini_section_names(path), (QStringList{"Cesty", "Jine"}));
    EXPECT_EQ(morvel::ini_section_keys(path, "cesty"), QStringList{"Data"});
}

TEST(IniFile, MissingFileSectionOrKeyGivesTheDefault) {
    morvel::test::TempFolder temp;
    temp.write("a.ini", "[S]\nk=v\n;c=x\nnoequals\n");
    EXPECT_EQ(read_ini_value(temp.file("none.ini"), "S", "k", "d"), "d");
    EXPECT_EQ(read_ini_value(temp.file("a.ini"), "T", "k", "d"), "d");
    EXPECT_EQ(read_ini_value(temp.file("a.ini"), "S", "x", "d"), "d");
    EXPECT_EQ(read_ini_value(temp.file("a.ini"), "S", ";c", "d"), "d");
    EXPECT_EQ(read_ini_value(temp.file("a.ini"), "S", "noequals", "d"), "d");
}

TEST(IniFile, ValueIsCutAt2047Characters) {
    morvel::test::TempFolder temp;
    const QString path = temp.file("a.ini");
    write_ini_value(path, "S", "long", QString(3000, u'x'));
    EXPECT_EQ(read_ini_value(path, "S", "long", "").size(), 2047);
    // The file keeps the whole value; only a single read is cut.
    EXPECT_EQ(morvel::IniDocument::load(path).value("S", "long", "").size(), 3000);
}

TEST(IniFile, WritingKeepsOtherLinesAndComments) {
    morvel::test::TempFolder temp;
    temp.write("a.ini", "; hlava\n[A]\n; pozn\nJedna=1\n\n[B]\nDva = 2\n");
    const QString path = temp.file("a.ini");
    write_ini_value(path, "a", "JEDNA", "jedna");
    write_ini_value(path, "A", "Tri", "3");
    write_ini_value(path, "C", "Ctyri", "4");
    EXPECT_EQ(temp.read("a.ini"),
              "; hlava\n[A]\n; pozn\nJedna=jedna\nTri=3\n\n[B]\nDva = 2\n\n[C]\nCtyri=4\n");
}

TEST(IniFile, WriteCreatesTheFileAndKeepsCrLfAndUtf8) {
    morvel::test::TempFolder temp;
    write_ini_value(temp.file("new.ini"), "Firma", "Název", QString::fromUtf8("Účetní s.r.o."));
    EXPECT_EQ(temp.read("new.ini"), QString::fromUtf8("[Firma]\nNázev=Účetní s.r.o.\n").toUtf8());

    temp.write("crlf.ini", "[S]\r\na=1\r\n");
    write_ini_value(temp.file("crlf.ini"), "S", "b", "2");
    EXPECT_EQ(temp.read("crlf.ini"), "[S]\r\na=1\r\nb=2\r\n");
}

TEST(IniFile, OldWindows1250FileIsReadAndRewrittenAsUtf8) {
    morvel::test::TempFolder temp;
    temp.write("old.ini", "[S]\nmesto=\xC8" "esk\xE9 Bud\xECjovice\n");
    EXPECT_EQ(read_ini_value(temp.file("old.ini"), "S", "mesto", ""), QString::fromUtf8("České Budějovice"));
    write_ini_value(temp.file("old.ini"), "S", "x", "1");
    EXPECT_EQ(temp.read("old.ini"), QString::fromUtf8("[S]\nmesto=České Budějovice\nx=1\n").toUtf8());
}

// A value cannot carry a line break: it would smuggle in a key or a section. Breaks are dropped.
TEST(IniFile, LineBreaksInValueAreDroppedSoNoKeyIsAdded) {
    morvel::test::TempFolder temp;
    const QString path = temp.file("a.ini");
    write_ini_value(path, "S", "k", "a\r\n[Omezeni]\nPrihlasen=admin");
    EXPECT_EQ(read_ini_value(path, "S", "k", ""), "a[Omezeni]Prihlasen=admin");
    EXPECT_EQ(morvel::ini_section_names(path), QStringList{"S"});
    EXPECT_EQ(morvel::ini_section_keys(path, "S"), QStringList{"k"});
}

TEST(IniFile, RemovesKeysAndSections) {
    morvel::test::TempFolder temp;
    temp.write("a.ini", "[A]\nx=1\ny=2\n[B]\nz=3\n");
    morvel::remove_ini_key(temp.file("a.ini"), "a", "X");
    morvel::remove_ini_section(temp.file("a.ini"), "b");
    EXPECT_EQ(temp.read("a.ini"), "[A]\ny=2\n");
}

TEST(IniFile, FailedWriteThrowsAndLeavesNothing) {
    morvel::test::TempFolder temp;
    EXPECT_THROW(write_ini_value(temp.file("missing/a.ini"), "S", "k", "v"), morvel::FileError);
    EXPECT_FALSE(QFile::exists(temp.file("missing/a.ini")));
    // A file that cannot be read is not overwritten with just the new key.
    temp.write("locked.ini", "[S]\nold=1\n");
    QFile::setPermissions(temp.file("locked.ini"), QFileDevice::Permissions());
    if (!QFile(temp.file("locked.ini")).open(QIODevice::ReadOnly)) {
        EXPECT_THROW(write_ini_value(temp.file("locked.ini"), "S", "k", "v"), morvel::FileError);
        QFile::setPermissions(temp.file("locked.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(temp.read("locked.ini"), "[S]\nold=1\n");
    }
}

TEST(IniFile, ProgramsWritingOneFileAtOnceLoseNoValue) {
    morvel::test::TempFolder temp;
    const QString path = temp.file("Morvel.ini");
    constexpr int kWriters = 4;
    constexpr int kKeys = 200;
    EXPECT_TRUE(morvel::test::run_in_processes(kWriters, [&](int w) {
        for (int k = 0; k < kKeys; ++k)
            write_ini_value(path, QStringLiteral("Program%1").arg(w % 2), QStringLiteral("k%1_%2").arg(w).arg(k),
                            QString::number(w * 1000 + k));
    }));
    int present = 0;
    for (int w = 0; w < kWriters; ++w)
        for (int k = 0; k < kKeys; ++k)
            present += read_ini_value(path, QStringLiteral("Program%1").arg(w % 2), QStringLiteral("k%1_%2").arg(w).arg(k),
                                      "") == QString::number(w * 1000 + k);
    EXPECT_EQ(present, kWriters * kKeys);
    EXPECT_FALSE(QFile::exists(path + ".lock"));
}
