// The demonstration firm with January and February posted into the ledger: the payroll's works on
// a month are guarded by the closings of the posting, and January is worked on again only with
// the permission of the wage settings.
#include "support/temp_folder.h"

#include "gallery/demo_install.h"
#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/posting/wage_posting.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/gross/gross_wage_entry_window.h"
#include "payroll/windows/netpay/net_pay_window.h"
#include "platform/ini_file.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
#include "shared/ui_helpers.h"
#include "support/checkout_paths.h"

#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <string>

using namespace morvel;
using namespace morvel::payroll;

namespace {

QStringList pay_list(store::Database& payroll, int month) {
    QStringList rows;
    store::Query q = payroll.query(QStringLiteral("SELECT Cislo_pracovnika, Modul, Sloupec, Hodnota, Poznamka FROM %1 "
                                                  "ORDER BY rowid")
                                       .arg(pay_list_name(month)));
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                     q.value(3).toString(), q.value(4).toString());
    return rows;
}

// A list as one text, so that a failure reads.
std::string lines(const QStringList& list) { return list.join(QLatin1Char('\n')).toStdString(); }

} // namespace

TEST(DemoClosedMonths, AClosedMonthIsComputedAgainOnlyWithPermission) {
    test::TempFolder tmp;
    gallery::DemoInstall install{tmp.path(), test::source_dir() + QStringLiteral("/data")};
    const QString folder = install.root() + QStringLiteral("/data/DEMO26/Mzdy");
    const QString ledger_folder = install.root() + QStringLiteral("/data/DEMO26/Ucet");
    {
        store::Database payroll(folder);
        ensure_gross_wage_table(payroll, 2);
        for (GrossWageRow row : read_gross_wage_rows(payroll, 1)) {
            row.id = 0;
            row.month = 2;
            append_gross_wage_row(payroll, row);
        }
        for (int month : {1, 2}) {
            NetPayRequest request;
            request.year = 2026;
            request.month = month;
            request.settings = PayrollSettingsRecord::load(payroll_settings_path(folder));
            request.statutory = read_statutory_parameters(folder, 2026, request.settings.employer_social_rate);
            ASSERT_EQ(compute_net_pay(payroll, request).outcome, NetPayResult::Outcome::Done);
            const WagePostingSetup setup = read_wage_posting_setup(folder, 2026, month);
            ASSERT_TRUE(post_wage_batch(payroll, ledger_folder, setup, build_wage_batch(payroll, setup), 100 + month)
                            .result.posted());
        }
    }
    PayrollMainWindow& main = install.payroll();
    ASSERT_EQ(main.session().first_open_month, 3);
    store::Database payroll(folder);
    const QStringList january = pay_list(payroll, 1);
    ASSERT_FALSE(january.isEmpty());

    QStringList asked;
    install_user_dialogs({[&](const QString& question, const QString&) {
                              asked << question;
                              return true;
                          },
                          {}, {}, {}, {}});
    // Which window each action opened; the net-pay window computes the month as "Zpracuj výplaty" does.
    QStringList opened;
    const auto run = [&](const QString& action, int month) {
        main.findChild<QSpinBox*>(QStringLiteral("scMesicMezd"))->setValue(month);
        test::on_next_modal([&](QWidget* modal) {
            opened << modal->objectName();
            if (auto* net = qobject_cast<NetPayWindow*>(modal)) net->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
            modal->close();
        });
        main.runAction(action);
        QCoreApplication::processEvents();
    };
    const QStringList told_before = install.told();

    run(QStringLiteral("acHrubeMzdyNahrady"), 1);
    run(QStringLiteral("acVypocetVyplat"), 1);
    EXPECT_EQ(lines(install.told().mid(told_before.size())),
              "Měsíc leden 2026 je již uzavřen - nelze do něho vstoupit bez povolení!\n"
              "Měsíc leden 2026 je již uzavřen - výplaty nelze zpracovat bez povolení!");
    EXPECT_EQ(lines(opened), "");
    EXPECT_EQ(lines(pay_list(payroll, 1)), lines(january)) << "January's pay list stays as posted";

    // February, the last month closed, warns and runs.
    int told = install.told().size();
    run(QStringLiteral("acHrubeMzdyNahrady"), 2);
    run(QStringLiteral("acVypocetVyplat"), 2);
    EXPECT_EQ(lines(install.told().mid(told)), "Vstupujete do uzavřeného měsíce!\nBudete zpracovávat uzavřený měsíc!");
    EXPECT_EQ(lines(opened), "TForm17\nTForm21");
    EXPECT_TRUE(asked.contains("V měsíci 2 byly výplaty již zpracovány.\r\nZrušit původní výplaty a provést nový výpočet?"));

    // A value typed wrong by hand stops the net pay before the pay list is touched.
    const QString ini = folder + QStringLiteral("/Nastaveni.ini");
    write_ini_value(ini, QStringLiteral("Legislativa2009"), QStringLiteral("max_vz_zdr"), QStringLiteral("-1"));
    const QStringList february = pay_list(payroll, 2);
    told = install.told().size();
    const int asked_before = asked.size();
    run(QStringLiteral("acVypocetVyplat"), 3);
    ASSERT_EQ(install.told().size(), told + 1) << install.told().join('\n').toStdString();
    EXPECT_TRUE(install.told()[told].contains("Max. VZ roční pro zdr. poj.")) << install.told()[told].toStdString();
    EXPECT_FALSE(asked.mid(asked_before).join('\n').contains("Zrušit")) << "refused before the pay list is asked about";
    write_ini_value(ini, QStringLiteral("Legislativa2009"), QStringLiteral("max_vz_zdr"), QStringLiteral("0"));

    // With the permission of the wage settings January is computed again.
    write_ini_value(ini, QStringLiteral("System"), QStringLiteral("VstupDoUzavrenychMesicu"), QStringLiteral("1"));
    payroll.exec(QStringLiteral("DELETE FROM Listin01 WHERE rowid = (SELECT MAX(rowid) FROM Listin01)"));  // shows the run
    told = install.told().size();
    run(QStringLiteral("acVypocetVyplat"), 1);
    EXPECT_EQ(lines(install.told().mid(told)),
              "Vstupujete do uzavřeného měsíce a jste zodpovědní za korektnost prováděných akcí!");
    EXPECT_EQ(lines(opened), "TForm17\nTForm21\nTForm21");
    EXPECT_EQ(lines(pay_list(payroll, 1)), lines(january)) << "computed again by the same values, and 0 is no maximum";
    EXPECT_EQ(lines(pay_list(payroll, 2)), lines(february));
    install_user_dialogs({});
}
