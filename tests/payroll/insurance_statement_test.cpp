#include "payroll/core/submissions/pvpoj25.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/file_error.h"
#include "platform/store/database.h"
#include "support/golden_file.h"
#include "support/shipped_structures.h"
#include "support/temp_folder.h"
#include "support/xml_tree.h"
#include "pvpoj25_structure.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// March 2025: an ordinary employee with the employer's discount, a kind-5 employee whose
// blocked discount row still counts and who had nothing withheld, and a class the law lacks.
struct StatementFirm {
    StatementFirm() {
        payroll.createTable(month_table_layout(QStringLiteral("Listin"), 3));
        payroll.createTable(payroll_table(QStringLiteral("Os_karty")).layout());
        card(1, "850101/1234", {}, 37.5);
        card(2, "9001015678", QStringLiteral("1990-02-03"), 40);
        row(1, "Jan", "Novák", 61, 1000.50, "1 ");
        row(1, "Jan", "Novák", 7, 66, "1 ");
        row(1, "Jan", "Novák", 70, 1000.50, "a ");
        row(2, "Eva", "Malá-Velká", 61, 2000.50, "5 ");
        row(2, "Eva", "Malá-Velká", 70, 2000.50, "c blok");
        row(3, "Petr", "Dlouhý", 70, 500, "h ");
        settings.district_code = QStringLiteral("711");
        settings.district_name = QStringLiteral("OSSZ Tábor");
        settings.name = QStringLiteral("Farma <Zelená> s.r.o.");
        settings.company_id = QStringLiteral("12345678");
        settings.variable_symbol = QStringLiteral("1234567890");
        settings.street = QStringLiteral("Polní");
        settings.town = QStringLiteral("Tábor");
        settings.postcode = QStringLiteral("39001");
        settings.surname = QStringLiteral("Mzdová");
        settings.first_name = QStringLiteral("Jana");
        settings.email = QStringLiteral("mzdy@farma.cz");
    }
    void card(int number, const char* rc, const QString& born, double hours) {
        payroll.insert(QStringLiteral("Os_karty"), {{"Cislo", number}, {"rc", QString::fromUtf8(rc)},
                                                    {"narozen", born.isEmpty() ? QVariant() : QVariant(born)},
                                                    {"tpd", hours}});
    }
    void row(int employee, const char* first, const char* surname, int module, double value, const char* note) {
        payroll.insert(QStringLiteral("Listin03"),
                       {{"Mesic", 3}, {"Cislo_pracovnika", employee}, {"Jmeno", QString::fromUtf8(first)},
                        {"Prijmeni", QString::fromUtf8(surname)}, {"Modul", module}, {"Hodnota", value},
                        {"Poznamka", QString::fromUtf8(note)}});
    }
    Pvpoj25Figures figures() { return pvpoj25_figures(payroll, 3, rates); }
    StatementRun run() const { return {payroll_folder, outputs, 3, 2025, QDate(2025, 3, 5)}; }

    test::ShippedTemplates templates;
    test::TempFolder temp;
    QString payroll_folder = temp.mkdir(QStringLiteral("Mzdy"));
    QString outputs = temp.mkdir(QStringLiteral("Vystupy"));
    store::Database payroll{payroll_folder};
    SocialRates rates{6.5, 24.8};
    StatementSettings settings;
};

QString schema_file(const test::TempFolder& temp, const char* text) {
    temp.write(QStringLiteral("structure.xsd"), QByteArray(text));
    return temp.file(QStringLiteral("structure.xsd"));
}

} // namespace

TEST(InsuranceStatement2025, WritesTheMonthAsThePortalTakesIt) {
    StatementFirm f;
    const QByteArray bytes = pvpoj25_document(f.settings, f.figures(), 3, 2025, QDate(2025, 3, 5));
    // Bases 1 000 + 2 000 (halves to even), premiums 66 + 131 row by row, 24.8 % of 3 000; the
    // discount classes a and c (blocked) give 3 001 and 151; kind 5 owes 131 with nothing withheld.
EXPECT_TRUE(test::matches_golden("payroll", "PVPOJ25.xml", bytes));
    EXPECT_EQ(test::schema_errors(bytes, schema_file(f.temp, kPvpoj25Structure)), QString());
}

TEST(InsuranceStatement2025, AMonthWithoutDiscountsStillSatisfiesTheStructure) {
    StatementFirm f;
    f.payroll.exec(QStringLiteral("DELETE FROM Listin03 WHERE Modul <> 61"));
    f.settings.company_id.clear();
    f.settings.email.clear();
    const QByteArray bytes = pvpoj25_document(f.settings, f.figures(), 3, 2025, QDate(2025, 3, 5));
    EXPECT_EQ(test::schema_errors(bytes, schema_file(f.temp, kPvpoj25Structure)), QString());
    const test::XmlNode root = test::read_xml(bytes);
    const test::XmlNode& statement = *root.child("prehled");
    EXPECT_EQ(statement.child("slevaZamestnanci"), nullptr);
    EXPECT_EQ(statement.child("zamestnavatel")->child("IC"), nullptr);
    EXPECT_EQ(statement.at("slevaZamestnavatele/pocetZamestnancu"), "0");
    // Kind 5 owes 131, nothing withheld: the employee discount stays even without discount rows.
    EXPECT_EQ(statement.at("slevyZamestnancu/pojistneSleva"), "131");
}

TEST(InsuranceStatement2025, RefusesWhatThePortalWouldRefuseNamingTheField) {
    const struct {
        const char* field;
        std::function<void(StatementFirm&)> change;
    } cases[] = {
        {"scOsszKod", [](StatementFirm& f) { f.settings.district_code = "99"; }},
        {"scOsszKod", [](StatementFirm& f) { f.settings.district_code = "1000"; }},
        {"scOsszKod", [](StatementFirm& f) { f.settings.district_code = "7 11"; }},
        {"scVS", [](StatementFirm& f) { f.settings.variable_symbol = "123456789"; }},
        {"scNazev", [](StatementFirm& f) { f.settings.name = "  "; }},
        {"scObec", [](StatementFirm& f) { f.settings.town.clear(); }},
        {"scPsc", [](StatementFirm& f) { f.settings.postcode.clear(); }},
        {"scStat", [](StatementFirm& f) { f.settings.country = "CZE"; }},
        {"scBankovniSpojeni", [](StatementFirm& f) { f.settings.bank_account = QString(35, '1'); }},
        {"scEmail", [](StatementFirm& f) { f.settings.email = "mzdy@farma"; }},
        // More withheld than due makes the employees' discount negative, which no amount may be.
        {"", [](StatementFirm& f) { f.row(2, "Eva", "Malá", 7, 500, "5 "); }},
        // The list needs a birth date: a discounted employee without a card has none.
        {"", [](StatementFirm& f) { f.payroll.exec("DELETE FROM Os_karty WHERE Cislo = 2"); }},
        {"", [](StatementFirm& f) { f.payroll.exec("UPDATE Os_karty SET rc = '90-01-01' WHERE Cislo = 2"); }},
    };
    for (const auto& c : cases) {
        StatementFirm f;
        c.change(f);
        try {
            pvpoj25_document(f.settings, f.figures(), 3, 2025, QDate(2025, 3, 5));
            ADD_FAILURE() << "accepted, field " << c.field;
        } catch (const StatementError& e) {
            EXPECT_EQ(e.field(), QLatin1String(c.field)) << e.message().toStdString();
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
}

TEST(InsuranceStatement2025, StatementsOfOneDayNeverReplaceEachOtherAndAFailureLeavesNoFile) {
    StatementFirm f;
    const QString first = write_pvpoj25(f.run(), f.settings, f.rates);
    EXPECT_EQ(QFileInfo(first).fileName(), "PVPOJ25-5.3.2025.xml");
    StatementRun april = f.run();
    april.month = 4;
    f.payroll.createTable(month_table_layout(QStringLiteral("Listin"), 4));
    const QString second = write_pvpoj25(april, f.settings, f.rates);
    EXPECT_EQ(QFileInfo(second).fileName(), "PVPOJ25-5.3.2025(1).xml");
    EXPECT_EQ(test::read_xml(f.temp.read("Vystupy/PVPOJ25-5.3.2025.xml")).at("prehled/obdobi/mesic"), "3");

    StatementRun may = f.run();
    may.month = 5;
    try {
        write_pvpoj25(may, f.settings, f.rates);
        ADD_FAILURE() << "a month without its pay list was written";
    } catch (const StatementError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Výplatní listina za měsíc květen 2025 nebyla nalezena."));
    }
    f.settings.variable_symbol.clear();
    EXPECT_THROW(write_pvpoj25(f.run(), f.settings, f.rates), StatementError);
    StatementRun nowhere = f.run();
    nowhere.outputs_folder = f.temp.file(QStringLiteral("chybi"));
    f.settings.variable_symbol = QStringLiteral("1234567890");
    EXPECT_THROW(write_pvpoj25(nowhere, f.settings, f.rates), FileError);
    EXPECT_EQ(QDir(f.outputs).entryList(QDir::Files | QDir::Hidden).size(), 2);
}
