// The payroll's files of the templates folder as shipped: the district offices of the social
// security administration and the working calendars a new payroll starts with.
#include "payroll/core/calendar/working_calendar.h"
#include "payroll/core/control/wage_settings_form.h"
#include "payroll/core/firm/payroll_firm_opening.h"
#include "payroll/core/payroll_session.h"
#include "payroll/core/tables/payroll_tables.h"
#include "payroll/windows/wage_settings_window.h"
#include "platform/store/database.h"
#include "shared/core/module_state.h"
#include "support/../payroll/payroll_install.h"
#include "support/checkout_paths.h"
#include "support/killed_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {
const QString shipped = test::shipped_data(QStringLiteral("sablony"));
}

TEST(ShippedPayrollData, DistrictOfficesHaveUniqueCodesAndTheSettingsFindTheStoredOne) {
    const QStringList lines = district_lines(shipped);
    ASSERT_GE(lines.size(), 77);
    QSet<int> codes;
    for (const QString& line : lines) {
        bool number = false;
        const int code = line.left(3).toInt(&number);
        EXPECT_TRUE(number && code >= 100 && code <= 999 && line.at(3) == ' ' && line.size() > 8) << line.toStdString();
        EXPECT_FALSE(codes.contains(code)) << line.toStdString();
        codes << code;
    }
    PayrollSession session;
    session.settings = PayrollSettingsRecord::new_for_year(2026, "/");
    WageIniSettings ini;
    ini.district_code = "891";
    EXPECT_EQ(fill_wage_form(session.settings, session.statutory, ini, lines)["cbOkres"], "891 OSSZ Ostrava");
    ini.district_code = "772";
    EXPECT_EQ(fill_wage_form(session.settings, session.statutory, ini, lines)["cbOkres"], "772 MSSZ Brno");
}

TEST(ShippedPayrollData, ANewPayrollStartsWithTheBasicCalendarsOfTheTemplate) {
    test::PayrollInstall install;
    // A payroll whose calendars are not there yet takes the template's.
    QFile::remove(install.firm.payrollFolder() + "/Rpd.db");
    for (const QString& file : QDir(shipped).entryList({"Rpd.*"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped + "/" + file, install.firm.templatesFolder() + "/" + file));
    install.firm.makeCurrent();
    module_state().install_root = install.temp.path();
    PayrollSession session;
    session.firm = install.firm.firm();
    ASSERT_TRUE(open_payroll_firm(session, {}).missing_settings == false);
    ASSERT_TRUE(session.open);

    store::Database payroll(install.firm.payrollFolder());
    const store::TableDef designed = payroll_table("Rpd").layout();
    const store::TableDef copied = payroll.tableDef("Rpd");
    ASSERT_EQ(copied.fields.size(), designed.fields.size());
    for (int i = 0; i < designed.fields.size(); ++i) {
        EXPECT_EQ(copied.fields[i].name, designed.fields[i].name);
        EXPECT_EQ(copied.fields[i].type, designed.fields[i].type) << designed.fields[i].name.toStdString();
    }
    const QList<WorkingCalendar> calendars = read_calendars(payroll);
    ASSERT_EQ(calendars.size(), 6);
    for (const WorkingCalendar& c : calendars) {
        const QString fund = c.name.contains("8:00") ? "8:00" : "7:30";
        EXPECT_EQ(c.name, "Základní " + fund + " hodin");
        EXPECT_EQ(c.funds, basic_calendar(c.year, fund).funds) << c.year << " " << fund.toStdString();
    }
    EXPECT_EQ(calendars.first().year, 2025);
    EXPECT_EQ(calendars.last().year, 2027);
    // The copy is the firm's own: a new calendar gets the next number.
    WorkingCalendar own = WorkingCalendar::empty(2026);
    own.name = "Směny";
    EXPECT_GT(save_calendar(payroll, own), calendars.last().id);
}

// The template's calendars as another program left them, killed while it wrote into them: the
// opening copies them as every table is copied, its writer's half written transaction rolled back
// on the way, and places the copy whole.
TEST(ShippedPayrollData, TheTemplateCalendarsAreCopiedWholeWhenTheirWriterWasKilledMidway) {
    test::PayrollInstall install;
    QFile::remove(install.firm.payrollFolder() + "/Rpd.db");
    const QString rpd = install.firm.templatesFolder() + "/Rpd.db";
    ASSERT_TRUE(QFile::copy(shipped + "/Rpd.db", rpd));
    ASSERT_TRUE(QFile::setPermissions(rpd, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(test::kill_writer_midway(
        rpd, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
             "INSERT INTO Rpd (Rok, TYP, Nazev, Fond1) SELECT 2026, 9, 'rozepsáno', printf('%0180d', i) FROM n"));
    install.firm.makeCurrent();
    module_state().install_root = install.temp.path();
    PayrollSession session;
    session.firm = install.firm.firm();
    open_payroll_firm(session, {});
    ASSERT_TRUE(session.open);

    const QString copied = install.firm.payrollFolder() + "/Rpd.db";
    EXPECT_EQ(test::integrity_of(copied), "ok");
    EXPECT_FALSE(QFileInfo::exists(copied + "-journal"));
    store::Database payroll(install.firm.payrollFolder());
    EXPECT_EQ(payroll.scalar("SELECT COUNT(*) FROM Rpd").toInt(), 6);
    EXPECT_EQ(read_calendars(payroll).size(), 6);
}
