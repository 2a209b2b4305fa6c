#include "payroll/core/control/wage_settings_form.h"
#include "payroll/core/control/wage_settings_save.h"
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/payroll_session.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// A firm's payroll folder founded with the proposed layout (module 1: 1-2, 3: 4-5, 5: 7-8, 10: 13-14).
struct WageSettingsFirm {
    WageSettingsFirm() {
        found_payroll_folder(temp.path(), 2026, "/");
        session.payroll_folder = temp.path();
        session.year = 2026;
        session.settings = PayrollSettingsRecord::load(temp.file("rid_mzdy.idx"));
        session.statutory = read_statutory_parameters(temp.path(), 2026, 25);
        form = fill_wage_form(session.settings, session.statutory, read_wage_ini_settings(temp.path()), {});
    }
    test::TempFolder temp;
    PayrollSession session;
    WageForm form;
};

} // namespace

TEST(WageSettings, TheFormShowsTheRecordAndTheStatutoryValues) {
    WageSettingsFirm p;
    EXPECT_EQ(p.form["scMinimalniMzda"], "22400");
    EXPECT_EQ(p.form["scSocZamestnanec"], "7,1");
    EXPECT_EQ(p.form["scZdrZamestnanec"], "4,5");
    EXPECT_EQ(p.form["scProcSoc2"], "24,8");
    EXPECT_EQ(p.form["scDuchodceCastka"], "0");
    EXPECT_EQ(p.form["scStalyPlat"], "");
    EXPECT_EQ(p.form["scOsOhText3"], "nezadáno 3");
    EXPECT_EQ(p.form["scKodSazbyPojistneho"], "0");
    EXPECT_EQ(p.form["scEmailNotifikace"], "@");
    p.session.settings.union_rate1 = 0.0005;
    p.session.settings.union_rate2 = 0.005;
    const WageForm rates = fill_wage_form(p.session.settings, p.session.statutory, {}, {});
    EXPECT_EQ(rates["scOdborySazba1"], "");
    EXPECT_EQ(rates["scOdborySazba2"], "0,005");
}

TEST(WageSettings, DistrictShowsTheListLineOfItsCodeOrTheCodeAsTyped) {
    WageSettingsFirm p;
    WageIniSettings ini;
    const QStringList districts{"701 Praha", "711 Olomouc"};
    ini.district_code = "711";
    EXPECT_EQ(fill_wage_form(p.session.settings, p.session.statutory, ini, districts)["cbOkres"], "711 Olomouc");
    ini.district_code = "999";
    EXPECT_EQ(fill_wage_form(p.session.settings, p.session.statutory, ini, districts)["cbOkres"], "999");
}

TEST(WageSettings, ChecksRefuseInOrderAndNameTheField) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> set;
        const char* message;
        const char* field;
    };
    const Case cases[] = {
        {{{"scStalyPlat", "4"}}, "Sloupec pro stálý plat neodpovídá modulu č. 1.", "scStalyPlat"},
        {{{"scOsOhSloupec3", "3"}}, "Sloupec pro OSOH 3 neodpovídá modulu č. 1.", "scOsOhSloupec3"},
        {{{"scSocZamestnanec", " "}}, "Nezadali jste procento pro sociální pojištění u pracovníka.", "scSocZamestnanec"},
        {{{"scProcSoc2", ""}}, "Nezadali jste aktuální procento sociálního pojištění placené zaměstnavatelem.", "scProcSoc2"},
        {{{"scZdrZamestnanec", ""}}, "Nezadali jste procento pro zdravotní pojištění u pracovníka.", "scZdrZamestnanec"},
        {{{"scZdrZamestnavatel", ""}}, "Nezadali jste procento pro zdravotní pojištění za organizaci.", "scZdrZamestnavatel"},
        {{{"scPenzeDavky", "7"}}, "U platby pro penzijní fond musíte zadat obě hodnoty nebo žádnou.", "scPenzeSrazky"},
        {{{"scPenzeDavky", "6"}, {"scPenzeSrazky", "13"}}, "Sloupec v oblasti dávek neodpovídá modulu 5.", "scPenzeDavky"},
        {{{"scPenzeDavky", "8"}, {"scPenzeSrazky", "15"}}, "Sloupec v oblasti srážek neodpovídá modulu 10.", "scPenzeSrazky"},
        {{{"scNejdou95", "5"}}, "Sloupec pro naturální mzdu nemůže být vyloučen z daně.", "scNejdou95"},
        {{{"scMinimalniMzda", "2O000"}, {"scStalyPlat", "4"}}, "Hodnota \"2O000\" v poli \"Minimální mzda\" není číslo.",
         "scMinimalniMzda"},
        {{{"scMaxVzSoc", "2350416,5"}}, "Hodnota \"2350416,5\" v poli \"Max. VZ roční pro soc. poj.\" není celé číslo.",
         "scMaxVzSoc"},
        {{{"scMaxVzZdr", "-1"}}, "Hodnota v poli \"Max. VZ roční pro zdr. poj.\" nesmí být záporná.", "scMaxVzZdr"},
        {{{"scMinimalniMzda", "0"}}, "Pole \"Minimální mzda\" nesmí být 0 ani prázdné.", "scMinimalniMzda"},
        {{{"scZdrZamestnavatel", "0"}}, "Pole \"Zdravotní - zaměstnavatel\" nesmí být 0 ani prázdné.", "scZdrZamestnavatel"},
    };
    WageSettingsFirm p;
    for (const Case& c : cases) {
        WageForm form = p.form;
        for (const auto& [name, text] : c.set) form[name] = QString::fromUtf8(text);
        const auto refusal = check_wage_form(form, p.session.settings, 2026);
        ASSERT_TRUE(refusal.has_value()) << c.message;
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
        EXPECT_EQ(refusal->field, c.field);
    }
    WageForm accepted = p.form;
    accepted["scStalyPlat"] = "2";
    accepted["scNejdou75"] = "5";  // natural wage may be left out of the insurances
    accepted["scNejdou85"] = "5";
    accepted["scPenzeDavky"] = "8";
    accepted["scPenzeSrazky"] = "14";
    accepted["scMaxVzZdr"] = "";  // no maximum
    accepted["scBonusMaximalni_Mesicni"] = "0";
    accepted["scLimitVydelkuSrazkova"] = "0";  // a tenth of the average wage
    accepted["scSlevaNaDani_Mesicni_Student"] = "0";
    EXPECT_FALSE(check_wage_form(accepted, p.session.settings, 2026).has_value());
    const auto before_2025 = check_wage_form(accepted, p.session.settings, 2024);
    ASSERT_TRUE(before_2025.has_value()) << "the limit is derived only from 2025";
    EXPECT_EQ(before_2025->field, "scLimitVydelkuSrazkova");
}

TEST(WageSettings, ARefusedSaveWritesNothingAndChangesNothing) {
    WageSettingsFirm p;
    const QByteArray record = p.temp.read("rid_mzdy.idx");
    const QByteArray ini = p.temp.read("Nastaveni.ini");
    WageForm form = p.form;
    form["scMinimalniMzda"] = "25000";
    form["scSazbaPPM"] = "7x";  // pasted; the first fields convert before it
    const auto refusal = save_wage_settings(p.session, form);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->field, "scSazbaPPM");
    EXPECT_EQ(p.session.statutory.minimum_wage, 22400);
    EXPECT_EQ(p.temp.read("rid_mzdy.idx"), record);
    EXPECT_EQ(p.temp.read("Nastaveni.ini"), ini);
}

TEST(WageSettings, ASavedFormReachesTheRecordTheFileAndTheSession) {
    WageSettingsFirm p;
    WageForm form = p.form;
    form["scMinimalniMzda"] = "23000";
    form["scSlevaNaDani_Mesicni_Student"] = "335";
    form["scKodSazbyPojistneho"] = "1";
    form["scSocZamestnanec"] = "6,5";
    form["scOsOhText1"] = "Prémie za kvalitu a včasnost";
    form["scOdborySazba1"] = "0,01";
    form["scVolitelne2"] = "Stredisko";
    form["cbVstupUzavrene"] = "1";
    form["cbOkres"] = "711 Olomouc";
    form["scNejdou91"] = "2";
    ASSERT_FALSE(save_wage_settings(p.session, form).has_value());
    EXPECT_EQ(p.session.statutory.minimum_wage, 23000);
    const PayrollSettingsRecord record = PayrollSettingsRecord::load(p.temp.file("rid_mzdy.idx"));
    EXPECT_DOUBLE_EQ(record.employee_social_rate, 6.5);
    EXPECT_EQ(record.evaluation_texts[0], "Prémie za kvalitu a ");
    EXPECT_DOUBLE_EQ(record.union_rate1, 0.01);
    EXPECT_EQ(record.optional_aspect_names[1], "Stredisko");
    const StatutoryParameters statutory = read_statutory_parameters(p.temp.path(), 2026, 25);
    EXPECT_EQ(statutory.minimum_wage, 23000);
    EXPECT_EQ(statutory.student_credit, 335);
    EXPECT_EQ(statutory.insurance_rate_code, 2);
    EXPECT_EQ(statutory.excluded_columns[2][0], 2);
    const WageIniSettings ini = read_wage_ini_settings(p.temp.path());
    EXPECT_TRUE(ini.closed_months_entry);
    EXPECT_EQ(ini.district_code, "711");
}
