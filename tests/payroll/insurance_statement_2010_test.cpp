#include "payroll/core/submissions/pvpoj2013.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "support/golden_file.h"
#include "support/temp_folder.h"
#include "support/xml_tree.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// January 2014: bases without and with pension savings, a kind-3 base, wage compensation in a
// configured column, and one employee whose employment ends on the month's last day.
struct Statement2014Firm {
    Statement2014Firm() {
        payroll.createTable(month_table_layout(QStringLiteral("Listin"), 1));
        payroll.createTable(payroll_table(QStringLiteral("Os_karty")).layout());
        payroll.insert(QStringLiteral("Os_karty"), {{"Cislo", 2}});
        payroll.insert(QStringLiteral("Os_karty"), {{"Cislo", 4}, {"pomer_do", QStringLiteral("2014-01-31")}});
        row(1, 61, 0, 30000.5, "1 ");
        row(1, 7, 0, 1950.2, "1 ");
        row(2, 61, 0, 10000.2, "5 ");
        row(2, 7, 0, 350.1, "5 ");
        row(3, 61, 0, 0.3, "3 ");
        row(4, 61, 0, 0, "1 ");
        row(1, 5, 20, 1001, "");
        row(1, 5, 21, 500, "");
    }
    void row(int employee, int module, int column, double value, const char* note) {
        payroll.insert(QStringLiteral("Listin01"), {{"Mesic", 1}, {"Cislo_pracovnika", employee}, {"Modul", module},
                                                    {"Sloupec", column}, {"Hodnota", value},
                                                    {"Poznamka", QString::fromUtf8(note)}});
    }
    test::TempFolder temp;
    store::Database payroll{temp.mkdir(QStringLiteral("Mzdy"))};
};

} // namespace

TEST(InsuranceStatement2010, FiguresSplitByPensionSavings) {
    Statement2014Firm f;
    const Pvpoj2013Fields fields = pvpoj2013_fields(f.payroll, 1, 2014, {2, {20, 0, 0, 0}});
    EXPECT_EQ(fields.without_base, "30001");  // kinds 1 to 4, the kind-3 base included
    EXPECT_EQ(fields.without_premium, "1951");
    EXPECT_EQ(fields.with_base, "10001");
    EXPECT_EQ(fields.with_premium, "351");
    EXPECT_EQ(fields.employer_base, "40001");
    EXPECT_EQ(fields.employer_premium, "10001");  // 10 000.25 rounded up
    // Neither the kind-3 row nor an employment ending on the month's last day counts.
    EXPECT_EQ(fields.employees, "2");
    EXPECT_EQ(fields.compensation, "1001");  // column 20 only
    EXPECT_EQ(fields.compensation_half, "501");

    const struct {
        int year, code;
        const char* compensation;
    } rules[] = {{2012, 1, "0"}, {2012, 2, "1001"}, {2010, 1, "1001"}};
    for (const auto& r : rules)
        EXPECT_EQ(pvpoj2013_fields(f.payroll, 1, r.year, {r.code, {20, 0, 0, 0}}).compensation, r.compensation) << r.year;
}

TEST(InsuranceStatement2010, EachGenerationWritesItsOwnLines) {
    StatementSettings s;
    s.email = QStringLiteral("mzdy@farma.cz");
    s.district_code = QStringLiteral("711");
    s.name = QStringLiteral("Farma");
    s.variable_symbol = QStringLiteral("1234567890");
    s.town = QStringLiteral("Tábor");
    s.postcode = QStringLiteral("39001");
    Pvpoj2013Fields f = pvpoj2013_zeros();
    f.without_premium = QStringLiteral("1000");
    f.with_premium = QStringLiteral("200");
    f.employer_premium = QStringLiteral("2500");
    f.compensation_half = QStringLiteral("300");

    const QByteArray y2013 = pvpoj2013_document(s, f, 1, 2014, 2, QDate(2014, 2, 5));
EXPECT_TRUE(test::matches_golden("payroll", "PVPOJ2013.xml", y2013));
    const test::XmlNode old = *test::read_xml(y2013).child("prehled");
    EXPECT_EQ(old.child_names(), QStringList({"okres", "obdobi", "zamestnavatel", "pojistne", "nahradyMzdy",
                                              "rozdilPojistneNahrady", "platebniUdaje", "pracovnik", "poznamka"}));
    EXPECT_EQ(old.at("zamestnavatel/sazba"), "2");
    EXPECT_EQ(old.at("pojistne/pojistneCelkem"), "3700");
    EXPECT_EQ(old.at("rozdilPojistneNahrady"), "3400");
    EXPECT_EQ(old.child("pracovnik")->child_names(), QStringList({"jmeno", "prijmeni", "telefon", "datumVyplneni"}));

    const QByteArray y2015_bytes = pvpoj2015_document(s, f, 1, 2015, QDate(2015, 2, 5));
    EXPECT_TRUE(test::matches_golden("payroll", "PVPOJ2015.xml", y2015_bytes));
    const test::XmlNode y2015 = *test::read_xml(y2015_bytes).child("prehled");
    EXPECT_EQ(y2015.child_names(), QStringList({"okres", "obdobi", "zamestnavatel", "pojistne", "platebniUdaje",
                                                "pracovnik", "datumVyplneni", "poznamka"}));
    EXPECT_EQ(y2015.child("zamestnavatel")->child("sazba"), nullptr);
    EXPECT_EQ(y2015.at("pracovnik/email"), "mzdy@farma.cz");
    EXPECT_EQ(y2015.at("datumVyplneni"), "2015-02-05");

    f.compensation_half = QStringLiteral("1/2");
    try {
        pvpoj2013_document(s, f, 1, 2014, 1, QDate(2014, 2, 5));
        ADD_FAILURE() << "a half that is no number was written";
    } catch (const StatementError& e) {
        EXPECT_EQ(e.field(), "scNahradaNeschopPolovina");
    }
    EXPECT_EQ(pvpoj2013_file_name(QDateTime(QDate(2014, 1, 31), QTime(15, 45, 2))), "PVPOJ_20140131_154502.xml");
    EXPECT_EQ(pvpoj2015_file_name(QDate(2015, 1, 7)), "PPVPOJ_7.1.2015.xml");
}
