#include "demo/demo_firm.h"
#include "demo/assets/demo_assets.h"

#include "demo/invoicing/demo_invoice_books.h"
#include "demo/invoicing/demo_invoicing.h"
#include "demo/ledger/demo_addresses.h"
#include "demo/ledger/demo_code_lists.h"
#include "demo/ledger/demo_ledger_files.h"
#include "demo/ledger/demo_opening_balances.h"
#include "demo/ledger/demo_purchases.h"
#include "demo/livestock/demo_herd.h"
#include "demo/payroll/demo_payroll.h"
#include "demo/stock/demo_store.h"
#include "ledger/core/statements/business_statement_model.h"
#include "ledger/core/statements/contributory_templates.h"
#include "payroll/core/firm/payroll_founding.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/store/store_error.h"
#include "service/core/firm/firm_founding.h"
#include "service/core/firm/firm_switch.h"
#include "service/core/statements/cash_flow_definition.h"
#include "service/core/statements/statement_definitions.h"
#include "service/core/tables/definition_tables.h"
#include "shared/core/accounting_values.h"
#include "shared/core/action_error.h"
#include "shared/core/firm_folders.h"
#include "shared/core/ini_access.h"
#include "shared/core/vat_rates.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::demo {

namespace {

int demo_year() {
    return firm_year(demo_firm_folder());
}

// The definition tables a folder lacks; an existing table is never replaced.
void create_missing_definitions(const QString& folder) {
    for (const QString& file : {service::business_statement_file_name(), service::contributory_statement_file_name()})
        if (!service::definition_table_exists(folder, file)) service::create_statement_table(folder, file);
    if (!service::definition_table_exists(folder, service::cash_flow_layout().fileName))
        service::create_cash_flow_table(folder);
}

void create_missing_templates(const QString& templates) {
    for (service::ChartKind kind : {service::ChartKind::Business, service::ChartKind::Contributory})
        if (!service::model_chart_exists(templates, kind)) service::Zaloz_vzorovou_osnovu(templates, kind);
    create_missing_definitions(templates);
    // The firm's year copies its own model at the ledger's start; the definition window reloads 2016's.
    ledger::write_statement_model(templates, ledger::statement_model_name);
    ledger::write_statement_model(templates, QStringLiteral("VykazyH_%1").arg(demo_year()));
}

QString make_folder(const QString& path) {
    const QString real = resolve_path(path);
    if (!QDir().mkpath(real)) throw FileError(QStringLiteral("Složku %1 nelze vytvořit.").arg(real));
    return real;
}

// The data root holds the firms' wages and birth numbers: its owner's alone when it is made.
QString make_data_root(const QString& path) {
    const QString real = resolve_path(path);
    require_private_folder(real);
    return real;
}

service::FirmAddress firm_setup() {
    const DemoAddress& a = demo_firm_address();
    return {QString::fromUtf8(a.name), QString::fromUtf8(a.street),
            QString::fromUtf8(a.postcode) + QLatin1Char(' ') + QString::fromUtf8(a.town), QString::fromLatin1(a.ico),
            QString::fromLatin1(a.dic)};
}

service::CostCentreSlots chart_centres() {
    std::array<QString, service::cost_centre_slot_count> edits;
    const QList<int> centres = demo_cost_centres();
    for (int i = 0; i < centres.size() && i < service::cost_centre_slot_count; ++i) edits[i] = QString::number(centres[i]);
    return service::Dopln_strediska(edits);
}

// The ledger's chart, statement definitions and the year's statutory VAT rates, so that the
// first start of a module asks nothing.
void found_demo_ledger(const QString& ledger, const QString& templates) {
    const VatRateSet rates = statutory_vat_rates(demo_year());
    service::found_chart_from_model(ledger, templates, service::ChartKind::Business, chart_centres(), rates);
    create_missing_definitions(ledger);
    create_accounting_values_table(ledger);
    write_accounting_value(QStringLiteral("dphs1"), QString::number(rates.basic), ledger);
    write_accounting_value(QStringLiteral("dphs2"), QString::number(rates.reduced1), ledger);
    write_accounting_value(QStringLiteral("dphs3"), QString::number(rates.reduced2), ledger);
}

// Payroll, the received-invoice book and the herd: also what a firm laid out before they existed lacks.
void complete_demo_modules(const QString& firm, const QString& install_root) {
    payroll::found_payroll_folder(firm + QStringLiteral("/Mzdy"), demo_year(), install_root);
    fill_demo_herd(firm, demo_year(), install_root);
    fill_demo_payroll(firm, demo_year());
    fill_demo_assets(firm, demo_year());
    add_demo_register_opening_balances(firm, demo_year());
    add_demo_purchase_invoices(firm, demo_year());
    if (const QString invoicing = find_entry(firm, QStringLiteral("Vuradur")); !invoicing.isEmpty())
        add_demo_invoice_books(invoicing, demo_year());
}

// The whole firm is built under a hidden name and renamed into place only when complete, so a
// founding that is killed or fails leaves no listed firm without some of its modules.
void found_demo_firm(const QString& data_root, const QString& templates, const QString& install_root) {
    service::FirmAside aside(data_root, demo_firm_folder(), firm_setup());
    if (!aside.faults().isEmpty()) throw ActionError(aside.faults().join(QLatin1Char('\n')));
    const QString firm = aside.folder();
    const QString ledger = resolve_path(firm + QStringLiteral("/Ucet"));
    found_demo_ledger(ledger, templates);
    complete_demo_ledger(ledger, demo_year(), templates);
    fill_demo_store(firm, demo_year(), install_root);
    fill_demo_invoicing(firm, install_root + QStringLiteral("/Morvel.ini"), install_root);
    complete_demo_modules(firm, install_root);
    const QStringList placing = aside.place();
    if (!placing.isEmpty()) throw ActionError(placing.join(QLatin1Char('\n')));
}

} // namespace

QString demo_firm_folder() {
    return QStringLiteral("DEMO26");
}

QString zaloz_demo(const QString& install_root) {
    try {
        if (!QDir(install_root).exists())
            return QStringLiteral("Instalační složka %1 neexistuje.").arg(install_root);
        const QString root = QDir(install_root).absolutePath();
        const QString morvel_ini = QDir(root).filePath(QStringLiteral("Morvel.ini"));
        const QString templates = make_folder(QDir(root).filePath(QStringLiteral("sablony")));
        create_missing_templates(templates);
        ledger::write_contributory_templates(ledger::contributory_templates_folder(root));
        const QString data_root =
            make_data_root(read_ini_string(morvel_ini, QStringLiteral("data"), QStringLiteral("root"),
                                        QDir::homePath() + QStringLiteral("/MorvelData")));
        const bool found = service::list_firm_folders(data_root).isEmpty();
        if (found) found_demo_firm(data_root, templates, root);
        const QString firm = find_entry(data_root, demo_firm_folder());
        if (firm.isEmpty()) return QString();
        if (!found) {
            if (const QString ledger = find_entry(firm, QStringLiteral("Ucet")); !ledger.isEmpty())
                complete_demo_ledger(ledger, demo_year(), templates);
            complete_demo_modules(firm, root);
        }
        // Also when an earlier run was stopped between the founding and this.
        if (read_ini_string(morvel_ini, QStringLiteral("Firma"), QStringLiteral("uc"), {}).isEmpty())
            service::switch_firm(morvel_ini, demo_firm_folder());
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
