#include "window_children.h"
#include "payroll_install.h"
#include "shared/ui_helpers.h"
#include "support/preview_text.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/core/tables/payroll_tables.h"
#include "payroll/core/wage_sheets/credit_sheet.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

using morvel::test::child;

namespace {

// A sickness row's text of the gross wages: the period, days 1-3, days 4-30, days 31-60 and 61 on.
QString sickness(const QString& from_ddmm, const QString& to_ddmm, int first, int second, int third, int fourth) {
    return QStringLiteral("N  12") + from_ddmm + to_ddmm + QStringLiteral("  1234,50") + zero_pad(first, 3) + zero_pad(second, 3) +
           QStringLiteral("000000000500") + zero_pad(third, 3) + QStringLiteral("000300") + zero_pad(fourth, 3) +
           QStringLiteral("000200");
}

void add_benefit(const QString& folder, int month, int employee, const QString& text) {
    store::Database db(folder);
    create_table_if_missing(db, month_table_layout(QStringLiteral("Hrube"), month));
    db.insert(gross_wage_table_name(month), {{"Mesic", month}, {"Cislo_pracovnika", employee}, {"Modul", 4}, {"Text", text}});
}

QStringList files_in(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

} // namespace

TEST(CreditSheet, TheTwelveMonthsBeforeLeaving) {
    const auto june = credit_sheet_calendar(6, 2026);
    EXPECT_EQ(june[0].month, 7);
    EXPECT_EQ(june[0].year, 2025);
    EXPECT_TRUE(june[0].last_year);
    EXPECT_EQ(june[5].month, 12);
    EXPECT_EQ(june[6].month, 1);
    EXPECT_EQ(june[6].year, 2026);
    EXPECT_FALSE(june[6].last_year);
    EXPECT_EQ(june[11].month, 6);
    const auto december = credit_sheet_calendar(12, 2026);
    EXPECT_EQ(december[0].month, 1);
    EXPECT_FALSE(december[0].last_year);
    EXPECT_EQ(december[11].month, 12);
}

TEST(CreditSheet, SicknessPeriodsAcrossTheYearBoundaryFromLastYearsFolderUnderLastYearsNumber) {
    test::TempFolder temp;
    const QString now = temp.mkdir(QStringLiteral("FIRMA26/Mzdy")), last = temp.mkdir(QStringLiteral("FIRMA25/Mzdy"));
    // Last year the employee had number 40; this year 4. Leaves on 15.6.2026.
    add_benefit(last, 5, 40, sickness(QStringLiteral("0505"), QStringLiteral("1005"), 3, 3, 0, 0));  // before the twelve months
    add_benefit(last, 8, 40, sickness(QStringLiteral("0208"), QStringLiteral("2008"), 3, 16, 0, 0));
    add_benefit(last, 11, 40, sickness(QStringLiteral("0111"), QStringLiteral("3011"), 3, 27, 0, 0));
    add_benefit(last, 12, 40, sickness(QStringLiteral("0112"), QStringLiteral("3112"), 0, 0, 31, 0));
    add_benefit(last, 12, 4, sickness(QStringLiteral("0112"), QStringLiteral("0512"), 3, 2, 0, 0));  // another's number last year
    add_benefit(now, 1, 4, sickness(QStringLiteral("0101"), QStringLiteral("3101"), 0, 0, 0, 31));
    add_benefit(now, 2, 4, QStringLiteral("O  13") + sickness(QStringLiteral("0102"), QStringLiteral("0502"), 3, 2, 0, 0).mid(5));
    add_benefit(now, 3, 4, sickness(QStringLiteral("0203"), QStringLiteral("0603"), 3, 2, 0, 0));
    add_benefit(now, 4, 4, sickness(QStringLiteral("0104"), QStringLiteral("0304"), 3, 0, 0, 0));
    add_benefit(now, 6, 4, sickness(QStringLiteral("0106"), QStringLiteral("1006"), 3, 7, 0, 0));
    const QStringList last_files = files_in(last);

    CreditSheetEmployee e;
    e.number = 4;
    e.number_last_year = 40;
    const auto calendar = credit_sheet_calendar(6, 2026);
    const CreditSheetFolders folders{now, last};
    const auto columns = credit_sheet_sickness(calendar, folders, e);
    EXPECT_EQ(columns[0], (QStringList{QStringLiteral("2025:  02.08.-20.08   19"), QStringLiteral("2026:  01.01.-31.01    0"),
                                       QStringLiteral("2026:  01.06.-10.06   10")}))
        << "days from the 61st on are not counted";
    EXPECT_EQ(columns[1], (QStringList{QStringLiteral("2025:  01.11.-30.11   30"), QStringLiteral("2026:  02.03.-06.03    5")}));
    EXPECT_EQ(columns[2], (QStringList{QStringLiteral("2025:  01.12.-31.12   31"), QStringLiteral("2026:  01.04.-03.04    3")}));
    EXPECT_EQ(files_in(last), last_files) << "last year's folder is only read";

    const QStringList missing = missing_credit_sheet_months(calendar, folders);
    EXPECT_EQ(missing.size(), 4) << missing.join(QLatin1Char(0x0a)).toStdString();  // July, September and October of 2025, May of 2026
    EXPECT_EQ(missing.value(0), QStringLiteral("Nebyl nalezen soubor \"HRUBE07.DB\" v adresáři %1.").arg(QDir::toNativeSeparators(last)));
    EXPECT_TRUE(missing_credit_sheet_question(missing).endsWith(QStringLiteral("\n\nPokračovat?")));

    e.number_last_year = 0;
    const auto without = credit_sheet_sickness(calendar, folders, e);
    EXPECT_EQ(without[0].size() + without[1].size() + without[2].size(), 4) << "no number last year: no lines of last year";
    const auto no_folder = credit_sheet_sickness(calendar, {now, temp.file(QStringLiteral("FIRMA24/Mzdy"))}, e);
    EXPECT_EQ(no_folder[0].size() + no_folder[1].size() + no_folder[2].size(), 4);
}

// The first 14 days of sickness are the employer's wage compensation, which has no benefit row:
// its period comes from the compensation's record, before the benefit that follows it.
TEST(CreditSheet, TheWageCompensationsPeriodsAreSicknessPeriods) {
    test::TempFolder temp;
    const QString now = temp.mkdir(QStringLiteral("FIRMA26/Mzdy"));
    {
        store::Database db(now);
        db.createTable(payroll_table(QStringLiteral("Nahrady")).layout());
        const auto record = [&](int employee, int month, int kind, const char* from, const char* to) {
            db.insert("Nahrady", {{"Cislo_pracovnika", employee}, {"Mesic", month}, {"Typ_nahrady", kind},
                                  {"Trvani_od", QString::fromLatin1(from)}, {"Trvani_do", QString::fromLatin1(to)}});
        };
        record(4, 1, 0, "2026-01-12", "2026-01-23");
        record(4, 3, 0, "2026-03-02", "2026-03-15");
        record(4, 2, 2, "2026-02-02", "2026-02-06");  // care: the insurance's benefit, no wage compensation
        record(5, 1, 0, "2026-01-05", "2026-01-09");  // another employee
    }
    add_benefit(now, 1, 4, QString());  // the month's gross wages exist
    add_benefit(now, 3, 4, sickness(QStringLiteral("1603"), QStringLiteral("2003"), 0, 5, 0, 0));
    CreditSheetEmployee e;
    e.number = 4;
    const auto columns = credit_sheet_sickness(credit_sheet_calendar(6, 2026), {now, {}}, e);
    EXPECT_EQ(columns[0], QStringList{QStringLiteral("2026:  12.01.-23.01   12")});
    EXPECT_EQ(columns[1], QStringList{QStringLiteral("2026:  02.03.-15.03   14")});
    EXPECT_EQ(columns[2], QStringList{QStringLiteral("2026:  16.03.-20.03    5")});
    EXPECT_EQ(credit_sheet_compensation_line({}, DateValue::fromYmd(2026, 1, 3), 2026), QString());
}

TEST(CreditSheet, BeforeTwoThousandFourOnlyTheFirstThirtyDaysCount) {
    const QString row = sickness(QStringLiteral("0101"), QStringLiteral("2802"), 3, 27, 29, 0);
    EXPECT_EQ(credit_sheet_sickness_line(row, 2003), QStringLiteral("2003:  01.01.-28.02   30"));
    EXPECT_EQ(credit_sheet_sickness_line(row, 2004), QStringLiteral("2004:  01.01.-28.02   59"));
    EXPECT_EQ(credit_sheet_sickness_line(QStringLiteral("P  12196"), 2026), QString());
}

TEST(CreditSheet, TheSheetsTextsWithTheTypedValues) {
    CreditSheetEmployee e;
    e.name_line = QStringLiteral("Dvořák Karel, Ing.");
    e.insurer = QStringLiteral("Všeobecná zdravotní pojišťovna");
    e.employed_from = DateValue::fromYmd(2020, 3, 1);
    e.employed_to = DateValue::fromYmd(2026, 6, 15);
    CreditSheetEntries in;
    in.deduction_in = QStringLiteral("Brno");
    in.deduction_month = QStringLiteral("5");
    in.pension = true;
    const SheetLines lines = credit_sheet_lines(e, in, {QStringList{QStringLiteral("2026:  01.06.-10.06   10")}, {}, {}}, {});
    QStringList texts;
    for (int i = 0; i < lines.lines(); ++i) texts << lines.cells(i).join(QLatin1Char('|'));
    EXPECT_TRUE(texts.contains(QStringLiteral("Poslední zdravotní pojišťovna:  Všeobecná zdravotní pojišťovna")));
    EXPECT_TRUE(texts.contains(QStringLiteral("V naší organizaci byl(a) zaměstnán(a) od   1.3.2020   do   15.6.2026 .")));
    EXPECT_TRUE(texts.contains(QStringLiteral("u   ") + QString(25, QLatin1Char(' ')) + QStringLiteral("v   Brno   naposledy sraženo za měsíc   5")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Pracovník nemá změněnou pracovní schopnost.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2026:  01.06.-10.06   10||")));
    EXPECT_TRUE(texts.contains(QStringLiteral("3. Není účastníkem podnikového spoření.")));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith(QStringLiteral("1. Dle prohlášení pobírá důchod")); }));
}

TEST(CreditSheetWindow, LooksUpTheCardPreviewsTheSheetAndAsksBeforeTypedEntriesAreDropped) {
    test::PayrollInstall install;
    {
        store::Database db(install.firm.payrollFolder());
        db.insert(QStringLiteral("Os_karty"), {{"Cislo", 4}, {"Prijmeni", "Dvořák"}, {"Jmeno", "Karel"}, {"pomer_od", "2020-03-01"},
                                               {"pomer_do", "2026-06-15"}});
        db.insert(QStringLiteral("Os_karty"), {{"Cislo", 5}, {"Prijmeni", "Malá"}, {"Jmeno", "Ida"}});
    }
    add_benefit(install.firm.payrollFolder(), 3, 4, sickness(QStringLiteral("0203"), QStringLiteral("0603"), 3, 2, 0, 0));
    PayrollMainWindow window(install.programPath());
    QString not_found, no_end, text, last_year_number, focus_after_find;
    bool find_enabled_empty = true, preview_enabled_before = true;
    int asked_before = -1, asked_on_escape = -1;
    test::on_next_modal([&](QWidget* w) {
        auto* number = child<QLineEdit>(w, "Edit1");
        find_enabled_empty = child<QPushButton>(w, "BitBtn1")->isEnabled();
        preview_enabled_before = child<QPushButton>(w, "BitBtn2")->isEnabled();
        QTest::keyClicks(number, QStringLiteral("9"));
        child<QPushButton>(w, "BitBtn1")->click();
        not_found = install.told.value(0);
        number->clear();
        QTest::keyClicks(number, QStringLiteral("5"));
        child<QPushButton>(w, "BitBtn1")->click();
        child<QPushButton>(w, "BitBtn2")->click();
        no_end = install.told.value(1);
        number->clear();
        QTest::keyClicks(number, QStringLiteral("4"));
        child<QPushButton>(w, "BitBtn1")->setFocus();
        QTest::keyClick(child<QPushButton>(w, "BitBtn1"), Qt::Key_Return);
        focus_after_find = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        last_year_number = child<QLabel>(w, "lbMinulyRokCislo")->text();
        QTest::keyClicks(child<QLineEdit>(w, "Edit23"), QStringLiteral("dohodou"));
        install.answer = true;
        asked_before = install.asked.size();
        text = test::preview_text_of([&] { child<QPushButton>(w, "BitBtn2")->click(); });
        // A typed entry after a new look-up: Esc asks; No keeps the window.
        QTest::keyClicks(number, QStringLiteral("4"));
        child<QPushButton>(w, "BitBtn1")->click();
        QTest::keyClicks(child<QLineEdit>(w, "Edit16"), QStringLiteral("exekuce"));
        install.answer = false;
        const int before_escape = install.asked.size();
        QTest::keyClick(w, Qt::Key_Escape);
        asked_on_escape = install.asked.size() - before_escape;
        EXPECT_TRUE(w->isVisible());
        install.answer = true;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acZapoctoveListy"));
    EXPECT_FALSE(find_enabled_empty);
    EXPECT_FALSE(preview_enabled_before);
    EXPECT_EQ(not_found, QStringLiteral("Pracovník číslo 9 nebyl nalezen."));
    EXPECT_EQ(no_end, QStringLiteral("Není zadané datum výstupu."));
    EXPECT_EQ(focus_after_find, QStringLiteral("Edit5"));
    EXPECT_EQ(last_year_number, QStringLiteral("není"));
    EXPECT_EQ(install.asked.size() > asked_before, true) << "the months without gross wages were asked about";
    EXPECT_TRUE(text.contains(QStringLiteral("ZÁPOČTOVÝ  LIST"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Důvod skončení pracovního poměru:   dohodou")));
    EXPECT_TRUE(text.contains(QStringLiteral("2026:  02.03.-06.03    5")));
    EXPECT_EQ(asked_on_escape, 1);
}
