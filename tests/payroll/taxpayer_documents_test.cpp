#include "payroll/core/annual_tax/taxpayer_documents.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/firm/payroll_founding.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

struct DeclarationFolder {
    DeclarationFolder() { found_payroll_folder(temp.path(), 2026, QStringLiteral("/")); }
    test::TempFolder temp;
    store::Database db{temp.path()};
    StatutoryParameters monthly;
};

QString var(const report::DataSources& s, const QString& name) { return s.variable(name).toString(); }

} // namespace

// Six children: the five with the lowest birth numbers, a fourth child as "3.", adults only from
// 18 to 25 years; full invalidity with ZTP/P marks ZTP/P alone.
TEST(TaxpayerDocuments, DeclarationNamesTheCardsCreditsAndFiveChildren) {
    DeclarationFolder f;
    const QDate today(2026, 12, 18);
    f.db.insert("Os_karty", {{"Cislo", 3}, {"Prijmeni", "Veselá"}, {"Jmeno", "Alena"}, {"rc", "855101-1111"},
                             {"Odp_poplatnik", 2570}, {"Odp_invalidita", 420 + 1345}});
    struct Kid {
        const char* rc;
        int order;
        int years;
    };
    const Kid kids[] = {{"990101/0006", 1, 26}, {"060101/0005", 2, 20}, {"090101/0004", 4, 17},
                        {"100101/0003", 3, 16}, {"120101/0002", 1, 14}, {"150101/0001", 2, 11}};
    for (const Kid& k : kids)
        f.db.insert("Deti", {{"Cislo_pracovnika", 3}, {"Prijmeni", "Veselý"}, {"Jmeno", k.rc}, {"rc", k.rc},
                             {"Poradi", k.order}, {"Datum_narozeni", today.addYears(-k.years).addDays(-1)}});

    OtherTaxpayer other;
    other.first_name = "Petr";
    const report::DataSources s = taxpayer_declaration_sources(f.db, 2026, 3, today, other, f.monthly, today);
    EXPECT_EQ(var(s, "poplatnik"), "X");
    EXPECT_EQ(var(s, "ztpp"), "X");
    EXPECT_EQ(var(s, "rozsirena_invalidita"), "");
    EXPECT_EQ(var(s, "zakladni_invalidita"), "");
    const QStringList expected_rc{"060101/0005", "090101/0004", "100101/0003", "120101/0002", "150101/0001"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(var(s, QString("dite%1_rc").arg(i + 1)), expected_rc[i]);
    EXPECT_EQ(var(s, "dite1_zletile"), "X") << "20 years";
    EXPECT_EQ(var(s, "dite2_zletile"), "") << "17 years";
    EXPECT_EQ(var(s, "dite2_poradi"), "3.") << "a fourth child";
    EXPECT_EQ(var(s, "dite1_poradi"), "2.");
    // The other taxpayer's typed data print only when the box is ticked.
    EXPECT_EQ(var(s, "jiny_poplatnik_ne"), "X");
    EXPECT_EQ(var(s, "jiny_poplatnik_jmeno"), "");
    other.present = true;
    other.employed = true;
    const report::DataSources with = taxpayer_declaration_sources(f.db, 2026, 3, today, other, f.monthly, today);
    EXPECT_EQ(var(with, "jiny_poplatnik_ano"), "X");
    EXPECT_EQ(var(with, "jiny_poplatnik_jmeno"), "Petr");
    EXPECT_EQ(var(with, "jiny_poplatnik_zamestnani"), "X");
    EXPECT_EQ(var(with, "jiny_poplatnik_zvyhodneni"), "");

    const report::DataSources request = settlement_request_sources(f.db, 2026, 3);
    EXPECT_EQ(var(request, "rc"), "8551011111");
    EXPECT_EQ(var(request, "prijmeni"), "Veselá");
    EXPECT_EQ(request.variable("roro").toInt(), 2026);
}
