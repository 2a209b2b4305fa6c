// Deleting and replacing the suite's own folders never reaches through a link.
#include "platform/file_error.h"
#include "platform/folder_placement.h"
#include "platform/link_safe_removal.h"
#include "support/outside_folder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace morvel;
using morvel::test::OutsideFolder;
using morvel::test::TempFolder;

TEST(LinkSafeRemoval, RemovesLinksAsLinksAtTheNameAndEverywhereBelowIt) {
    TempFolder temp;
    const OutsideFolder outside(temp);
    const struct {
        const char* shape;
        std::function<QString()> make; // the path to remove
    } cases[] = {
        {"a link at the name",
         [&] {
             outside.plantAt(temp.file("odkaz"));
             return temp.file("odkaz");
         }},
        {"links inside, a folder deep down",
         [&] {
             temp.write("vlastni/a/b/soubor.txt", "x");
             outside.plantAt(temp.file("vlastni/a/slozka"));
             QFile::link(outside.file(), temp.file("vlastni/a/b/dopis"));
             return temp.file("vlastni");
         }},
        {"a dangling link",
         [&] {
             QFile::link(temp.file("nic"), temp.file("visi"));
             return temp.file("visi");
         }},
        {"nothing at all", [&] { return temp.file("neni"); }},
    };
    for (const auto& c : cases) {
        const QString path = c.make();
        EXPECT_TRUE(remove_own_entry(path)) << c.shape;
        EXPECT_FALSE(QFileInfo::exists(path) || is_link(path)) << c.shape;
        EXPECT_TRUE(outside.untouched()) << c.shape;
    }
}

TEST(FolderPlacement, ALinkAtTheTargetIsRefusedWhereTheUserNamedItAndReplacedAsALinkOtherwise) {
    TempFolder temp;
    const OutsideFolder outside(temp);
    temp.write(".SUM26-stavba/Ucet/Setup.db", "novy");
    const QString target = temp.file("SUM26");
    ASSERT_TRUE(outside.plantAt(target));
    try {
        place_built_folder(temp.file(".SUM26-stavba"), target);
        ADD_FAILURE() << "a link was replaced";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(target) && e.message().contains(outside.path()))
            << e.message().toStdString();
    }
    EXPECT_TRUE(is_link(target));
    EXPECT_EQ(temp.read(".SUM26-stavba/Ucet/Setup.db"), "novy");

    place_built_folder(temp.file(".SUM26-stavba"), target, LinkAtTarget::Replace);
    EXPECT_FALSE(is_link(target));
    EXPECT_EQ(temp.read("SUM26/Ucet/Setup.db"), "novy");
    EXPECT_FALSE(QFileInfo::exists(temp.file(".SUM26-stavba")) || is_link(temp.file(".SUM26-stavba")));
    EXPECT_TRUE(outside.untouched());
}

TEST(FolderPlacement, AFolderThatMustNotBeReplacedIsRefusedEvenWhenEmptyAndPlacedOverNothing) {
    TempFolder temp;
    temp.write(".NOVA26-stavba/Ucet/Setup.db", "novy");
    temp.write("NOVA26/Ucet/Setup.db", "jine");
    temp.mkdir("PRAZDNA26");
    for (const char* standing : {"NOVA26", "PRAZDNA26"}) {
        EXPECT_THROW(place_built_folder(temp.file(".NOVA26-stavba"), temp.file(standing), LinkAtTarget::Replace,
                                        FolderAtTarget::Keep),
                     FileError)
            << standing;
        EXPECT_EQ(temp.read(".NOVA26-stavba/Ucet/Setup.db"), "novy") << standing;
    }
    EXPECT_EQ(temp.read("NOVA26/Ucet/Setup.db"), "jine");
    EXPECT_TRUE(QDir(temp.file("PRAZDNA26")).isEmpty());

    place_built_folder(temp.file(".NOVA26-stavba"), temp.file("NOVA27"), LinkAtTarget::Refuse, FolderAtTarget::Keep);
    EXPECT_EQ(temp.read("NOVA27/Ucet/Setup.db"), "novy");
    EXPECT_FALSE(QFileInfo::exists(temp.file(".NOVA26-stavba")));
}
