#include "platform/drive_map.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

using morvel::DriveMap;

namespace {
DriveMap sample_map(morvel::test::TempFolder& temp) {
    temp.write("Morvel.ini", "[Vseobecne]\nK=/wrong\n[Jednotky]\nK=/mnt/ucetni/\na=/media/disketa\nZZ=/x\n");
    return DriveMap::load(temp.file("Morvel.ini"));
}
} // namespace

TEST(DriveMap, StoredPathsAndNativePathsTranslateBothWays) {
    morvel::test::TempFolder temp;
    const DriveMap map = sample_map(temp);
    const struct {
        const char* stored;
        const char* native;
        bool both_ways;
    } cases[] = {
        {"K:", "/mnt/ucetni", true},
        {"K:\\Data\\Firma24\\Ucet", "/mnt/ucetni/Data/Firma24/Ucet", true},
        {"k:\\", "/mnt/ucetni", false},
        {"A:zaloha.zal", "/media/disketa/zaloha.zal", false},
        // Unmapped letters, native paths and look-alike folders stay as they are.
        {"C:\\MorvelData", "C:\\MorvelData", true},
        {"/home/u/MorvelData", "/home/u/MorvelData", true},
        {"/mnt/ucetnictvi/x", "/mnt/ucetnictvi/x", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(map.resolve(c.stored), c.native) << c.stored;
        if (c.both_ways) {
            EXPECT_EQ(map.to_stored(c.native), c.stored) << c.native;
        }
    }
    EXPECT_TRUE(map.folder('Z').isEmpty());
    EXPECT_TRUE(DriveMap::load(temp.file("none.ini")).empty());
}

TEST(DriveMap, PathTooLongForItsFieldIsRefusedWithAHint) {
    morvel::test::TempFolder temp;
    const DriveMap map = sample_map(temp);
    const QString longer = "/mnt/ucetni/Vystupy/Mzdy/2024/duben";  // 35 characters
    const auto fits = morvel::fit_path_to_room(map, "/home/u/out", 30);
    EXPECT_EQ(fits.path, "/home/u/out");
    EXPECT_TRUE(fits.error.isEmpty());
    const auto lettered = morvel::fit_path_to_room(map, longer, 30);
    EXPECT_EQ(lettered.path, "K:\\Vystupy\\Mzdy\\2024\\duben");
    EXPECT_TRUE(lettered.error.isEmpty());
    const auto refused = morvel::fit_path_to_room(map, "/home/uzivatel/MorvelVystupy/Mzdy/2024", 30);
    EXPECT_TRUE(refused.path.isEmpty());
    EXPECT_TRUE(refused.error.contains("30 znaků"));
    EXPECT_TRUE(refused.error.contains("[Jednotky]"));
}
