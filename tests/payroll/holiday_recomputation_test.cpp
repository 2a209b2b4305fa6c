// The one-off carrying over of the holiday entitlement from last year's cards and pay lists.
#include "payroll/core/employees/holiday_recomputation.h"
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/tables/payroll_tables.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/employees/employee_list_window.h"
#include "payroll/windows/employees/holiday_recomputation_window.h"
#include "payroll/windows/netpay/net_pay_openers.h"
#include "platform/ini_file.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "support/../payroll/payroll_install.h"
#include "shared/widgets/task_windows.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// Last year: employee 10 had 160 hours, 40 hours and 8 days left over and drew 24 + 16 + 8.5
// hours and 3 + 2 + 1 days in three pay lists; employee 11 drew nothing. This year card 1 was
// number 10, card 2 was a number that had no card, card 3 was 11.
struct TwoYears {
    // Both folders are made and founded before any card is written. The hours column is added to
    // both, as the inserts and the card() query name it.
    TwoYears() {
        QDir().mkpath(last);
        QDir().mkpath(now);
        found_payroll_folder(last, 2025, "/");
        found_payroll_folder(now, 2026, "/");
        // Hours left over came with a later version of the cards (the opening adds them).
        for (const QString& folder : {last, now})
            store::Database(folder).addField("Os_karty", store::FieldDef{"DOVOLENA_NEVYCERPANO_HOD", store::FieldType::Number});
        store::Database before(last);
        before.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Dovolena_narok, DOVOLENA_NEVYCERPANO_HOD, Dovolena_nevycerpano)"
                    " VALUES (10, 'Novák', 160, 40, 8), (11, 'Malá', 120, 0, 1.5)");
        // Employee 10 draws 24 + 16 + 8.5 = 48.5 hours and 3 + 2 + 1 = 6 days, spread over three
        // months so that the sums must cross tables.
        const double hours[] = {24, 16, 8.5}, days[] = {3, 2, 1};
        const int months[] = {3, 5, 8};
        for (int i = 0; i < 3; ++i) {
            before.createTable(month_table_layout("Listin", months[i]));
            // The table name cannot be a bound value, so it is put into the text; month, module
            // and amount are bound. The employee is fixed at 10, which leaves 11 without any
            // drawing.
            const QString insert = QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Modul, Sloupec, Hodnota) VALUES (?, 10, ?, 0, ?)")
                                       .arg(pay_list_table(months[i]));
            before.exec(insert, {months[i], 72, hours[i]});
            before.exec(insert, {months[i], 71, days[i]});
        }
        // Cislo_min_rok ties a card to its number of last year. Card 2 points to 77, which has no
        // card there, and starts with figures other than zero so that an unwanted overwrite would
        // show.
        store::Database(now).exec(
            "INSERT INTO Os_karty (Cislo, Cislo_min_rok, Prijmeni, Dovolena_narok, DOVOLENA_NEVYCERPANO_HOD, Dovolena_nevycerpano)"
            " VALUES (1, 10, 'Novák', 0, 0, 0), (2, 77, 'Nový', 20, 5, 1), (3, 11, 'Malá', 0, 0, 0)");
    }
    // Opens the database anew on each call, so it reads what the recomputation stored. The values
    // come as entitlement, hours left and days left, the order in which the tests write their
    // lists.
    QVariantList card(int number) {
        store::Database db(now);
        store::Query q = db.query(
            "SELECT Dovolena_narok, DOVOLENA_NEVYCERPANO_HOD, Dovolena_nevycerpano FROM Os_karty WHERE Cislo = ?", {number});
        q.next();
        return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()};
    }
    // Must stay declared before the two paths, because members are initialised in order of
    // declaration and both paths are built from it.
    test::TempFolder temp;
    QString last = temp.file("FIRMA25/Mzdy"), now = temp.file("FIRMA26/Mzdy");
};

} // namespace

TEST(HolidayRecomputation, CarriesLastYearsEntitlementLessWhatWasDrawn) {
    TwoYears y;
    // The last argument is the calendar year. With 2026 processed, 2026 and 2025 qualify, while
    // 2027 and 2024 do not.
    EXPECT_TRUE(holiday_recomputation_offered(y.now, 2026, 2026));
    EXPECT_FALSE(holiday_recomputation_offered(y.now, 2026, 2027)) << "only in the calendar year processed";
    EXPECT_TRUE(holiday_recomputation_offered(y.now, 2026, 2025)) << "or before it, after a transfer in December";
    EXPECT_FALSE(holiday_recomputation_offered(y.now, 2026, 2024));
    QStringList told;
    // The result counts the cards carried over, 1 and 3; card 2 has no predecessor and is not
    // counted.
    EXPECT_EQ(recompute_holiday_entitlement(y.now, y.last, 2026, [&](const QString& t) { told << t; }), 2);
    // Entitlement is copied as 160. Hours left are 160 + 40 - 48.5 = 151.5 and days left 8 - 6 =
    // 2.
    EXPECT_EQ(y.card(1), (QVariantList{160.0, 151.5, 2.0}));
    EXPECT_EQ(y.card(2), (QVariantList{20.0, 5.0, 1.0})) << "no card last year: kept";
    // Nothing was drawn, so the whole 120 hours and 1.5 days carry over.
    EXPECT_EQ(y.card(3), (QVariantList{120.0, 120.0, 1.5}));
    // Progress names last year's numbers, 10 and 11, not this year's 1 and 3, and passes over card
    // 2 in silence.
    EXPECT_EQ(told, (QStringList{"Otevírám tabulky...", "Zpracovávám pracovníka číslo 10...",
                                 "Zpracovávám pracovníka číslo 11..."}));
    // The mark belongs to one year: it ends the offer for 2026 and leaves 2025 unmarked.
    EXPECT_TRUE(holiday_recomputation_done(y.now, 2026));
    EXPECT_FALSE(holiday_recomputation_offered(y.now, 2026, 2026));
    EXPECT_FALSE(holiday_recomputation_done(y.now, 2025));
}

TEST(HolidayRecomputation, WithoutLastYearsCardsNothingChangesAndNothingIsMarked) {
    TwoYears y;
    store::Database(y.last).dropTable("Os_karty");
    // Two ways of lacking last year's cards: a founded folder whose card table was dropped, and a
    // folder that was never created.
    for (const QString& previous : {y.last, y.temp.file("FIRMA24/Mzdy")}) {
        EXPECT_THROW(recompute_holiday_entitlement(y.now, previous, 2026), ActionError) << previous.toStdString();
        EXPECT_EQ(y.card(2), (QVariantList{20.0, 5.0, 1.0}));
        // A failed run must leave no mark, or the recomputation would no longer be offered once
        // last year's data are in place.
        EXPECT_FALSE(holiday_recomputation_done(y.now, 2026));
    }
}

TEST(HolidayRecomputation, TheListOffersItOnceAndRunsItFromTheKeyboard) {
    test::PayrollInstall install;
    PayrollMainWindow main(install.programPath());
    ASSERT_TRUE(main.session().open);
    PayrollSession session = main.session();
    // The installation starts out marked as done, so the key has to go before the button can
    // appear.
    remove_ini_key(session.payroll_folder + "/Nastaveni.ini", QString("dovolena%1").arg(session.year), "proveden_prepocet");
    const QString last = install.temp.file("FIRMA25/Mzdy");
    QDir().mkpath(last);
    found_payroll_folder(last, 2025, "/");
    // Last year's cards from before hours were left over.
    store::Database(last).exec("INSERT INTO Os_karty (Cislo, Dovolena_narok, Dovolena_nevycerpano) VALUES (5, 100, 2)");
    // The card has no figures yet; the values read at the end can come only from last year's card
    // 5.
    store::Database(session.payroll_folder)
        .exec("INSERT INTO Os_karty (Cislo, Cislo_min_rok, Prijmeni, Jmeno) VALUES (5, 5, 'Dvořák', 'Karel')");
    // Session is a copy, so the previous year's folder is set for this test's list and not for the
    // main window.
    session.previous_year_payroll_folder = last;

    EmployeeListWindow list;
    // The calendar year is set before load both times, and the button is checked after the
    // loading.
    list.setCalendarYear(session.year + 1);
    list.load(session);
    EXPECT_TRUE(list.holidayButton()->isHidden()) << "not offered outside its calendar year";
    list.setCalendarYear(session.year);
    list.load(session);
    list.show();
    ASSERT_FALSE(list.holidayButton()->isHidden());

    // Queued before the click, so that it runs from the event loop while the recomputation window
    // is up; code after the click would come too late to press the key. A failed ASSERT in here
    // leaves the lambda, not the whole test.
    QTimer::singleShot(0, &list, [&] {
        HolidayRecomputationWindow& w = list.holidayWindow();
        ASSERT_TRUE(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Return);  // "Spustit" is the default
    });
    list.holidayButton()->click();
    store::Database payroll(session.payroll_folder);
    store::Query q = payroll.query("SELECT Dovolena_narok, DOVOLENA_NEVYCERPANO_HOD, Dovolena_nevycerpano FROM Os_karty WHERE Cislo = 5");
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 100);
    // Last year's table has no column for hours left over and no pay lists, so both count as zero:
    // 100 + 0 - 0 = 100.
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 100);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 2);
    EXPECT_TRUE(list.holidayButton()->isHidden()) << "done for the year";
    EXPECT_EQ(list.rows().size(), 1);
}

TEST(HolidayRecomputation, TheNetPayReminds) {
    test::PayrollInstall install;
    PayrollMainWindow main(install.programPath());
    PayrollSession session = main.session();
    session.selected_month = 1;
    TaskWindows windows(&main);
    const QString reminder = "U pracovníků jste neprovedli jednorázový přepočet nároku na dovolenou (tlačítko u seznamu "
                             "pracovníků).\nOpravdu chcete pokračovat?";
    // Here answer is the reply given to questions, while asked and told collect the questions and
    // messages. Their growing sizes show how far each opening got.
    install.answer = false;
    open_net_pay(windows, session, session.year);
    EXPECT_TRUE(install.asked.isEmpty()) << "done for the year: no reminder";
    // The message about missing gross pay is the next check, so seeing it proves that the opening
    // went past the reminder.
    EXPECT_EQ(install.told, QStringList{"V měsíci 1 nejsou pořízeny hrubé mzdy."});

    remove_ini_key(session.payroll_folder + "/Nastaveni.ini", QString("dovolena%1").arg(session.year), "proveden_prepocet");
    // This opening also reaches the month's check and adds the second message, which is why the
    // count is still 2 after the refusal below.
    open_net_pay(windows, session, session.year + 1);
    EXPECT_TRUE(install.asked.isEmpty()) << "another calendar year: no reminder";
    open_net_pay(windows, session, session.year);
    EXPECT_EQ(install.asked, QStringList{reminder});
    EXPECT_EQ(install.told.size(), 2) << "No stops before anything else";
    install.answer = true;
    open_net_pay(windows, session, session.year);
    EXPECT_EQ(install.told.size(), 3) << "Yes goes on to the month's checks";
}
