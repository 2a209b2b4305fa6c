/*
 * Drives the payroll main window as a clerk would, through named actions and the buttons of the
 * modal windows they open. Handlers set up before an action copy what a window shows into locals
 * and press its back button, and most expectations run once runAction has returned. The steps of
 * the first test build on each other: a month without wages, a computed month, a declined second
 * computation, then the stored result in the browser. The second test prints from the browser for
 * a month that has no pay lists.
 */
#include "payroll_install.h"
#include "shared/ui_helpers.h"

#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/windows/netpay/rows_grid.h"
#include "platform/store/database.h"
#include "support/checkout_paths.h"
#include "support/preview_text.h"
#include "support/test_scope.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// One employee with 20 000 Kč of January's wages.
void add_january_wages(const QString& folder) {
    // The card and the wage row are tied together by employee number 7, so both must change
    // together. The month's table has to exist before a row can be appended to it.
    store::Database db(folder);
    db.insert(QStringLiteral("Os_karty"), {{"Cislo", 7}, {"Prijmeni", "Malá"}, {"Jmeno", "Eva"}, {"Jake_socialni", 1},
                                          {"Jake_zdravotni", 1}, {"Jaka_dan", 1}, {"Podepsal_prohlaseni", true},
                                          {"Odp_poplatnik", 2570}, {"tpd", 40}, {"Zamestnanec", true}});
    GrossWageRow row;
    row.month = 1;
    row.employee = 7;
    row.module = 1;
    row.column = 1;
    row.amount = 20000;
    ensure_gross_wage_table(db, 1);
    append_gross_wage_row(db, row);
}

} // namespace

TEST(NetPayWindows, RunShowsTheTotalsAndTheBrowserTheNetPay) {
    test::PayrollInstall install;
    PayrollMainWindow window(install.programPath());
    window.session().selected_month = 1;
    // With no wages entered the run ends in a message. value(0) gives an empty string if nothing
    // was told, so a silent run fails the comparison instead of reading past the end.
    window.runAction(QStringLiteral("acVypocetVyplat"));
    EXPECT_EQ(install.told.value(0), QStringLiteral("V měsíci 1 nejsou pořízeny hrubé mzdy."));

    add_january_wages(install.firm.payrollFolder());
    QString gross, employer_health;
    QStringList shown;
    // The handler has to be registered before the action that opens the window. It fills the
    // locals by reference, so they must outlive runAction.
    test::on_next_modal([&](QWidget* modal) {
        modal->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        gross = modal->findChild<QLabel*>(QStringLiteral("lbCastka1"))->text();
        employer_health = modal->findChild<QLabel*>(QStringLiteral("lbCastka5"))->text();
        auto* notes = modal->findChild<QListWidget*>(QStringLiteral("scChyby"));
        // isVisibleTo asks whether the list would show once its window does, so a hidden list
        // counts as having no notes even if it holds items.
        for (int i = 0; notes->isVisibleTo(modal) && i < notes->count(); ++i) shown << notes->item(i)->text();
        modal->findChild<QPushButton*>(QStringLiteral("btZpet"))->click();
    });
    window.runAction(QStringLiteral("acVypocetVyplat"));
    EXPECT_EQ(QString(gross).remove(QRegularExpression(QStringLiteral("\\s"))), QStringLiteral("20000,00"));
    // gross.at(2) is the character between "20" and "000", so the expected text takes over the
    // thousands separator that the window itself used. 1 800 is 9 % of 20 000.
    EXPECT_EQ(employer_health, QStringLiteral("1 800,00").replace(' ', gross.at(2)));
    // 20 000 Kč under health code 1 lies below the minimum base of 22 400 Kč: told beside the totals.
    ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("pod minimálním základem"))) << shown[0].toStdString();

    // A computed month is computed again only when the clerk says so.
    install.answer = false;
    window.runAction(QStringLiteral("acVypocetVyplat"));
    // One question over the whole test also shows that the first computation of the month asked
    // nothing.
    ASSERT_EQ(install.asked.size(), 1);
    EXPECT_TRUE(install.asked[0].startsWith(QStringLiteral("V měsíci 1 byly výplaty již zpracovány.")));

    // Starts at -1 so that a handler that never ran differs from a grid without rows.
    int net_rows = -1;
    QVariant net;
    test::on_next_modal([&](QWidget* modal) {
        modal->findChild<QSpinBox*>(QStringLiteral("scModul"))->setValue(14);
        modal->findChild<QPushButton*>(QStringLiteral("btFiltrovat"))->click();
        auto* grid = modal->findChild<RowsGrid*>(QStringLiteral("grListin"));
        net_rows = grid->rowCount();
        net = grid->cell(0, 7);
        modal->findChild<QPushButton*>(QStringLiteral("btZpet"))->click();
    });
    window.runAction(QStringLiteral("acProhlizetZakladniSoubory"));
    EXPECT_EQ(net_rows, 1);
    // 20 000 less 1 420 social, 900 health and 3 000 - 2 570 of tax.
    EXPECT_EQ(net.toDouble(), 20000 - 1420 - 900 - 430);
}

TEST(NetPayWindows, BrowserPrintsAMonthWithoutPayListsAsAnEmptyForm) {
    test::PayrollInstall install;
    QFile::copy(test::shipped_data(QStringLiteral("sablony/mz_prohlizeni_listin.mrt")),
                install.temp.file(QStringLiteral("sablony/mz_prohlizeni_listin.mrt")));
    PayrollMainWindow window(install.programPath());
    window.session().selected_month = 2;
    QString printed;
    std::shared_ptr<test::AnsweredBox> message;
    test::on_next_modal([&](QWidget* browser) {
        browser->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        // Armed before the print button is pressed, because a message box would block the click.
        // The shared pointer keeps the answer readable after the handler ends.
        message = test::answer_next_box();
        // A preview left without its form waits for ever: closed after a while, so the test ends.
        QTimer::singleShot(120000, test::test_scope(), [] {
            // The cast picks out preview windows, so the browser underneath stays open for its own
            // back button.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (dynamic_cast<PrintPreviewWindow*>(top)) top->close();
        });
        printed = test::preview_text_of([&] { browser->findChild<QPushButton*>(QStringLiteral("btTisk"))->click(); });
        browser->findChild<QPushButton*>(QStringLiteral("btZpet"))->click();
    });
    window.runAction(QStringLiteral("acProhlizetZakladniSoubory"));
    // A word of the form in the preview shows that the template was printed although month 2 has
    // no rows.
    EXPECT_TRUE(printed.contains(QStringLiteral("Hodnota"))) << printed.toStdString();
    ASSERT_TRUE(message);
    EXPECT_FALSE(message->seen) << message->text.toStdString();
}
