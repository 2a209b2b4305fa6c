#pragma once
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace morvel {
namespace ledger {
class LedgerMainWindow;
}
namespace launcher {
class MainWindow;
}
namespace livestock {
class LivestockMainWindow;
}
namespace stock {
class StockMainWindow;
}
namespace assets {
class AssetMainWindow;
}
namespace payroll {
class PayrollMainWindow;
}

namespace gallery {

// An install root laid out as `make run` lays it out (templates, help pages, Morvel.ini and the
// demonstration firm), and the programs' main windows opened on it, each made on first need.
class DemoInstall {
public:
    // `data_folder` is the repository's data/ with sablony/ and napoveda/. Throws std::runtime_error
    // with the Czech reason when the root cannot be laid out.
    DemoInstall(const QString& install_root, const QString& data_folder);
    ~DemoInstall();

    QString root() const { return root_; }
    // What the ledger told the user (it answers every question No).
    const QStringList& told() const { return told_; }
    ledger::LedgerMainWindow& ledger();
    payroll::PayrollMainWindow& payroll();
    QWidget& service();
    QWidget& invoicing();
    launcher::MainWindow& launcher();
    stock::StockMainWindow& stock();
    livestock::LivestockMainWindow& livestock();
    assets::AssetMainWindow& assets();

private:
    QString root_;
    QStringList told_;
    std::unique_ptr<ledger::LedgerMainWindow> ledger_;
    std::unique_ptr<payroll::PayrollMainWindow> payroll_;
    std::unique_ptr<QWidget> service_;
    std::unique_ptr<QWidget> invoicing_;
    std::unique_ptr<launcher::MainWindow> launcher_;
    std::unique_ptr<stock::StockMainWindow> stock_;
    std::unique_ptr<livestock::LivestockMainWindow> livestock_;
    std::unique_ptr<assets::AssetMainWindow> assets_;
};

} // namespace gallery
} // namespace morvel
