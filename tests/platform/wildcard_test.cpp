#include "platform/wildcard.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

using morvel::matches_mask;

struct MaskCase {
    const char* mask;
    const char* name;
    bool expected;
};

TEST(Wildcard, MatchesWithTheSystemRules) {
    const MaskCase cases[] = {
        {"*.*", "Setup", true},
        {"*.*", "Setup.db", true},
        {"*", "a.b.c", true},
        {"*.db", "UCTOVANO.DB", true},
        {"*.db", "uctovano.dbx", false},
        {"*.x??", "Uctovano.X01", true},
        {"*.x??", "Uctovano.xg", true},
        {"*.x??", "Uctovano.x", true},
        {"*.x??", "Uctovano.px", false},
        {"*.x??", "Uctovano.x123", false},
        {"*.x??", "Uctovano", false},
        {"*.x??", "a.b.X12", true},
        {"protokol_*.txt", "Protokol_2024.TXT", true},
        {"protokol_*.txt", "protokol_.txt", true},
        {"protokol_*.txt", "protokol_2024.txt.bak", false},
        {"protokol_*.txt", "xprotokol_1.txt", false},
        {"Kalk_jed.*", "KALK_JED.DB", true},
        {"Kalk_jed.*", "Kalk_jed", true},
        {"Kalk_jed.*", "Kalk_jed2.db", false},
        {"*.", "README", true},
        {"*.", "readme.txt", false},
        {"F???.DB", "F12.db", true},
        {"F???.DB", "F1234.db", false},
        {"F???.DB", "F123.db", true},
        {"F*.DB", "F9912345.DB", true},
        {"?", "", false},
        {"", "a", false},
        {"Účet*.ini", "účetní.INI", true},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(matches_mask(QString::fromUtf8(c.name), QString::fromUtf8(c.mask)), c.expected)
            << c.mask << " vs " << c.name;
}

TEST(Wildcard, ListsMatchingFilesButNotFolders) {
    morvel::test::TempFolder temp;
    temp.write("a.px", "");
    temp.write("a.X01", "");
    temp.write("b.db", "");
    temp.mkdir("c.px");
    EXPECT_EQ(morvel::matching_entries(temp.path(), "*.px"), QStringList{"a.px"});
    EXPECT_EQ(morvel::matching_entries(temp.path(), "*.px", true), (QStringList{"a.px", "c.px"}));
    EXPECT_EQ(morvel::matching_entries(temp.path(), "*.*").size(), 3);
    EXPECT_TRUE(morvel::matching_entries(temp.file("missing"), "*.*").isEmpty());
}
