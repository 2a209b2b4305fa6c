// What a co-worker plants in 2027 at the name of a record a year end reads there: a FIFO nobody
// writes to, or a file of 3 GiB (sparse: it takes no disk). Every year end returns at once with a
// message naming the file, and carries nothing.
#include "assets/core/asset_session.h"
#include "assets/core/firm/asset_firm_opening.h"
#include "assets/core/year_end/asset_year_end.h"
#include "demo/demo_firm.h"
#include "demo_ledger_year_end.h"
#include "invoicing/core/received/carry_over.h"
#include "livestock/core/firm/livestock_firm_opening.h"
#include "livestock/core/livestock_session.h"
#include "livestock/core/year_end/livestock_year_end.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/year_end/payroll_year_end.h"
#include "platform/file_error.h"
#include "platform/store/database.h"
#include "shared/core/keyring_secrets.h"
#include "shared/core/module_state.h"
#include "stock/core/firm/stock_firm_opening.h"
#include "stock/core/stock_session.h"
#include "stock/core/year_end/stock_year_end.h"
#include "support/child_processes.h"
#include "support/temp_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace morvel;

namespace {

struct PlantedYearEnd {
    const char* folder;  // the module's folder of 2027
    QStringList records;
    std::function<void()> run;
};

// Runs the year end in a process of its own, which an alarm ends should it wait on the FIFO; true
// when it refused with a message naming `path`.
bool refuses_naming(const std::function<void()>& run, const QString& path) {
    return test::run_in_processes(1, [&](int) {
        ::alarm(120);
        try {
            run();
        } catch (const FileError& e) {
            if (e.message().contains(QDir::toNativeSeparators(path))) return;
            throw;
        }
        throw std::runtime_error("the year end went through");
    });
}

} // namespace

TEST(DemoYearEndPlantedRecords, EveryYearEndRefusesAFifoOrAHugeFileAtARecordsNameAndNamesIt) {
    const ModuleState before = module_state();
    test::TempFolder temp;
    const QString root = temp.file("root"), data = root + "/data";
    temp.write("root/Morvel.ini", "[data]\nroot=" + data.toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(root), QString());
    stock::StockSession stock_2026;
    stock_2026.firm = "DEMO26";
    ASSERT_TRUE(stock::open_stock_firm(stock_2026, data, root).refusal.isEmpty());
    livestock::LivestockSession livestock_2026;
    livestock_2026.firm = "DEMO26";
    ASSERT_TRUE(livestock::open_livestock_firm(livestock_2026, data, root).refusal.isEmpty());
    assets::AssetSession assets_2026;
    assets_2026.firm = "DEMO26";
    assets_2026.year = 2026;
    ASSERT_TRUE(assets::open_asset_firm(assets_2026, data, root).refusal.isEmpty());
    // The payroll's year end carries a payroll that computed a month.
    const QString payroll_2026 = data + "/DEMO26/Mzdy";
    {
        store::Database payroll(payroll_2026);
        payroll::NetPayRequest january;
        january.year = 2026;
        january.month = 1;
        january.settings = payroll::PayrollSettingsRecord::load(payroll::payroll_settings_path(payroll_2026));
        january.statutory = payroll::read_statutory_parameters(payroll_2026, 2026, january.settings.employer_social_rate);
        ASSERT_EQ(payroll::compute_net_pay(payroll, january).outcome, payroll::NetPayResult::Outcome::Done);
    }
    ASSERT_EQ(test::carry_demo_ledger_into_2027(data), QString());
    module_state().install_root = root;
    module_state().data_root = data;
    SecretStore secrets{QStringLiteral("morvel-test-") + QString::number(QDateTime::currentMSecsSinceEpoch()), 2000};
    const auto ignore = [](const QString&) {};

    const PlantedYearEnd year_ends[] = {
        {"Vuradur",
         {"rid_fa_z.idx", "rid_fa_s.idx", "rid_urok.idx", "rid_kni.idx"},
         [&] { invoicing::carry_over_invoicing({data, "DEMO26", data + "/DEMO26/Vuradur"}, secrets, ignore); }},
        {"Inv_maj",
         {"rid_daz.idx"},
         [&] {
             assets::carry_assets_into_next_year(
                 {data, "DEMO26", data + "/DEMO26/Inv_maj", 2026, assets::YearEndAccounting::NewRate, root}, ignore);
         }},
        {"Zudodo",
         {"rid_zas.idx"},
         [&] { stock::transfer_stock_year(stock_2026.database(), {stock_2026.stockFolder, data + "/DEMO27", false, root}); }},
        {"Mzdy",
         {"rid_mzdy.idx", "Nastaveni.ini", "ISP_1.txt"},
         [&] {
             payroll::PayrollYearEndRequest r;
             r.payroll_folder = payroll_2026;
             r.next_firm_folder = data + "/DEMO27";
             r.firm = "DEMO26";
             r.next_firm = "DEMO27";
             r.year = 2026;
             r.settings = payroll::PayrollSettingsRecord::load(payroll::payroll_settings_path(payroll_2026));
             r.install_root = root;
             r.templates_folder = root + "/sablony";
             ledger::YearEndProgress progress;
             payroll::transfer_payroll_year(r, progress, secrets);
         }},
        {"Zodoziv",
         {"rid_zvir.idx"},
         [&] {
             livestock::carry_livestock_into_next_year({data, "DEMO26", livestock_2026.livestockFolder, 2026, {}, root},
                                                       livestock_2026.lists, ignore);
         }},
    };
    const struct {
        const char* what;
        std::function<bool(const QString&)> plant;
    } plants[] = {
        {"FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0660) == 0; }},
        {"3 GiB",
         [](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.resize(qint64(3) << 30);
         }},
    };
    for (const PlantedYearEnd& year_end : year_ends) {
        const QDir next(data + "/DEMO27/" + year_end.folder);
        for (const QString& record : year_end.records) {
            for (const auto& plant : plants) {
                SCOPED_TRACE(QStringLiteral("%1 at %2/%3").arg(plant.what, year_end.folder, record).toStdString());
                const QString path = next.filePath(record);
                ASSERT_TRUE(plant.plant(path));
                EXPECT_TRUE(refuses_naming(year_end.run, path));
                EXPECT_EQ(next.entryList(QDir::Files | QDir::System), QStringList{record});
                ASSERT_TRUE(QFile::remove(path));
            }
        }
    }
    module_state() = before;
}
