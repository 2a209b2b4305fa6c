#include "invoicing/core/posting/journal_transfer.h"

#include "invoicing/core/firm/ledger_files_check.h"
#include "invoicing/core/posting/provisional_journal_lock.h"
#include "invoicing/core/tables/invoicing_tables.h"
#include "ledger/core/control/control_file.h"
#include "ledger/core/posting/journal_posting.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"

#include <QFile>
#include <cmath>

namespace morvel::invoicing {

namespace {

// The provisional journal as the ledger's connection names it within the transfer.
const QString linked_name = QStringLiteral("FaProvizorni");

const QStringList always_copied{
    "Mesic_zuctovani", "Rok_zuctovani", "Datum_Zuctovani", "Doklad", "Su", "Au", "St", "Text", "Puvod",
    "A1", "A2", "A3", "A4", "Dic", "Kcs", "Datum_Zdanitelneho_plneni"};
const QStringList copied_unless_zero{"Vykon",   "Kalk_jed", "DPH22_kod", "DPH5_kod", "DPH10_kod",
                                     "Kcs_MD",  "Kcs_Dal",  "Cfa",       "Nj1",      "Nj2"};
const QStringList dates_unless_blank{"Datum_vystaveni", "Datum_splatnosti"};
const QStringList vat_amounts{"DPH22_Kcs", "DPH22_zaklad", "DPH5_Kcs", "DPH5_zaklad", "DPH10_kcs", "DPH10_zaklad"};
const QStringList vat_codes{"DPH22_kod", "DPH5_kod", "DPH10_kod"};
const QStringList statement_data{"DPH_Doklad", "KH_SEKCE", "KH_PREDMET", "KH_REZIM", "KH_POMER", "KH_44ZDPH"};

bool is_open_item_account(const ledger::LedgerControlRecord& control, int su) { return control.is_open_item_account(su); }

QString journal_file(const QString& folder) { return find_entry(folder, provisional_journal_name + QStringLiteral(".db")); }

TransferOutcome outcome(TransferOutcome::Status status, const QString& message) {
    TransferOutcome out;
    out.status = status;
    out.message = message;
    return out;
}

} // namespace

bool provisional_journal_exists(const QString& invoicing_folder) {
    return !journal_file(invoicing_folder).isEmpty();
}

int provisional_journal_rows(const QString& invoicing_folder) {
    if (!provisional_journal_exists(invoicing_folder)) return 0;
    store::Database db(invoicing_folder);
    if (!db.tableExists(provisional_journal_name)) return 0;
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(provisional_journal_name)).toInt();
}

ledger::JournalRow transferred_row(const store::Record& p, const ledger::LedgerControlRecord& control) {
    ledger::JournalRow row;
    for (const QString& column : always_copied) row.insert(column, p.value(column));
    for (const QString& column : copied_unless_zero)
        if (p.number(column) != 0) row.insert(column, p.value(column));
    for (const QString& column : dates_unless_blank)
        if (!p.date(column).isNull()) row.insert(column, p.value(column));
    for (const QString& column : vat_amounts)
        if (std::fabs(p.number(column)) > 0.001) row.insert(column, p.value(column));
    if (is_open_item_account(control, p.integer(QStringLiteral("Su"))))
        row.insert(QStringLiteral("Dod_odb"), p.value(QStringLiteral("Dod_odb")));
    bool has_vat_code = false;
    for (const QString& code : vat_codes) has_vat_code = has_vat_code || p.integer(code) != 0;
    if (has_vat_code) {
        for (const QString& column : statement_data) row.insert(column, p.value(column));
        const DateValue received = p.date(QStringLiteral("DATUM_PD"));
        if (received.date() > QDate(1900, 1, 1)) row.insert(QStringLiteral("DATUM_PD"), p.value(QStringLiteral("DATUM_PD")));
    } else {
        row.insert(QStringLiteral("KH_SEKCE"), QString());
        row.insert(QStringLiteral("KH_PREDMET"), 0);
        row.insert(QStringLiteral("KH_REZIM"), 0);
        row.insert(QStringLiteral("KH_POMER"), false);
        row.insert(QStringLiteral("KH_44ZDPH"), false);
    }
    return row;
}

TransferOutcome transfer_provisional_journal(const TransferRequest& request) {
    const ProvisionalJournalLock lock(request.invoicingFolder);
    const QString provisional = journal_file(request.invoicingFolder);
    if (provisional.isEmpty()) return outcome(TransferOutcome::Status::Transferred, {});
    const QString target = resolve_path(request.targetLedgerFolder);
    if (target.toUpper() != resolve_path(request.ledgerFolder).toUpper()) {
        const QString missing = missing_ledger_files_text(target, main_computer_ledger_files());
        if (!missing.isEmpty()) return outcome(TransferOutcome::Status::MissingFiles, missing);
        try {
            const QByteArray control = ledger::read_control_file(ledger::ledger_control_path(target),
                                                                  ledger::LedgerControlRecord::size);
            ledger::write_over_first_record(ledger::ledger_control_path(request.ledgerFolder), control);
        } catch (const FileError& e) {
            return outcome(TransferOutcome::Status::Failed, e.message());
        }
    }
    ledger::LedgerControlRecord control;
    try {
        control = ledger::LedgerControlRecord::load(ledger::ledger_control_path(target));
    } catch (const FileError& e) {
        return outcome(TransferOutcome::Status::Failed, e.message());
    }

    store::Database ledger_db(target);
    ledger_db.linkTable(linked_name, provisional);
    ledger::PostingRequest posting;
    posting.year = request.year;
    posting.batch = ledger::BatchRule::highest_plus_one(true);
    posting.written = request.now;
    posting.closed_month_text = [year = request.year](int month) {
        return ledger::closed_month_run_text(month, year, QStringLiteral("faktur"));
    };
    posting.also_tables = {linked_name};
    // The rows are read and the provisional journal emptied inside the write, so that a row
    // another program appends meanwhile is neither lost nor posted twice.
    posting.before_append = [&](store::Database& db, QList<ledger::JournalRow>& rows) {
        rows.clear();
        store::Query q = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY Pocitadlo").arg(linked_name));
        while (q.next()) rows << transferred_row(q.record(), control);
        db.exec(QStringLiteral("DELETE FROM %1").arg(linked_name));
    };
    const ledger::PostingResult posted = ledger::post_to_journal(ledger_db, {}, posting);
    if (!posted.posted()) {
        const auto status = posted.status == ledger::PostingResult::Status::Failed ? TransferOutcome::Status::Failed
                                                                                    : TransferOutcome::Status::Refused;
        return outcome(status, posted.message);
    }
    TransferOutcome out = outcome(TransferOutcome::Status::Transferred, {});
    out.rows = static_cast<int>(posted.row_ids.size());
    out.batches = posted.batches;
    // Emptied in the write above and no save can write meanwhile; a file left behind here holds
    // no row and goes with the next transfer.
    try {
        store::Database(request.invoicingFolder).dropTable(provisional_journal_name);
    } catch (const store::StoreError&) {
    }
    return out;
}

} // namespace morvel::invoicing
