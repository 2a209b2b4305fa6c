#include "shared/core/ini_access.h"
#include "shared/widgets/memo_ini.h"

#include "platform/file_error.h"
#include "shared/core/action_error.h"
#include "shared/core/module_state.h"
#include "support/temp_folder.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace morvel;

TEST(IniAccess, IntegersReadDecimalAndHexOnly) {
    test::TempFolder temp;
    const QString path = temp.file("a.ini");
    temp.write("a.ini", "[S]\nhex=0x1F\nHEX2=0XfF\nneg=-12\nbad=12a\nempty=\nminus=0x-1\nall=0xFFFFFFFF\n"
                        "big=99999999999\nbool2=2\nyes=yes\nzero=0\n");
    const struct {
        const char* key;
        int expected;
    } cases[] = {{"hex", 31}, {"hex2", 255}, {"neg", -12}, {"bad", 7},  {"empty", 7},  {"minus", 7},
                 {"all", -1}, {"big", 7},    {"zero", 0},  {"none", 7}};
    for (const auto& c : cases) EXPECT_EQ(read_ini_integer(path, "s", c.key, 7), c.expected) << c.key;
    EXPECT_TRUE(read_ini_bool(path, "S", "bool2", false));
    EXPECT_TRUE(read_ini_bool(path, "S", "hex", false));
    EXPECT_FALSE(read_ini_bool(path, "S", "zero", true));
    EXPECT_TRUE(read_ini_bool(path, "S", "yes", true));
    EXPECT_FALSE(read_ini_bool(path, "S", "yes", false));
    EXPECT_EQ(read_ini_integer(temp.file("none.ini"), "S", "hex", 5), 5);
}

TEST(IniAccess, WritesCreateTheFileAndReadBack) {
    test::TempFolder temp;
    const QString path = temp.file("Morvel.ini");
    write_ini_string(path, "Cesty", "data", "/srv/data");
    EXPECT_EQ(temp.read("Morvel.ini"), "[Cesty]\ndata=/srv/data\n");
    write_ini_integer(path, "Cesty", "pocet", -42);
    write_ini_bool(path, "Cesty", "zapnuto", true);
    write_ini_bool(path, "Cesty", "vypnuto", false);
    EXPECT_EQ(read_ini_string(path, "CESTY", "DATA", ""), "/srv/data");
    EXPECT_EQ(read_ini_integer(path, "Cesty", "pocet", 0), -42);
    EXPECT_TRUE(read_ini_bool(path, "Cesty", "zapnuto", false));
    EXPECT_EQ(read_ini_string(path, "Cesty", "vypnuto", ""), "0");
    EXPECT_THROW(write_ini_string(temp.file("no/folder/x.ini"), "S", "k", "v"), FileError);
}

TEST(IniAccess, MemoKeepsItsLinesInOneValue) {
    test::TempFolder temp;
    const QString path = temp.file("Nastaveni.ini");
    temp.write("Nastaveni.ini", "[mfcr]\npred=1\n[mfcr2]\npo=2\n");
    QPlainTextEdit memo;
    memo.setPlainText(QString::fromUtf8("první řádek\ndruhý\n\ntřetí"));
    memo_to_ini(path, "mfcr", "poznamka", &memo);
    EXPECT_EQ(temp.read("Nastaveni.ini"),
              QString::fromUtf8("[mfcr]\npred=1\npoznamka=první řádek\\linebreakdruhý\\linebreak\\linebreaktřetí\n"
                                "[mfcr2]\npo=2\n")
                  .toUtf8());
    QPlainTextEdit back;
    memo_from_ini(path, "MFCR", "poznamka", &back);
    EXPECT_EQ(back.toPlainText(), memo.toPlainText());
    memo_from_ini(path, "mfcr", "chybi", &back);
    EXPECT_EQ(back.toPlainText(), "");
}

TEST(IniAccess, MemoTurnsStoredLinebreakTextIntoABreakAndKeepsLongValues) {
    test::TempFolder temp;
    const QString path = temp.file("a.ini");
    memo_text_to_ini(path, "S", "k", "a\\linebreakb\r\nc\rd");
    EXPECT_EQ(memo_text_from_ini(path, "S", "k"), "a\nb\nc\nd");
    const QString long_text = QString(1500, u'x') + "\n" + QString(1500, u'y');
    memo_text_to_ini(path, "S", "long", long_text);
    EXPECT_EQ(memo_text_from_ini(path, "S", "long"), long_text);
}

TEST(IniAccess, FirmIniLiesInTheLedgerFolderOfTheCurrentFirm) {
    test::TempFolder temp;
    ModuleState saved = module_state();
    module_state().data_root = temp.path();
    module_state().current_firm = "ABC24";
    temp.mkdir("ABC24/UCET");
    EXPECT_EQ(read_firm_ini("Cesty", "dohrani_ucetnich_polozek", "K:"), "K:");
    write_firm_ini("Cesty", "dohrani_ucetnich_polozek", "L:");
    EXPECT_EQ(temp.read("ABC24/UCET/Firma.ini"), "[Cesty]\ndohrani_ucetnich_polozek=L:\n");
    EXPECT_EQ(read_firm_ini("cesty", "DOHRANI_UCETNICH_POLOZEK", "K:"), "L:");

    module_state().data_ini_path = temp.file("ABC24/Data.ini");
    write_data_ini("uc", "mesic", "3");
    EXPECT_EQ(read_data_ini("UC", "mesic", ""), "3");

    module_state().current_firm.clear();
    EXPECT_EQ(read_firm_ini("Cesty", "dohrani_ucetnich_polozek", "K:"), "K:");
    EXPECT_THROW(write_firm_ini("Cesty", "x", "y"), ActionError);
    module_state() = saved;
}
