#include "assets/core/firm/asset_firm_opening.h"

#include "assets/core/asset_session.h"
#include "assets/core/tables/asset_tables.h"
#include "ledger/core/firm/firm_folders.h"
#include "ledger/core/firm/firm_opening.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/firm/ledger_files_check.h"
#include "ledger/core/firm/validation_lists.h"
#include "platform/path_resolver.h"
#include "shared/core/accounting_values.h"
#include "shared/core/module_state.h"
#include "shared/core/table_upgrade/aktualizuj.h"
#include "shared/core/work_files.h"
#include "shared/core/window_caption.h"

#include <QFile>

namespace morvel::assets {

namespace {

void set_asset_folders(AssetSession& session, const QString& data_root) {
    session.firmFolder = data_root + QLatin1Char('/') + session.firm;
    session.ledgerFolder = session.firmFolder + QStringLiteral("/Ucet");
    const QString found = find_entry(session.firmFolder, QStringLiteral("Inv_maj"));
    session.assetsFolder = found.isEmpty() ? session.firmFolder + QStringLiteral("/Inv_maj") : found;
}

AssetOpening open_firm(AssetSession& session, const QString& data_root, const QString& install_root,
                       const std::function<void(const QString&)>& status) {
    AssetOpening opening;
    set_asset_folders(session, data_root);
    hold_open_firm(session.firmFolder);
    ledger::move_old_setup(session.firmFolder, session.ledgerFolder);
    {
        store::Database ledger(resolve_path(session.ledgerFolder));
        session.firmLabel = firm_label(ledger::read_firm_setup(ledger).adr1, session.year, session.firm);
        module_state().firm_name_line = session.firmLabel;
    }
    session.control = AssetControlRecord::load_or_create(session.controlPath(), install_root);

    opening.refusal = ledger::missing_ledger_files_message(session.ledgerFolder, asset_ledger_files());
    if (!opening.refusal.isEmpty()) return opening;
    const QString ledger_folder = resolve_path(session.ledgerFolder);
    {
        store::Database ledger(ledger_folder);
        session.outputLines = ledger::output_lines(ledger);
    }
    create_accounting_values_table(ledger_folder);
    {
        store::Database assets(resolve_path(session.assetsFolder));
        create_missing_asset_tables(assets);
    }
    table_upgrade::upgrade_firm_tables(session.firmFolder, status);
    opening.backgroundPicture = read_accounting_value(
        QStringLiteral("pozadi"), install_root + QStringLiteral("/sablony/pozadi9.jpg"), ledger_folder);
    session.db = std::make_unique<store::Database>(resolve_path(session.assetsFolder));
    return opening;
}

} // namespace

QStringList asset_ledger_files() {
    return {QStringLiteral("rid_ucet.idx"), QStringLiteral("uctovano.db"), QStringLiteral("vykony.db")};
}

AssetOpening open_asset_firm(AssetSession& session, const QString& data_root, const QString& install_root,
                             const std::function<void(const QString&)>& status) {
    session.db.reset();
    try {
        return open_firm(session, data_root, install_root, status);
    } catch (...) {
        session.db.reset();
        throw;
    }
}

OpeningContent asset_opening_content(const QString& install_root) {
    return {{}, {{asset_control_file_name, AssetControlRecord::defaults(install_root).to_bytes()}}};
}

void save_asset_control_record(const AssetSession& session) {
    if (session.firm.isEmpty()) return;
    // A record as the file holds it is not written again: a year only looked at keeps its
    // opening's record, which its year end counts as missing.
    QFile held(session.controlPath());
    if (held.open(QIODevice::ReadOnly) && held.readAll() == session.control.to_bytes()) return;
    session.control.save(session.controlPath());
}

} // namespace morvel::assets
