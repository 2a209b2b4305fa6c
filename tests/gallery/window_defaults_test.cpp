// Every window of the firm's modules opened and closed unchanged in a next year no one worked in:
// each writes nothing a year end would keep, and every module's year end into that year then
// gives what it gives into a year never opened.
#include "support/checkout_paths.h"
#include "support/folder_state.h"
#include "support/typed_statutory_values.h"
#include "support/temp_folder.h"

#include "../demo/demo_ledger_year_end.h"
#include "assets/core/firm/asset_firm_opening.h"
#include "assets/core/asset_session.h"
#include "assets/core/year_end/asset_year_end.h"
#include "gallery/demo_install.h"
#include "gallery/window_catalogue.h"
#include "invoicing/core/firm/opened_invoicing_files.h"
#include "invoicing/core/received/carry_over.h"
#include "ledger/main_window/ledger_main_window.h"
#include "livestock/core/firm/livestock_firm_opening.h"
#include "livestock/core/livestock_session.h"
#include "livestock/core/year_end/livestock_year_end.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/year_end/payroll_year_end.h"
#include "payroll/main_window/payroll_main_window.h"
#include "platform/store/database.h"
#include "platform/store/table_backup.h"
#include "service/core/firm/firm_switch.h"
#include "shared/core/keyring_secrets.h"
#include "shared/core/module_state.h"
#include "shared/core/year_end/next_year_carry.h"
#include "stock/core/firm/stock_firm_opening.h"
#include "stock/core/stock_session.h"
#include "stock/core/year_end/stock_year_end.h"
#include "stock/main_window/stock_main_window.h"
#include "livestock/main_window/livestock_main_window.h"
#include "assets/main_window/asset_main_window.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTimer>
#include <QElapsedTimer>

#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

using namespace morvel;

namespace {

// A file as the file system tells it: what changes with any write, read without its bytes.
struct Stamp {
    qint64 size = -1;
    qint64 modified_ns = 0;
    quint64 inode = 0;
    bool operator==(const Stamp&) const = default;
};

QMap<QString, Stamp> stamps(const QString& folder) {
    QMap<QString, Stamp> held;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) continue;
        held.insert(QDir(folder).relativeFilePath(path),
                    {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, quint64(st.st_ino)});
    }
    return held;
}

// The files of `folder` written, made or removed since `before`, which becomes the state now.
QStringList written_since(const QString& folder, QMap<QString, Stamp>& before) {
    const QMap<QString, Stamp> now = stamps(folder);
    QStringList written;
    for (auto it = now.begin(); it != now.end(); ++it)
        if (!store::is_store_work_file(it.key().section('/', -1)) && before.value(it.key()) != it.value()) written << it.key();
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!now.contains(it.key())) written << it.key() + QStringLiteral(" (removed)");
    before = now;
    return written;
}

// What a module's opening writes into its folder of a year, as its year end compares it.
OpeningContent opening_content(const QString& module_folder, const QString& install_root) {
    const QString module = QFileInfo(module_folder).fileName();
    if (module == QLatin1String("Vuradur")) return invoicing::opened_invoicing_content(module_folder);
    if (module == QLatin1String("Zudodo")) return stock::stock_opening_content(install_root);
    if (module == QLatin1String("Zodoziv")) return livestock::livestock_opening_content(install_root);
    if (module == QLatin1String("Inv_maj")) return assets::asset_opening_content(install_root);
    return {};
}

// The year's module folders as the openings left them, each file as test::folder_contents reads it.
using YearContents = QMap<QString, QMap<QString, QString>>;

YearContents year_contents(const QString& year_folder) {
    YearContents contents;
    for (const QString& module : QDir(year_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        contents.insert(module, test::folder_contents(year_folder + '/' + module));
    return contents;
}

// Whether the year end of the module takes `relative` (a file under the year's folder), as it now
// is, for a user's: it holds something, other than the module's opening left it (`opened`) and
// other than what the year end knows an opening or a window's defaults to write.
bool kept_by_a_year_end(const QString& year_folder, const QString& install_root, const YearContents& opened,
                        const QString& relative) {
    const QString module = relative.section('/', 0, 0);
    if (!relative.contains('/')) return true;
    const QString module_folder = year_folder + '/' + module;
    const QString name = relative.section('/', -1);
    const QString now = test::folder_contents(module_folder).value(name.toLower());
    if (now.isEmpty() || now == opened.value(module).value(name.toLower())) return false;
    const OpeningContent content = opening_content(module_folder, install_root);
    if (store::is_table_file(name)) {
        const QString table = QFileInfo(name).completeBaseName();
        for (const OpeningContent::SeededTable& seeded : content.tables)
            if (seeded.def.name.compare(table, Qt::CaseInsensitive) == 0) return int(now.count('\n')) + 1 != int(seeded.rows.size());
        return true;
    }
    QFile file(module_folder + '/' + name);
    const QByteArray held = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    for (const auto& [record, bytes] : content.records)
        if (record.compare(name, Qt::CaseInsensitive) == 0) return bytes != held;
    return true;
}

// DEMO26 with its ledger carried into DEMO27, laid out as `make run` does.
struct DemoYears {
    test::TempFolder tmp;
    QString root = tmp.path(), data = root + QStringLiteral("/data"), next = data + QStringLiteral("/DEMO27");
    std::unique_ptr<gallery::DemoInstall> install =
        std::make_unique<gallery::DemoInstall>(root, test::source_dir() + QStringLiteral("/data"));
    DemoYears() {
        // The payroll year end carries a payroll that computed at least one month.
        const QString payroll = data + QStringLiteral("/DEMO26/Mzdy");
        store::Database db(payroll);
        payroll::NetPayRequest january;
        january.year = 2026;
        january.month = 1;
        january.settings = payroll::PayrollSettingsRecord::load(payroll::payroll_settings_path(payroll));
        january.statutory = payroll::read_statutory_parameters(payroll, 2026, january.settings.employer_social_rate);
        EXPECT_EQ(payroll::compute_net_pay(db, january).outcome, payroll::NetPayResult::Outcome::Done);
        EXPECT_EQ(test::carry_demo_ledger_into_2027(data), QString());
    }
};

// One module's year end DEMO26 → DEMO27: its last line and the module's folder of 2027 after it.
struct Carried {
    QString last_line;
    QMap<QString, QString> contents;
};

// Every module's year end of DEMO26 into DEMO27, each as its program runs it (the payroll answered
// "Ano" for a payroll 2027 founded empty), the ledger's run again last.
QMap<QString, Carried> carry_every_module(const DemoYears& years) {
    const ModuleState kept = module_state();
    ModuleState& state = module_state();
    state.install_root = years.root;
    state.data_root = years.data;
    state.templates_folder = years.root + QStringLiteral("/sablony");
    SecretStore secrets(QStringLiteral("morvel-test-") + QString::number(QDateTime::currentMSecsSinceEpoch()), 2000);
    const QString old = years.data + QStringLiteral("/DEMO26");
    QMap<QString, Carried> carried;
    const auto take = [&](const QString& module, const QString& last_line) {
        // The time a row was written is the run's own.
        carried.insert(module, {last_line, test::folder_contents(years.next + '/' + module, {QStringLiteral("Datum_Zapisu")})});
    };

    {
        payroll::PayrollYearEndRequest r;
        r.payroll_folder = old + QStringLiteral("/Mzdy");
        r.next_firm_folder = years.next;
        r.firm = QStringLiteral("DEMO26");
        r.next_firm = QStringLiteral("DEMO27");
        r.year = 2026;
        r.settings = payroll::PayrollSettingsRecord::load(payroll::payroll_settings_path(r.payroll_folder));
        r.amounts = payroll::proposed_next_year_amounts(
            payroll::read_statutory_parameters(r.payroll_folder, 2026, r.settings.employer_social_rate), 2027);
        r.amounts.minimum_wage = 23800;
        r.replace_founded = true;
        r.install_root = years.root;
        r.templates_folder = state.templates_folder;
        ledger::YearEndProgress progress;
        const payroll::PayrollYearEndOutcome out = payroll::transfer_payroll_year(r, progress, secrets);
        take(QStringLiteral("Mzdy"), out.refusal.isEmpty() ? progress.lines().value(progress.lines().size() - 1) : out.refusal);
    }
    {
        QStringList steps;
        invoicing::carry_over_invoicing({years.data, QStringLiteral("DEMO26"), old + QStringLiteral("/Vuradur")}, secrets,
                                        [&](const QString& s) { steps << s; });
        take(QStringLiteral("Vuradur"), steps.value(steps.size() - 1));
    }
    {
        stock::StockSession session;
        session.firm = QStringLiteral("DEMO26");
        EXPECT_TRUE(stock::open_stock_firm(session, years.data, years.root).refusal.isEmpty());
        const stock::StockYearEndOutcome out =
            stock::transfer_stock_year(session.database(), {session.stockFolder, years.next, false, years.root});
        take(QStringLiteral("Zudodo"), out.refusal.isEmpty() ? out.messages.value(out.messages.size() - 1) : out.refusal);
    }
    {
        livestock::LivestockSession session;
        session.firm = QStringLiteral("DEMO26");
        EXPECT_TRUE(livestock::open_livestock_firm(session, years.data, years.root).refusal.isEmpty());
        QStringList steps;
        livestock::carry_livestock_into_next_year(
            {years.data, QStringLiteral("DEMO26"), session.livestockFolder, 2026, {}, years.root}, session.lists,
            [&](const QString& s) { steps << s; });
        take(QStringLiteral("Zodoziv"), steps.value(steps.size() - 1));
    }
    {
        // The year closed was worked in: the assets program opened it.
        assets::AssetSession session;
        session.firm = QStringLiteral("DEMO26");
        session.year = 2026;
        EXPECT_TRUE(assets::open_asset_firm(session, years.data, years.root).refusal.isEmpty());
        QStringList steps;
        assets::carry_assets_into_next_year({years.data, QStringLiteral("DEMO26"), old + QStringLiteral("/Inv_maj"), 2026,
                                             assets::YearEndAccounting::NewRate, years.root},
                                            [&](const QString& s) { steps << s; });
        take(QStringLiteral("Inv_maj"), steps.value(steps.size() - 1));
    }
    take(QStringLiteral("Ucet"), test::carry_demo_ledger_into_2027(years.data));
    module_state() = kept;
    return carried;
}

// The payroll program started in the next year as a user's first start does: with the pay
// list's layout as proposed.
payroll::PayrollMainWindow& open_payroll(gallery::DemoInstall& install) {
    QTimer save_layout;
    QObject::connect(&save_layout, &QTimer::timeout, [&] {
        if (QWidget* layout = QApplication::activeModalWidget()) {
            save_layout.stop();
            layout->findChild<QAbstractButton*>(QStringLiteral("btUlozit"))->click();
        }
    });
    save_layout.start(10);
    return install.payroll();
}

} // namespace

TEST(WindowDefaults, EveryWindowOnlyLookedAtInTheNextYearLeavesItsYearEndAsIntoAYearNeverOpened) {
    QMap<QString, Carried> never_opened;
    {
        DemoYears years;
        never_opened = carry_every_module(years);
    }

    DemoYears years;
    gallery::DemoInstall& install = *years.install;
    service::switch_firm(years.root + QStringLiteral("/Morvel.ini"), QStringLiteral("DEMO27"));
    // Each program's opening founds its module folder of the year as a user's first start does.
    install.ledger();
    install.invoicing();
    install.stock();
    install.livestock();
    install.assets();
    open_payroll(install);
    ASSERT_TRUE(install.payroll().session().open) << install.told().join('\n').toStdString();

    const YearContents opened_year = year_contents(years.next);
    QMap<QString, Stamp> state = stamps(years.next);
    QStringList wrote;
    for (const gallery::CataloguedWindow& entry : gallery::window_catalogue()) {
        // Not a look but a user's work: two type a daily rate for the interest invoices, one runs
        // the ledger's year end of 2027 for its protocol.
        static const QStringList worked{"TForm37-uroky-udaje-faktury", "TFUsrPrev-faktury-uroku",
                                        "TFUsrPrev-protokol-rocniho-prevodu"};
        if (!gallery::works_on_the_firm(entry) || worked.contains(entry.name)) continue;
        try {
            entry.open(install, [](QWidget*) {});
        } catch (const std::exception&) {
            // What the catalogue does first as a user's work (January's pay computed) a year
            // without its statutory values refuses: the window is not reached.
        }
        QApplication::processEvents();
        QStringList kept;
        for (const QString& file : written_since(years.next, state))
            if (file.endsWith(QLatin1String(" (removed)")) || kept_by_a_year_end(years.next, years.root, opened_year, file)) kept << file;
        if (!kept.isEmpty()) wrote << entry.program + '-' + entry.name + ": " + kept.join(", ");
    }
    EXPECT_TRUE(wrote.isEmpty()) << wrote.join('\n').toStdString();

    // The programs end as the user ends them; what a main window saves on closing belongs to it.
    for (QWidget* program : std::initializer_list<QWidget*>{&install.ledger(), &install.payroll(), &install.invoicing(),
                                                            &install.stock(), &install.livestock(), &install.assets()})
        program->close();
    years.install.reset();

    const QMap<QString, Carried> opened = carry_every_module(years);
    for (auto it = never_opened.begin(); it != never_opened.end(); ++it) {
        const std::string module = it.key().toStdString();
        EXPECT_EQ(opened[it.key()].last_line, it->last_line) << module;
        EXPECT_EQ(test::differing_files(opened[it.key()].contents, it->contents), "") << module;
    }
    for (const char* module : {"Mzdy", "Vuradur", "Zudodo", "Zodoziv", "Inv_maj"})
        EXPECT_EQ(never_opened[module].last_line, "PŘEVOD BYL ÚSPĚŠNĚ UKONČEN.") << module;
    EXPECT_EQ(never_opened["Ucet"].last_line, "");  // the ledger's rerun was not refused
}

// The payroll's windows of January need it computed, which 2027 refuses without its statutory
// values: typed first as a user types them, then every payroll window is only looked at.
TEST(WindowDefaults, EveryPayrollWindowOfAComputedJanuaryInTheNextYearWritesNothing) {
    DemoYears years;
    gallery::DemoInstall& install = *years.install;
    service::switch_firm(years.root + QStringLiteral("/Morvel.ini"), QStringLiteral("DEMO27"));
    payroll::PayrollMainWindow& program = open_payroll(install);
    ASSERT_TRUE(program.session().open) << install.told().join('\n').toStdString();
    QTimer::singleShot(0, [] {
        QWidget* settings = QApplication::activeModalWidget();
        ASSERT_NE(settings, nullptr);
        test::type_statutory_values(settings);
    });
    program.runAction(QStringLiteral("acNastaveniParametru"));
    {
        store::Database db(program.session().payroll_folder);
        payroll::NetPayRequest january;
        january.year = 2027;
        january.month = 1;
        january.settings = program.session().settings;
        january.statutory = program.session().statutory;
        ASSERT_EQ(payroll::compute_net_pay(db, january).outcome, payroll::NetPayResult::Outcome::Done);
    }

    const YearContents worked_year = year_contents(years.next);
    QMap<QString, Stamp> state = stamps(years.next);
    QStringList wrote;
    int reached = 0;
    for (const gallery::CataloguedWindow& entry : gallery::window_catalogue()) {
        if (entry.program != QLatin1String("Payrix") || !gallery::works_on_the_firm(entry)) continue;
        entry.open(install, [&](QWidget*) { ++reached; });
        QApplication::processEvents();
        QStringList kept;
        for (const QString& file : written_since(years.next, state))
            if (file.endsWith(QLatin1String(" (removed)")) || kept_by_a_year_end(years.next, years.root, worked_year, file)) kept << file;
        if (!kept.isEmpty()) wrote << entry.name + ": " + kept.join(", ");
    }
    EXPECT_GT(reached, 0);
    EXPECT_TRUE(wrote.isEmpty()) << wrote.join('\n').toStdString();
}
