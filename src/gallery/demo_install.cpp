#include "gallery/demo_install.h"

#include "invoicing/main_window/invoicing_main_window.h"
#include "launcher/main_window/main_window.h"
#include "ledger/main_window/ledger_main_window.h"
#include "ledger/main_window/ledger_messages.h"
#include "payroll/main_window/payroll_main_window.h"
#include "demo/demo_firm.h"
#include "service/main_window/main_window.h"
#include "shared/core/module_startup.h"
#include "livestock/main_window/livestock_main_window.h"
#include "stock/main_window/stock_main_window.h"
#include "assets/main_window/asset_main_window.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <stdexcept>

namespace morvel::gallery {

namespace {

// Files already in the root are kept, as `make run` keeps what the user changed.
void copy_missing(const QString& from, const QString& to) {
    const QDir source_dir(QDir(from).absolutePath());
    QDirIterator it(source_dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + source_dir.relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::exists(target)) QFile::copy(source, target);
    }
}

void write_if_missing(const QString& path, const QByteArray& text) {
    if (QFile::exists(path)) return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        throw std::runtime_error(QStringLiteral("Soubor %1 nelze zapsat.").arg(path).toStdString());
}

} // namespace

DemoInstall::DemoInstall(const QString& install_root, const QString& data_folder)
    : root_(QDir(install_root).absolutePath()) {
    for (const char* folder : {"Vorn", "Ucet", "Wagedir", "Firma", "data", "vystupy", "zalohy"})
        QDir().mkpath(root_ + QLatin1Char('/') + QLatin1String(folder));
    copy_missing(data_folder + QStringLiteral("/sablony"), root_ + QStringLiteral("/sablony"));
    copy_missing(data_folder + QStringLiteral("/napoveda"), root_ + QStringLiteral("/_napoveda"));
    write_if_missing(root_ + QStringLiteral("/Morvel.ini"),
                     ("[data]\nroot=" + root_ + "/data\n\n[system]\ndir_vystupy=" + root_ +
                      "/vystupy\n\n[Backup]\nroot=" + root_ + "/zalohy\n")
                         .toUtf8());
    const QString fault = demo::zaloz_demo(root_);
    if (!fault.isEmpty()) throw std::runtime_error(fault.toStdString());
}

DemoInstall::~DemoInstall() {
    if (ledger_) ledger::reset_ledger_messages();
    if (payroll_) payroll::reset_payroll_messages();
}

ledger::LedgerMainWindow& DemoInstall::ledger() {
    if (!ledger_) {
        // Nobody answers a message box here: what the ledger would say is noted instead.
        ledger::LedgerMessages& messages = ledger::ledger_messages();
        messages.inform = [this](const QString& text) { told_ << text; };
        messages.error = [this](const QString& text) { told_ << text; };
        messages.ask = [](const QString&) { return false; };
    }
    if (!ledger_) ledger_ = std::make_unique<ledger::LedgerMainWindow>(root_ + QStringLiteral("/Ucet/Ledgrix"));
    return *ledger_;
}

payroll::PayrollMainWindow& DemoInstall::payroll() {
    if (!payroll_) {
        payroll::PayrollMessages& messages = payroll::payroll_messages();
        messages.inform = [this](const QString& text) { told_ << text; };
        messages.error = [this](const QString& text) { told_ << text; };
        payroll_ = std::make_unique<payroll::PayrollMainWindow>(root_ + QStringLiteral("/Wagedir/Payrix"));
    }
    return *payroll_;
}

QWidget& DemoInstall::service() {
    if (!service_) {
        configure_module(QStringLiteral("uc"), root_ + QStringLiteral("/Firma/Raruzezu"));
        service_ = std::make_unique<service::MainWindow>();
    }
    return *service_;
}

stock::StockMainWindow& DemoInstall::stock() {
    if (!stock_) stock_ = std::make_unique<stock::StockMainWindow>(root_ + QStringLiteral("/Zudodo/Zudodo"));
    return *stock_;
}

livestock::LivestockMainWindow& DemoInstall::livestock() {
    if (!livestock_)
        livestock_ = std::make_unique<livestock::LivestockMainWindow>(root_ + QStringLiteral("/Zodoziv/Zodoziv"));
    return *livestock_;
}

assets::AssetMainWindow& DemoInstall::assets() {
    if (!assets_) assets_ = std::make_unique<assets::AssetMainWindow>(root_ + QStringLiteral("/Inv_maj/Daz"));
    return *assets_;
}

QWidget& DemoInstall::invoicing() {
    if (!invoicing_)
        invoicing_ = std::make_unique<invoicing::InvoicingMainWindow>(root_ + QStringLiteral("/Vuradur/Vuradur"));
    return *invoicing_;
}

launcher::MainWindow& DemoInstall::launcher() {
    if (!launcher_)
        launcher_ = std::make_unique<launcher::MainWindow>(
            launcher::LauncherContext{{root_, root_ + QStringLiteral("/domov")}, {}, {}});
    return *launcher_;
}

} // namespace morvel::gallery
