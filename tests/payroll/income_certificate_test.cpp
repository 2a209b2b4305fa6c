/*
 * Checks the figures for an employee's yearly tax documents, from pay list rows up to the text on
 * the printed page. A test fills the monthly pay lists of one employee through a shared fixture,
 * has the sources for a certificate built from them and reads single variables back. The module
 * number says what a row's amount is, and the note on the tax row decides whether the month goes
 * to the annual certificate or to the withholding one. The last test sends such sources through
 * the shipped report templates and looks for the expected strings.
 */
#include "payroll/core/annual_tax/certificate_prints.h"
#include "payroll/core/annual_tax/income_certificate.h"
#include "payroll/core/annual_tax/taxpayer_documents.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/report/report_template.h"
#include "platform/store/database.h"
#include "printed_text.h"
#include "support/checkout_paths.h"
#include "shared/core/action_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

constexpr int worker = 4;

// The pay lists of one employee as the net pay writes them, and the certificates read back.
struct CertificateFolder {
    // The card goes in after the founding, which provides its table. No pay list is made here, so
    // a test can also start from a year without pay.
    CertificateFolder() {
        found_payroll_folder(temp.path(), 2024, QStringLiteral("/"));
        store::Database(temp.path()).insert("Os_karty", {{"Cislo", worker}, {"Prijmeni", "Malá"}, {"Jmeno", "Ema"}});
    }
    // Creates the month's table when its first row arrives, so a test has just the months it
    // fills. Repeated calls add further rows and replace none.
    void add(int month, int module, double value, const QString& note = {}) {
        if (!db.tableExists(pay_list_table(month))) db.createTable(month_table_layout("Listin", month));
        db.exec(QStringLiteral("INSERT INTO %1 (Mesic, Cislo_pracovnika, Modul, Hodnota, Poznamka) VALUES (?, ?, ?, ?, ?)")
                    .arg(pay_list_table(month)),
                {month, worker, module, value, note});
    }
    // A month taxed by advances: gross, partial base and the advance.
    void advanceMonth(int month, double gross, double base, double tax) {
        // Module 2 is the gross, 63 the tax base and 9 the tax. The note "zálohová" marks the tax
        // as an advance, as opposed to "srážková" for withholding.
        add(month, 2, gross);
        add(month, 63, base);
        add(month, 9, tax, "zálohová");
    }
    // Builds the fixed-width note of a child row: surname 30, first name 20, address 30, birth
    // number 13 and amount 7 characters. The birth number thus begins at offset 80 and the amount
    // at 93; a wrong width would shift the fields after it.
    QString child(const QString& surname, const QString& birth_number, int amount) {
        return surname.leftJustified(30) + QString("Jan").leftJustified(20) + QString("Lhota").leftJustified(30) +
               birth_number.leftJustified(13) + QString::number(amount).rightJustified(7);
    }
    report::DataSources income(int year) {
        return income_certificate_sources(db, year, worker, {}, {}, monthly);
    }

    test::TempFolder temp;
    // Declared after temp because it opens that folder, and therefore destroyed before it, so the
    // database is closed before the folder object goes.
    store::Database db{temp.path()};
    StatutoryParameters monthly;
};

QString var(const report::DataSources& s, const char* name) { return s.variable(name).toString(); }

} // namespace

// A month taxed by the withholding rate belongs to the other certificate only: the annual one sums
// eleven months and names no March, the withholding one has March alone.
TEST(IncomeCertificates, WithholdingMonthsGoToTheirOwnCertificate) {
    CertificateFolder f;
    for (int month = 1; month <= 12; ++month)
        if (month != 3) f.advanceMonth(month, 30000, 30000, 1930);
    f.add(3, 2, 3000);
    f.add(3, 9, 450, "srážková      3000      3000");
    // The premium bases are 3001 and not 3000 on purpose: 3000 would give exactly 744 and 270, and
    // the rounding up would not show.
    f.add(3, 61, 3001);
    f.add(3, 62, 3001);

    const report::DataSources annual = f.income(2024);
    EXPECT_EQ(annual.variable("prijmy").toDouble(), 11 * 30000);
    // The sum over months 1 to 12 includes March, so its 3000 is taken off to leave 11 * 30000 =
    // 330000.
    EXPECT_EQ(annual.variable("prijmy").toDouble(),
              pay_list_sum(f.db, worker, 2, 1, 12) - 3000) << "the pay lists' own sum";
    EXPECT_EQ(annual.variable("dan_kladna").toDouble(), 11 * 1930);
    EXPECT_EQ(var(annual, "zuctovano_v_mesicich"), "1,2,4,5,6,7,8,9,10,11,12");

    const report::DataSources withheld = withholding_certificate_sources(f.db, 2024, worker, {}, {}, 24.8, 9);
    EXPECT_EQ(withheld.variable("radek1").toDouble(), 3000);
    EXPECT_EQ(withheld.variable("radek2").toDouble(), 3000);
    EXPECT_EQ(withheld.variable("radek3").toDouble(), 450);
    EXPECT_EQ(withheld.variable("pojistne").toInt(), 0) << "no premium in the base from 2021";
    // Each premium rounded up as the law rounds it: 744,248 → 745 and 270,09 → 271.
    EXPECT_EQ(withholding_certificate(read_employee_year(f.db, worker), 24.8, 9).premium, 1016);
    // The same rows asked for as 2020 do carry the premium, 745 + 271 = 1016; the year passed in
    // decides, not the data.
    EXPECT_EQ(withholding_certificate_sources(f.db, 2020, worker, {}, {}, 24.8, 9).variable("pojistne").toInt(), 1016);
}

// The premium is the whole-crown difference as it is, odd or even.
TEST(IncomeCertificates, PremiumIsTheDifferenceOfBaseAndIncome) {
    // Twelve bases of 40200 make 482400, which is 122400 above the income of 360000. The second
    // case spreads 1001 crowns over the months to reach the odd 123401, though a single month's
    // share is no whole number.
    for (auto [base, premium] : {std::pair{40200.0, 122400}, {40200.0 + 1001.0 / 12, 123401}}) {
        // A new folder for each case, since add() would otherwise put the second case's rows
        // beside the first's.
        CertificateFolder f;
        for (int month = 1; month <= 12; ++month) f.advanceMonth(month, 30000, base, 3000);
        const report::DataSources s = f.income(2020);
        EXPECT_EQ(s.variable("pojistne").toInt(), premium);
        EXPECT_EQ(s.variable("zaklad").toDouble(), 360000 + premium);
    }
}

// Children by birth number with the months of each amount; invalidity from the heaviest class.
TEST(IncomeCertificates, ChildrenAndInvalidityByMonth) {
    CertificateFolder f;
    for (int month = 1; month <= 12; ++month) {
        f.advanceMonth(month, 40000, 40000, 0);
        // The younger child is entered first, yet the certificate must list the one born in 2015
        // first, as birth numbers set the order.
        f.add(month, 88, 0, f.child("Malý", "180101-1234", 1860));
        f.add(month, 88, 0, f.child("Malá", "150101/4321", 1267));
        // One row holds two reliefs together: 420 + 1345 = 1765 has to be recognised as full
        // invalidity with ZTP/P.
        f.add(month, 67, 420 + 1345);
        f.add(month, 66, 2570);
    }
    // May gets a second row beside the 1765. It must show as a partial degree for month 5 without
    // taking May from the first degree.
    f.add(5, 67, 210);
    const report::DataSources s = f.income(2024);
    const QString all = "1,2,3,4,5,6,7,8,9,10,11,12";
    EXPECT_EQ(var(s, "dite1_cele_jmeno"), "Jan Malá");
    EXPECT_EQ(var(s, "dite1_rc"), "150101/4321");
    EXPECT_EQ(var(s, "dite1_vyse1"), all);
    EXPECT_EQ(var(s, "dite1_vyse2"), "");
    // The hyphen is dropped from a birth number, whereas the slash of the other child is kept.
    EXPECT_EQ(var(s, "dite2_rc"), "1801011234");
    // The amount picks the column: 1267 fills the first and 1860 the second, each with its list of
    // months.
    EXPECT_EQ(var(s, "dite2_vyse2"), all);
    // The 24 child rows come down to one dataset row per child.
    EXPECT_EQ(s.dataset("frxDBDataset1")->row_count(), 2);
    EXPECT_EQ(var(s, "ztp1_stupen"), "Plná + ZTP/P");
    EXPECT_EQ(var(s, "ztp1_od_do"), all);
    EXPECT_EQ(var(s, "ztp2_stupen"), "Částečná");
    EXPECT_EQ(var(s, "ztp2_od_do"), "5");
    EXPECT_EQ(var(s, "ztp3_stupen"), "");
    EXPECT_EQ(var(s, "mesice_sleva_poplatnik"), all);
}

TEST(IncomeCertificates, ChildLineAndAYearWithoutPay) {
    const ChildPayLine line = split_child_pay_line(QString("Novák").leftJustified(30) + QString("Petr").leftJustified(20) +
                                                   QString("Brno").leftJustified(30) + "120304-5678  " + "  12x7");
    EXPECT_EQ(line.surname, "Novák");
    EXPECT_EQ(line.first_name, "Petr");
    EXPECT_EQ(line.address, "Brno");
    EXPECT_EQ(line.birth_number, "1203045678");
    EXPECT_EQ(line.amount, 0) << "an amount that is no number matches no child amount";

    CertificateFolder f;
    // Caught by hand because the wording of the message matters too; ADD_FAILURE reports the case
    // where nothing is thrown.
    try {
        f.income(2024);
        ADD_FAILURE();
    } catch (const ActionError& e) {
        EXPECT_EQ(e.message(), "Neexistují zatím žádné zpracované mzdy");
    }
    EXPECT_EQ(income_certificate_template(2023), "mz_pzp30.fr3");
    EXPECT_EQ(income_certificate_template(2024), "mz_pzp32.fr3");
    // A year with no template gives an empty name, not the latest form.
    EXPECT_EQ(income_certificate_template(3001), "");
}

// Each shipped template takes its document's data: the figures and names reach the printed page.
TEST(IncomeCertificates, ShippedTemplatesPrintTheirDocuments) {
    CertificateFolder f;
    for (int month = 1; month <= 12; ++month) f.advanceMonth(month, 30000, 30000, 1930);
    f.add(6, 88, 0, f.child("Malý", "180101/1234", 1267));
    // March already has its advance rows, but this withholding note takes the month out of the
    // annual certificate even with a tax of 0. Hence the expected 11 * 30000 = 330 000,00 and 11 *
    // 1930 = 21 230,00.
    f.add(3, 9, 0, "srážková      2500      2500");
    f.add(3, 2, 2500);
    CertificateEntries entries;
    entries.dne = QDate(2027, 2, 12);
    entries.vyhotovil = "Ing. Dana Mzdová";
    const CertificatePayer payer{"Farma Lhota s.r.o.", "Lhota 1", "500 03 Lhota", "CZ12345678"};
    struct Print {
        const char* file;
        report::DataSources sources;
        QStringList shown;
    };
    // The sources are built here from the same rows, before anything is printed. The 2023 form can
    // use them too, because the year is an argument and the pay lists are not tied to it.
    const Print prints[] = {
        {"mz_pzp32", income_certificate_sources(f.db, 2024, worker, entries, payer, f.monthly),
         {"Malá Ema", "Farma Lhota s.r.o.", "330 000,00", "21 230,00", "Jan Malý", "180101/1234", "12.2.2027",
          "Ing. Dana Mzdová", "1,2,4,5,6,7,8,9,10,11,12"}},
        {"mz_pzp30", income_certificate_sources(f.db, 2023, worker, entries, payer, f.monthly), {"za zdaňovací období kalendářního roku 2023"}},
        {"mz_pzp_zvl8", withholding_certificate_sources(f.db, 2024, worker, entries, payer, 24.8, 9), {"2 500,00", "CZ12345678"}},
        {"mz_prohlaseni_dp_fo_zc", taxpayer_declaration_sources(f.db, 2024, worker, entries.dne, {}, f.monthly, entries.dne),
         {"PROHLÁŠENÍ POPLATNÍKA", "Malá"}},
        {"mz_zadost_o_rocni_zuctovani_zaloh_a_danoveho_zvyhodneni", settlement_request_sources(f.db, 2024, worker),
         {"ŽÁDOST O ROČNÍ ZÚČTOVÁNÍ", "Ema"}},
    };
    for (const Print& p : prints) {
        const QString text = test::printed_text(
            f.temp, report::load_template(test::shipped_data(QString("sablony/%1.mrt").arg(p.file))), p.sources);
        // A missing string is reported with the template's name and the whole page text, and the
        // remaining strings and templates are still checked.
        for (const QString& shown : p.shown) EXPECT_TRUE(text.contains(shown)) << p.file << ": " << shown.toStdString() << "\n" << text.toStdString();
    }
}
