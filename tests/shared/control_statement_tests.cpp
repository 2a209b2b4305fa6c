#include "shared/core/control_statement.h"

#include <gtest/gtest.h>

using namespace morvel;

TEST(ControlStatementSection, SuggestedByTheFirstSetCode) {
    const struct {
        const char* c1;
        const char* c2;
        const char* c3;
        bool s44;
        double amount;
        const char* section;
    } cases[] = {
        {"1", "", "", false, 10000, "A.5."},    {"1", "", "", false, 10000.01, "A.4."},
        {"1", "", "", true, 100, "A.4."},       {"2", "", "", false, -20000, "A.4."},
        {"35", "", "", false, 5, "A.5."},       {"0", "0", "40", false, 500, "B.3."},
        {"0", "0", "40", false, 50000, "B.2."}, {"", "x", "141", true, 1, "B.2."},
        {"12", "", "", false, 1, "???"},        {"13", "", "", false, 1, "???"},
        {"3", "", "", false, 1, "A.2."},        {"37", "1", "", false, 1, "A.2."},
        {"25", "", "", false, 1, "A.1."},       {"39", "", "", false, 1, "B.1."},
        {"-5", "10", "", false, 1, "B.1."},     {"", "", "", false, 1, "???"},
        {"abc", "", "", false, 1, "???"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(control_statement_section(c.c1, c.c2, c.c3, c.s44, c.amount),
                  QString::fromLatin1(c.section))
            << c.c1 << "/" << c.c2 << "/" << c.c3 << " " << c.amount;
}

namespace {

// A correct entry of the given section, to be spoiled by each test.
ControlStatementEntry entry(const char* section, const char* code, int subject = 0) {
    ControlStatementEntry e;
    e.dic = "CZ12345678";
    e.vat_document = "FV2024001";
    e.codes[0] = code;
    e.taxes[0] = QString::fromLatin1(QByteArray(section) == "A.1." ? "0" : "1050");
    e.bases[0] = "5000";
    e.section = section;
    e.subject = subject;
    return e;
}

QStringList u(std::initializer_list<const char*> lines) {
    QStringList list;
    for (const char* line : lines)
        list << QString::fromUtf8(line);
    return list;
}

} // namespace

TEST(CheckControlStatementEntry, CorrectEntriesListNothing) {
    EXPECT_TRUE(check_control_statement_entry(entry("A.1.", "25", 1)).isEmpty());
    EXPECT_TRUE(check_control_statement_entry(entry("A.2.", "3")).isEmpty());
    EXPECT_TRUE(check_control_statement_entry(entry("A.4.", "1")).isEmpty());
    EXPECT_TRUE(check_control_statement_entry(entry("B.1.", "10", 5)).isEmpty());
    EXPECT_TRUE(check_control_statement_entry(entry("B.3.", "40")).isEmpty());
    ControlStatementEntry small = entry("A.5.", "2");
    small.dic.clear();
    small.vat_document.clear();
    EXPECT_TRUE(check_control_statement_entry(small).isEmpty());
}

TEST(CheckControlStatementEntry, SectionMissingUnlessExemptCode) {
    ControlStatementEntry e = entry("", "1");
    EXPECT_EQ(check_control_statement_entry(e), u({"Není vybrána sekce"}));
    e.codes[1] = "44";
    EXPECT_TRUE(check_control_statement_entry(e).isEmpty());
    EXPECT_TRUE(check_control_statement_entry(entry("", "0")).isEmpty());
    EXPECT_TRUE(check_control_statement_entry(entry("X.9.", "1")).isEmpty());
}

TEST(CheckControlStatementEntry, FaultsInTheirOrder) {
    ControlStatementEntry a1 = entry("A.1.", "25", 1);
    a1.taxes[0] = "1050";
    EXPECT_EQ(check_control_statement_entry(a1), u({"Daň musí být = 0"}));

    ControlStatementEntry b1 = entry("B.1.", "10", 5);
    b1.dic = "CZ1234567";
    EXPECT_EQ(check_control_statement_entry(b1), u({"DIČ musí mít alespoň 10 znaků"}));

    ControlStatementEntry a4 = entry("A.4.", "1");
    a4.regime = 2;
    a4.section44 = true;
    EXPECT_TRUE(check_control_statement_entry(a4).isEmpty());
    a4.regime = 3;
    EXPECT_EQ(check_control_statement_entry(a4), u({"Režim plnění musí být 0 až 2"}));

    ControlStatementEntry b2 = entry("B.2.", "40");
    b2.ratio = true;
    b2.section44 = true;
    EXPECT_TRUE(check_control_statement_entry(b2).isEmpty());

    ControlStatementEntry bad;
    bad.section = "A.2.";
    bad.codes[0] = "1";
    bad.codes[1] = "2";
    bad.codes[2] = "4";
    bad.taxes[2] = "10";
    bad.bases[0] = "100";
    bad.subject = 3;
    bad.regime = 1;
    bad.ratio = true;
    bad.section44 = true;
    EXPECT_EQ(check_control_statement_entry(bad),
              u({"DIČ musí mít alespoň 10 znaků", "Musí být vyplněn doklad DPH",
                 "Platné jsou pouze kódy 3,4,36,5,6,37,9,12,13", "Daň nesmí být 0", "Základ nesmí být 0",
                 "Předmět plnění musí být 00", "Režim plnění musí být 0 (běžné plnění)",
                 "Nesmí být použito poměru", "Nesmí být zaškrtnut §44 ZDPH"}));

    ControlStatementEntry none = entry("A.5.", "");
    none.subject = 0;
    EXPECT_EQ(check_control_statement_entry(none), u({"Musí být vyplněn kód"}));
    ControlStatementEntry negative = entry("A.5.", "-1");
    EXPECT_EQ(check_control_statement_entry(negative), u({"Platné jsou pouze kódy 1,2,35"}));
    ControlStatementEntry no_subject = entry("A.1.", "25", 0);
    EXPECT_EQ(check_control_statement_entry(no_subject), u({"Předmět plnění musí být vybrán"}));
}
