// The prints of the payroll's lists laid out by the report engine, written to PDF and read back
// by an independent reader: what a clerk checks on paper is there, amounts in the Czech form.
#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/calendar/working_calendar.h"
#include "payroll/core/code_lists/external_inputs.h"
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/prints/external_inputs_print.h"
#include "payroll/core/prints/payroll_list_prints.h"
#include "platform/report/page_output.h"
#include "platform/report/report_document.h"
#include "platform/report/report_template.h"
#include "platform/report_fixture.h"
#include "platform/store/database.h"
#include "support/checkout_paths.h"
#include "support/temp_folder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

struct PrintedPayroll {
    PrintedPayroll() {
        found_payroll_folder(temp.path(), 2026, "/");
        db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno) VALUES (1, 'Novák', 'Jan'), (2, 'Adamová', 'Eva')");
    }
    // The text of every page, blanks squeezed to one (the reader spaces columns as it likes).
    QString printed(const report::Report& report, const report::DataSources& sources) {
        report::ReportDocument doc(report, sources);
        const QString pdf = temp.file(report.name + QStringLiteral(".pdf"));
        report::write_pdf(doc, pdf);
        QString text = test::run_tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        return text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    }
    QString printed(const QString& shipped, const report::DataSources& sources) {
        return printed(report::load_template(test::shipped_data(QStringLiteral("sablony/") + shipped)), sources);
    }
    test::TempFolder temp;
    store::Database db{temp.path()};
};

void expect_lines(const QString& text, const QStringList& lines) {
    for (const QString& line : lines) EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
}

} // namespace

TEST(PayrollListPrints, MachinesWithTheirAccountsAndRates) {
    PrintedPayroll p;
    p.db.exec("INSERT INTO Stroje (Stroj, Su, Au, St, Vykon, Sazba) VALUES (12, 518, 1, 99, 5, 1350.5), (3, 501, 0, 2, 7, 80)");
    const QString text = p.printed(QStringLiteral("mz_stroje.mrt"), machines_print_sources(p.db, 2026, "FIRMA26"));
    expect_lines(text, {"FIRMA26", "Rok: 2026", "3 501 0 2 7 80,00", "12 518 1 99 5 1 350,50", "Počet strojů: 2",
                        "<<< konec tisku >>>"});
    EXPECT_LT(text.indexOf("80,00"), text.indexOf("1 350,50")) << "machines by number";
}

TEST(PayrollListPrints, FixedItemsByColumnWithNamesBankAndTotals) {
    PrintedPayroll p;
    p.db.exec("INSERT INTO Fixni (Cislo_pracovnika, Sloupec, Kcs, Ucet, Kod_banky, Variabilni, Konstantni) VALUES"
              " (1, 13, 1500, '19-2000145399', 800, '123', 558), (2, 13, 250, 'ne', 0, '', 0),"
              " (1, 7, 1200, '', 0, '', 0), (9, 7, -300, '', 0, '', 0)");
    const QString text =
        p.printed(QStringLiteral("mz_fixni_polozky.mrt"), fixed_items_print_sources(p.db, 2026, "FIRMA26"));
    const QString deductions = p.db.scalar("SELECT text FROM Ridici WHERE Sloupec = 13").toString();
    expect_lines(text, {"Sloupec 7:", "Sloupec 13: " + deductions, "1 Novák Jan 1 200,00", "9 -300,00",
                        "Celkem za sloupec 7 900,00", "1 Novák Jan 1 500,00 19-2000145399 0800 123 0558",
                        "2 Adamová Eva 250,00 ne", "Celkem za sloupec 13 1 750,00", "Celkem 2 650,00"});
    EXPECT_LT(text.indexOf("Adamová"), text.indexOf("1 500,00")) << "surnames in order within a column";
}

TEST(PayrollListPrints, PayListColumnsWithTheirModules) {
    PrintedPayroll p;
    const int columns = p.db.scalar("SELECT COUNT(*) FROM Ridici").toInt();
    ASSERT_GT(columns, 10);
    const QString text = p.printed(QStringLiteral("mz_ridici.mrt"), pay_list_columns_print_sources(p.db, 2026));
    expect_lines(text, {"STRUKTURA VÝPLATNÍ LISTINY", "Rok: 2026", "1 hrubé mzdy 1 hrubé mzdy - sloupec 1",
                        "14 k výplatě 18 k výplatě", QStringLiteral("Počet sloupců: %1").arg(columns)});
}

TEST(PayrollListPrints, CalendarsByMonthWithTheirFundsOrTheCurrentOneAlone) {
    PrintedPayroll p;
    add_basic_calendars(p.db, 2025);
    const QList<WorkingCalendar> calendars = read_calendars(p.db);
    ASSERT_EQ(calendars.size(), 2);
    const QString all = p.printed(QStringLiteral("mz_rpd.mrt"), calendars_print_sources(p.db));
    // January 2025: the 1st a holiday, the 4th and 5th a weekend; 22 working days.
    expect_lines(all, {"Rok 2025: Základní 7:30 hodin", "Rok 2025: Základní 8:00 hodin",
                       "Leden 0:00 8:00 8:00 0:00 0:00 8:00", "Leden 0:00 7:30 7:30 0:00 0:00 7:30"});
    EXPECT_TRUE(all.contains(QRegularExpression("Leden( \\d:\\d\\d){31} 22 176:00"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QRegularExpression("Únor( \\d:\\d\\d){28} 0:00 0:00 0:00 20 160:00"))) << all.toStdString();
    const qint64 eight = calendars[1].name.contains("8:00") ? calendars[1].id : calendars[0].id;
    const QString one = p.printed(QStringLiteral("mz_rpd.mrt"), calendars_print_sources(p.db, eight));
    EXPECT_TRUE(one.contains("Základní 8:00 hodin"));
    EXPECT_FALSE(one.contains("7:30 hodin"));
}

TEST(PayrollListPrints, ExternalInputsCopyUnderTheFirmsHead) {
    PrintedPayroll p;
    create_external_inputs_if_missing(p.db);
    p.db.exec("INSERT INTO Vstup_ex (Cislo_prace, Sazba, Text) VALUES (20, 1234.5, 'Okopávka řepy'), (4, 12, 'Sklizeň')");
    const ledger::FirmSetup firm{"Statek Horní s.r.o.", "Polní 4", "384 01 Netolice", "12345679", ""};
    const QString text = p.printed(external_inputs_report(), external_inputs_print_sources(
                                                                 p.db, firm, 2026, QDateTime({2026, 3, 5}, {14, 30})));
    expect_lines(text, {"Statek Horní s.r.o.", "IČ 12345679", "Datum: 5.3.2026", "Čas: 14:30:00", "Rok: 2026",
                        "OPIS SOUBORU \"VSTUP_EX.DB\"", "číslo práce t e x t sazba", "4 Sklizeň 12,00",
                        "20 Okopávka řepy 1 234,50", "<<< konec tisku >>>", "konec stránky: 1"});
    EXPECT_LT(text.indexOf("Sklizeň"), text.indexOf("Okopávka")) << "by work number";
}
