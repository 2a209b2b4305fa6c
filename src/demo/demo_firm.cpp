#include "demo/demo_firm.h"

#include "payroll/core/firm/payroll_founding.h"
#include "demo/payroll/demo_payroll.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "platform/store/store_error.h"
#include "demo/invoicing/demo_invoicing.h"
#include "demo/invoicing/demo_invoice_books.h"
#include "demo/ledger/demo_ledger_files.h"
#include "demo/payroll/demo_payroll.h"
#include "demo/stock/demo_store.h"
#include "service/firm/firm_founding.h"
#include "service/firm/firm_switch.h"
#include "service/logic/cash_flow_definition.h"
#include "service/logic/statement_definitions.h"
#include "service/tables/definition_tables.h"
#include "shared/core/accounting_values.h"
#include "shared/core/action_error.h"
#include "shared/core/ini_access.h"
#include "shared/core/vat_rates.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::demo {

namespace {

// The definition tables a folder lacks; an existing table is never replaced.
void create_missing_definitions(const QString& folder) {
    for (const QString& file : {service::business_statement_file_name(), service::contributory_statement_file_name()})
        if (!service::definition_table_exists(folder, file)) service::create_statement_table(folder, file);
    if (!service::definition_table_exists(folder, service::cash_flow_layout().fileName)) service::create_cash_flow_table(folder);
}

void create_missing_templates(const QString& templates) {
    for (service::ChartKind kind : {service::ChartKind::Business, service::ChartKind::Contributory})
        if (!service::model_chart_exists(templates, kind)) service::Zaloz_vzorovou_osnovu(templates, kind);
    create_missing_definitions(templates);
}

QString make_folder(const QString& path) {
    const QString real = resolve_path(path);
    if (!QDir().mkpath(real)) throw FileError(QStringLiteral("Složku %1 nelze vytvořit.").arg(real));
    return real;
}

void found_demo_firm(const QString& data_root, const QString& templates, const QString& morvel_ini) {
    const service::FirmAddress address{QStringLiteral("Demonstrační firma s.r.o."), QStringLiteral("Náměstí 1"),
                              QStringLiteral("110 00 Praha 1"), QStringLiteral("12345679"),
                              QStringLiteral("CZ12345679")};
    const QStringList faults = service::found_firm(data_root, demo_firm_folder(), address);
    if (!faults.isEmpty()) throw ActionError(faults.join(QLatin1Char('\n')));
    const QString ledger =
        resolve_path(QDir(data_root).filePath(demo_firm_folder() + QStringLiteral("/Ucet")));
    service::found_chart_from_model(ledger, templates, service::ChartKind::Business, service::Dopln_strediska({}));
    create_missing_definitions(ledger);
    // The year's statutory VAT rates, so that the first start of a module asks nothing.
    const VatRateSet rates = statutory_vat_rates(2000 + demo_firm_folder().right(2).toInt());
    create_accounting_values_table(ledger);
    write_accounting_value(QStringLiteral("dphs1"), QString::number(rates.basic), ledger);
    write_accounting_value(QStringLiteral("dphs2"), QString::number(rates.reduced1), ledger);
    write_accounting_value(QStringLiteral("dphs3"), QString::number(rates.reduced2), ledger);
    complete_demo_ledger(ledger, 2000 + demo_firm_folder().right(2).toInt(), templates);
    fill_demo_store(QDir(data_root).filePath(demo_firm_folder()), 2000 + demo_firm_folder().right(2).toInt(),
                    QFileInfo(morvel_ini).absolutePath());
    fill_demo_invoicing(QDir(data_root).filePath(demo_firm_folder()), morvel_ini, QFileInfo(morvel_ini).absolutePath());
    service::switch_firm(morvel_ini, demo_firm_folder());
}

} // namespace

QString demo_firm_folder() {
    return QStringLiteral("DEMO26");
}

QString zaloz_demo(const QString& install_root) {
    try {
        if (!QDir(install_root).exists())
            return QStringLiteral("Instalační složka %1 neexistuje.").arg(install_root);
        const QString morvel_ini = QDir(install_root).filePath(QStringLiteral("Morvel.ini"));
        const QString templates = make_folder(QDir(install_root).filePath(QStringLiteral("sablony")));
        create_missing_templates(templates);
        const QString data_root =
            make_folder(read_ini_string(morvel_ini, QStringLiteral("data"), QStringLiteral("root"),
                                        QDir::homePath() + QStringLiteral("/MorvelData")));
        if (service::list_firm_folders(data_root).isEmpty()) found_demo_firm(data_root, templates, morvel_ini);
        const QString demo_ledger = find_entry(QDir(data_root).filePath(demo_firm_folder()), QStringLiteral("Ucet"));
        if (!demo_ledger.isEmpty())
            complete_demo_ledger(demo_ledger, 2000 + demo_firm_folder().right(2).toInt(), templates);
        // Also on a root laid out before payroll existed: what the folder has is kept.
        if (const QString firm = QDir(data_root).filePath(demo_firm_folder()); QDir(firm).exists()) {
            payroll::found_payroll_folder(firm + QStringLiteral("/Mzdy"), 2000 + demo_firm_folder().right(2).toInt(),
                                          install_root);
            fill_demo_payroll(firm, 2000 + demo_firm_folder().right(2).toInt());
        }
        if (const QString invoicing = find_entry(QDir(data_root).filePath(demo_firm_folder()), QStringLiteral("Vuradur"));
            !invoicing.isEmpty())
            add_demo_invoice_books(invoicing, 2000 + demo_firm_folder().right(2).toInt());
        return QString();
    } catch (const FileError& e) {
        return e.message();
    } catch (const ActionError& e) {
        return e.message();
    } catch (const store::StoreError& e) {
        return e.message();
    }
}

} // namespace morvel::demo
