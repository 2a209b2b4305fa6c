#include "payroll/core/submissions/pvpoj2013.h"
#include "payroll/core/submissions/pvpoj2023.h"
#include "payroll/core/submissions/statement_settings.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "shared/core/xml/xml_structure.h"
#include "support/golden_file.h"
#include "support/shipped_structures.h"
#include "support/temp_folder.h"
#include "support/xml_tree.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// June 2024: a kind-1 and a kind-5 base, one employee with three quarantine rows, and discount
// rows of which one is blocked.
struct Statement2024Firm {
    Statement2024Firm() {
        payroll.createTable(month_table_layout(QStringLiteral("Listin"), 6));
        row(1, 61, 10000.40, "1 ");
        row(1, 7, 650.30, "1 ");
        row(2, 61, 10000.00, "5 ");
        row(2, 7, 0, "5 ");
        row(3, 61, 4000.00, "3 ");
        row(3, 7, 260, "3 ");
        row(1, 4, 100, "");
        row(1, 4, 200, "");
        row(1, 4, 50.5, "");
        row(1, 70, 1000.2, "a ");
        row(2, 70, 500, "b blok");
        settings.district_code = QStringLiteral("711");
        settings.name = QStringLiteral("Statek & syn");
        settings.variable_symbol = QStringLiteral("1234567890");
        settings.email = QStringLiteral("mzdy@statek.cz");
        settings.town = QStringLiteral("Tábor");
        settings.postcode = QStringLiteral("39001");
    }
    void row(int employee, int module, double value, const char* note) {
        payroll.insert(QStringLiteral("Listin06"), {{"Mesic", 6}, {"Cislo_pracovnika", employee}, {"Modul", module},
                                                    {"Hodnota", value}, {"Poznamka", QString::fromUtf8(note)}});
    }
    test::TempFolder temp;
    QString folder = temp.mkdir(QStringLiteral("Mzdy"));
    store::Database payroll{folder};
    StatementSettings settings;
};

} // namespace

TEST(InsuranceStatement2023, FiguresOfTheMonthAsTheWindowShowsThem) {
    Statement2024Firm f;
    const Pvpoj2023Fields fields = pvpoj2023_fields(f.payroll, 6, 24.8);
    // Kinds 1-4: 10 000.40 + 4 000 up to 14 001 and 650.30 + 260 up to 911; the employer's
    // kinds 1-5 up to 24 001, 24.8 % is 5 952.248 up to 5 953.
    EXPECT_EQ(fields.base, "14001");
    EXPECT_EQ(fields.employee_premium, "911");
    EXPECT_EQ(fields.employer_premium, "5953");
    EXPECT_EQ(fields.quarantine_count, "1");
    EXPECT_EQ(fields.quarantine_total, "350,5");
    // Every discount row, the blocked one too: 1 500.2 up to 1 501, 5 % up to 76.
    EXPECT_EQ(fields.discount_rows, "2");
    EXPECT_EQ(fields.discount_base, "1501");
    EXPECT_EQ(fields.discount, "76");

    const struct {
        int month, year;
        double rate;
    } rates[] = {{6, 2019, 25.0}, {7, 2019, 24.8}, {1, 2016, 25.0}, {1, 2020, 24.8}};
    for (const auto& r : rates)
        EXPECT_EQ(employer_rate_2016_to_2024(r.month, r.year, 25.0, 24.8), r.rate) << r.month << "/" << r.year;
}

TEST(InsuranceStatement2023, WritesTheFieldsAsTypedWithTheirTotal) {
    Statement2024Firm f;
    Pvpoj2023Fields fields = pvpoj2023_fields(f.payroll, 6, 24.8);
    fields.employee_premium = QStringLiteral("1000");
    fields.employer_premium = QStringLiteral("2480");
    const QByteArray bytes = pvpoj2023_document(f.settings, fields, 6, 2024, QDate(2024, 7, 8));
EXPECT_TRUE(test::matches_golden("payroll", "PVPOJ2023.xml", bytes));

    fields.employer_premium = QStringLiteral("2480,5");
    try {
        pvpoj2023_document(f.settings, fields, 6, 2024, QDate(2024, 7, 8));
        ADD_FAILURE() << "a premium with a fraction was written";
    } catch (const StatementError& e) {
        EXPECT_EQ(e.field(), "scPojZamtele");
    }
}

TEST(StatementSettings, KeptAsTypedAndTheEmailLeftAloneByTheWindowsWithoutIt) {
    test::TempFolder temp;
    EXPECT_EQ(read_statement_settings(temp.path()).country, "CZ");
    StatementSettings s;
    s.name = QStringLiteral("Farma „U lesa“ & syn");
    s.email = QStringLiteral("mzdy@farma.cz");
    write_statement_settings(temp.path(), s);
    s.email = QStringLiteral("jinam@farma.cz");
    s.phone = QStringLiteral("777 123 456");
    write_statement_settings(temp.path(), s, false);
    const StatementSettings back = read_statement_settings(temp.path());
    EXPECT_EQ(back.name, s.name);
    EXPECT_EQ(back.phone, s.phone);
    EXPECT_EQ(back.email, "mzdy@farma.cz");
}

TEST(OlderStatements, ATypedFigureTheFileWouldNotTakeIsRefusedByItsNameAndNoFileIsWritten) {
    const test::ShippedTemplates templates;
    Statement2024Firm firm;
    const QString outputs = firm.temp.mkdir(QStringLiteral("vystupy"));
    // Each case writes the file as its window does, with one figure typed.
    const auto pvpoj2023 = [&](QString Pvpoj2023Fields::*figure, const QString& typed) {
        Pvpoj2023Fields f = pvpoj2023_zeros();
        f.*figure = typed;
        return save_statement(outputs, pvpoj2023_file_name(QDate(2024, 7, 8)),
                              pvpoj2023_document(firm.settings, f, 6, 2024, QDate(2024, 7, 8)),
                              {QStringLiteral("PVPOJ2023"), QStringLiteral("pvpoj2023.xsd")});
    };
    const auto older = [&](bool year_2015, const Pvpoj2013Fields& f) {
        if (year_2015)
            return save_statement(outputs, pvpoj2015_file_name(QDate(2015, 2, 5)),
                                  pvpoj2015_document(firm.settings, f, 1, 2015, QDate(2015, 2, 5)),
                                  {QStringLiteral("PVPOJ2015"), QStringLiteral("pvpoj2015.xsd")});
        return save_statement(outputs, pvpoj2013_file_name(QDateTime(QDate(2014, 2, 5), QTime(9, 0))),
                              pvpoj2013_document(firm.settings, f, 1, 2014, 1, QDate(2014, 2, 5)),
                              {QStringLiteral("PVPOJ2013"), QStringLiteral("pvpoj2013.xsd")});
    };
    const auto typed_older = [&](bool year_2015, QString Pvpoj2013Fields::*figure, const QString& typed) {
        Pvpoj2013Fields f = pvpoj2013_zeros();
        f.*figure = typed;
        return older(year_2015, f);
    };
    const struct {
        std::function<QString()> write;
        const char* edit;
        const char* message;
    } cases[] = {
        {[&] { return pvpoj2023(&Pvpoj2023Fields::employer_premium, QStringLiteral("-2480")); }, "scPojZamtele",
         "Přehled PVPOJ2023 nelze vytvořit: pojistné za zaměstnavatele „-2480“ smí obsahovat jen číslice."},
        {[&] { return pvpoj2023(&Pvpoj2023Fields::base, QStringLiteral("14001,40")); }, "scUhrnVymZakl",
         "Přehled PVPOJ2023 nelze vytvořit: úhrn vyměřovacích základů „14001,40“ smí obsahovat jen číslice."},
        {[&] { return pvpoj2023(&Pvpoj2023Fields::quarantine_count, QStringLiteral("1234567")); }, "scKarantenaPocet",
         "Přehled PVPOJ2023 nelze vytvořit: počet zaměstnanců odečty „1234567“ je delší než 6 znaků."},
        {[&] { return pvpoj2023(&Pvpoj2023Fields::quarantine_total, QStringLiteral("350,5,1")); }, "scKarantenaSoucet",
         "Přehled PVPOJ2023 nelze vytvořit: úhrn karanténních příspěvků „350,5,1“ musí být číslo, smí mít jen znaménko "
         "a jednu desetinnou čárku."},
        {[&] { return pvpoj2023(&Pvpoj2023Fields::employee_premium, QString(13, QLatin1Char('9'))); }, "scPojZamce",
         "Přehled PVPOJ2023 nelze vytvořit: pojistné za zaměstnance „9999999999999“ je delší než 12 znaků."},
        {[&] { return typed_older(true, &Pvpoj2013Fields::without_base, QStringLiteral("1e5")); }, "scPojBezZaklad",
         "Přehled PVPOJ2015 nelze vytvořit: úhrn vyměřovacích základů bez důchodového spoření „1e5“ smí obsahovat jen "
         "číslice."},
        {[&] { return typed_older(true, &Pvpoj2013Fields::employer_premium, QString()); }, "scPojZamteleCastka",
         "Přehled PVPOJ2015 nelze vytvořit: vyplňte pojistné za zaměstnavatele."},
        {[&] { return typed_older(false, &Pvpoj2013Fields::compensation, QStringLiteral("+300")); }, "scNahradaNeschop",
         "Přehled PVPOJ2013 nelze vytvořit: úhrn zúčtov. náhrad mzdy „+300“ smí obsahovat jen číslice."},
        // Three premiums of twelve digits add up to a total of thirteen.
        {[&] {
             Pvpoj2013Fields f = pvpoj2013_zeros();
             f.without_premium = f.with_premium = f.employer_premium = QString(12, QLatin1Char('9'));
             return older(true, f);
         },
         "", "Přehled PVPOJ2015 nelze vytvořit: pojistné celkem 2999999999997 má víc než 12 číslic; opravte částky pojistného."},
    };
    for (const auto& c : cases) {
        try {
            c.write();
            ADD_FAILURE() << c.message << " was written";
        } catch (const StatementError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
            EXPECT_EQ(e.field(), QLatin1String(c.edit)) << c.message;
        }
        EXPECT_EQ(QDir(outputs).entryList(QDir::Files | QDir::Hidden), QStringList()) << c.message;
    }

    // An amount typed grouped is the same amount, and the file takes it.
    QFile written(typed_older(true, &Pvpoj2013Fields::without_base, QStringLiteral("14\u00A0001")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(test::read_xml(written.readAll()).at("prehled/pojistne/uhrnVymerovacichZakladuPbezDS"), "14001");
}
