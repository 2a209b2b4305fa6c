#include "invoicing/core/firm/invoicing_opening.h"

#include "invoicing/core/control/invoice_numbers.h"
#include "invoicing/core/control/posting_template.h"
#include "invoicing/core/firm/ledger_files_check.h"
#include "invoicing/core/firm/main_computer.h"
#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/tables/invoicing_tables.h"
#include "ledger/core/firm/firm_choice.h"
#include "ledger/core/firm/firm_folders.h"
#include "platform/drive_map.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "shared/core/accounting_values.h"
#include "shared/core/firm_folders.h"
#include "shared/core/module_state.h"
#include "shared/core/table_upgrade/aktualizuj.h"
#include "shared/core/vat_rates.h"

#include <QDir>

namespace morvel::invoicing {

namespace {

QString make_folder(const QString& path) {
    const QString real = resolve_path(path);
    require_private_folder(real);
    return real;
}

ledger::VatRates to_session_rates(const VatRateSet& rates) { return {rates.basic, rates.reduced1, rates.reduced2}; }

void open_firm(InvoicingSession& session, const ledger::OpeningDialogue& dialogue, InvoicingOpening& opening) {
    const ModuleState& state = module_state();
    ledger::LedgerSession& ledger = session.ledger;
    ledger.year = firm_year(ledger.firm);
    ledger::cti_konfiguracni_soubor(ledger, state.data_root);  // holds the firm
    const QString ledger_folder = resolve_path(ledger.ledgerFolder);

    const QString missing = missing_ledger_files_text(ledger_folder, needed_ledger_files());
    if (!missing.isEmpty()) {
        if (dialogue.tell) dialogue.tell(missing);
        opening.endProgram = true;
        ledger.db.reset();
        return;
    }
    ledger.control = ledger::LedgerControlRecord::load(ledger::ledger_control_path(ledger_folder));

    const QString invoicing_folder = make_folder(ledger.invoicingFolder);
    const DriveMap drives = DriveMap::load(state.morvel_ini_path());
    const QString local_drive = local_drive_letter(drives, state.install_root);
    session.issued = load_or_create_issued_invoice_record(invoicing_folder, local_drive);
    session.stock = load_or_create_stock_invoicing_record(invoicing_folder, local_drive);
    session.mainComputerFolder =
        main_computer_folder(ledger.ledgerFolder, state.data_root, session.issued.drive, local_drive, drives);

    create_accounting_values_table(ledger_folder);
    session.db = std::make_unique<store::Database>(invoicing_folder);
    create_missing_invoicing_tables(*session.db);

    // The upgrade may rebuild table files: the connections let go of them meanwhile.
    session.db.reset();
    ledger.db.reset();
    ledger::report_upgrade(table_upgrade::upgrade_firm_tables(ledger.firmFolder, dialogue.status), dialogue);
    ledger.db = std::make_unique<store::Database>(ledger_folder);
    session.db = std::make_unique<store::Database>(invoicing_folder);

    VatRateSet rates = read_vat_rates({21, 15, 10}, ledger_folder);
    if (dialogue.ask) {
        if (const auto corrected = check_vat_rates(ledger.year, dialogue.ask, ledger_folder)) rates = *corrected;
    }
    ledger.vat = to_session_rates(rates);
    // The template follows the firm's rates as they stand once the opening has read them.
    adjust_posting_template(session.issued.posting_template, ledger.control, rates);
    session.backgroundPicture = read_accounting_value(
        QStringLiteral("pozadi"), state.templates_folder + QStringLiteral("/pozadi9.jpg"), ledger_folder);
}

} // namespace

QString restore_invoicing_firm(ModuleState& state) {
    const QString firm = ledger::restore_current_firm(state);
    if (firm.isEmpty() || is_firm_folder(state.data_root, firm)) return firm;
    state.current_firm.clear();
    return {};
}

InvoicingOpening open_invoicing_firm(InvoicingSession& session, const ledger::OpeningDialogue& dialogue) {
    InvoicingOpening opening;
    try {
        open_firm(session, dialogue, opening);
    } catch (...) {
        session.close();
        throw;
    }
    return opening;
}

} // namespace morvel::invoicing
