#include "ledger/core/firm/firm_opening.h"

#include "ledger/core/firm/firm_folders.h"
#include "ledger/core/firm/firm_settings_migration.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/statements/statement_model_load.h"
#include "ledger/core/tables/ledger_tables.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/store/file_connection.h"
#include "platform/store/file_placement.h"
#include "shared/core/accounting_values.h"
#include "shared/core/file_times.h"
#include "shared/core/module_state.h"
#include "shared/core/table_upgrade/aktualizuj.h"
#include "shared/core/vat_rates.h"
#include "shared/core/work_files.h"
#include "shared/core/window_caption.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morvel::ledger {

// The old layout kept Setup.db in the firm's Firma folder; each step is skipped when it fails.
void move_old_setup(const QString& firm_folder, const QString& ledger_folder) {
    const QString old_folder = find_entry(firm_folder, QStringLiteral("Firma"));
    if (old_folder.isEmpty()) return;
    const QString old_setup = find_entry(old_folder, QStringLiteral("Setup.db"));
    if (old_setup.isEmpty()) return;
    make_private_folder(ledger_folder);
    const QString existing = find_entry(ledger_folder, QStringLiteral("Setup.db"));
    // Never overwrite the ledger's own firm data with the old copy. A writer of the old copy that
    // died leaves its journal beside it, played back before the table goes as every table goes.
    if (existing.isEmpty()) {
        store::probe_table_file(old_setup);
        store::place_built_file(old_setup, ledger_folder + QStringLiteral("/Setup.db"), store::PlaceOver::nothing());
    }
    const QString version = find_entry(old_folder, QStringLiteral("Verze.db"));
    if (!version.isEmpty()) QFile::remove(version);
    QDir().rmdir(old_folder);
}

namespace {

VatRates to_session_rates(const VatRateSet& rates) {
    return {rates.basic, rates.reduced1, rates.reduced2};
}

} // namespace

void report_upgrade(const table_upgrade::UpgradeReport& report, const OpeningDialogue& dialogue) {
    if (report.clean() || !dialogue.tell) return;
    QStringList lines{QStringLiteral("Aktualizace struktury tabulek neproběhla celá:")};
    lines << report.faults << report.postponed;
    dialogue.tell(lines.join(QLatin1Char('\n')));
}

QStringList missing_model_chart_messages(const QString& templates_folder) {
    QStringList messages;
    for (const char* name : {"uc_vzor_hos.DB", "uc_vzor_pri.DB"}) {
        const QString path = templates_folder + QLatin1Char('/') + QString::fromLatin1(name);
        if (!find_entry(templates_folder, QString::fromLatin1(name)).isEmpty()) continue;
        messages << QStringLiteral("Nelze najít soubor ") + QDir::toNativeSeparators(path) +
                        QStringLiteral(
                            "\nSoubor se založí volbou v subsystému OBSLUŽNÉ.\n\nBez tohoto souboru nelze "
                            "pokračovat.");
    }
    return messages;
}

QString journal_time_line(const QString& ledger_folder) {
    const QString journal = find_entry(ledger_folder, QStringLiteral("Uctovano.db"));
    if (journal.isEmpty()) return {};
    FileDateParts t;
    file_date_parts(2, journal, t);
    return QStringLiteral("soubor byl vytvořen %1.%2.%3 v %4.%5 hod.")
        .arg(t.day)
        .arg(t.month)
        .arg(t.year)
        .arg(t.hour)
        .arg(t.minute, 2, 10, QLatin1Char('0'));
}

QString cti_konfiguracni_soubor(LedgerSession& session, const QString& data_root) {
    session.firmFolder = data_root + QLatin1Char('/') + session.firm;
    session.ledgerFolder = session.firmFolder + QStringLiteral("/Ucet");
    session.stockFolder = session.firmFolder + QStringLiteral("/Zudodo");
    session.invoicingFolder = session.firmFolder + QStringLiteral("/Vuradur");
    hold_open_firm(session.firmFolder);
    move_old_setup(session.firmFolder, session.ledgerFolder);

    // Windows kept open over the connection keep it while the same folder is reread.
    const QString folder = resolve_path(session.ledgerFolder);
    if (!session.db || session.db->folder() != folder) {
        session.db.reset();
        session.db = std::make_unique<store::Database>(folder);
    }
    FirmSetup setup;
    try {
        setup = read_firm_setup(*session.db);
    } catch (...) {
        // Without its Setup.db the folder is no firm: nothing of it stays open.
        session.db.reset();
        throw;
    }
    session.firmLabel = firm_label(setup.adr1, session.year, session.firm);
    module_state().firm_name_line = session.firmLabel;

    session.foreignCurrency = cizi_mena(session.firm);
    return session.foreignCurrency ? journal_time_line(session.ledgerFolder) : QString();
}

namespace {

FirmOpening open_firm(LedgerSession& session, const OpeningDialogue& dialogue) {
    FirmOpening opening;
    const ModuleState& state = module_state();
    opening.journalTimeLine = cti_konfiguracni_soubor(session, state.data_root);
    const QString ledger = resolve_path(session.ledgerFolder);
    restore_statement_table(ledger);  // before a missing table is made anew from the model

    const QStringList missing = missing_model_chart_messages(state.templates_folder);
    for (const QString& message : missing)
        if (dialogue.tell) dialogue.tell(message);
    opening.endProgram = !missing.isEmpty();

    session.control =
        LedgerControlRecord::load_or_create(ledger + QLatin1Char('/') + ledger_control_file_name);
    create_accounting_values_table(ledger);
    create_missing_ledger_tables(*session.db, session.year, state.templates_folder);

    // The upgrade may rebuild table files: the connection lets go of them meanwhile.
    session.db.reset();
    report_upgrade(table_upgrade::upgrade_firm_tables(session.firmFolder, dialogue.status), dialogue);
    session.db = std::make_unique<store::Database>(ledger);

    migrate_firm_settings(ledger);
    session.vat = to_session_rates(read_vat_rates({21, 15, 10}, ledger));
    if (dialogue.ask) {
        if (const auto corrected = check_vat_rates(session.year, dialogue.ask, ledger))
            session.vat = to_session_rates(*corrected);
    }
    opening.backgroundPicture = read_accounting_value(
        QStringLiteral("pozadi"), state.templates_folder + QStringLiteral("/pozadi9.jpg"), ledger);
    return opening;
}

} // namespace

FirmOpening zaloz_soubory(LedgerSession& session, const OpeningDialogue& dialogue) {
    try {
        return open_firm(session, dialogue);
    } catch (...) {
        // A damaged table or control record stops the opening; nothing of the firm stays open
        // for the windows to work on half of it.
        session.db.reset();
        throw;
    }
}

} // namespace morvel::ledger
