/*
 * Moves the journal rows of another computer's firm folder into this ledger's journal. The
 * mismatch check and its question are separate helpers that the merge itself does not call, so
 * asking the user is up to the caller. The merge refuses its own folder and closed months first,
 * then links the other journal file to this connection and hands the work to the posting routine.
 * A callback given to that routine reads the linked rows, totals them and empties their table.
 */
#include "ledger/core/merge/journal_merge.h"

#include "ledger/core/posting/journal_posting.h"
#include "ledger/core/tables/journal_table.h"
#include "ledger/core/year_end/journal_row_copy.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/firm_folders.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::ledger {

namespace {

// The other computer's journal as this connection names it for the one write over both files.
const QString remote_journal_name = QStringLiteral("UctovanoVzdaleny");

QString closed_month_text() {
    return QStringLiteral("Na vzdáleném počítači existuje záznam běžného roku,\r\n"
                          "který spadá do uzavřeného měsíce v tomto počítači.");
}

// Opening rows (month 0) and rows of other years are not looked at; a single closed month among
// the rest is enough to refuse the whole merge.
bool holds_closed_month(store::Database& remote, const MergeRequest& request) {
    store::Query q = remote.query(QStringLiteral("SELECT DISTINCT Mesic_zuctovani FROM Uctovano "
                                                 "WHERE Rok_zuctovani = ? AND Mesic_zuctovani <> 0"),
                                  {request.year});
    while (q.next())
        if (request.control.is_month_closed(q.value(0).toInt())) return true;
    return false;
}

// A row of the other journal as a row of this one, with a new entry time. A row of this year takes
// the next batch of its month here; a row of another year keeps its year and batch.
JournalRow merged_row(const store::Query& q, int year) {
    JournalRow row;
    const QStringList columns = q.columnNames();
    for (int i = 0; i < columns.size(); ++i) {
        const QString& c = columns.at(i);
        // Null columns are left out of the row, and the entry time is dropped so that the old one
        // is not carried over.
        if (c == QLatin1String("Datum_Zapisu") || q.value(i).isNull()) continue;
        row.insert(c, q.value(i));
    }
    // Without its own year and batch the row takes those of the posting request: its batch from
    // the other computer means nothing in this journal's numbering. The month stays in the row.
    if (row.value(QStringLiteral("Rok_zuctovani")).toInt() == year) {
        row.remove(QStringLiteral("Rok_zuctovani"));
        row.remove(QStringLiteral("Davka"));
    }
    return row;
}

} // namespace

QString remote_ledger_folder(const QString& remote_firm_folder) {
    return find_entry(remote_firm_folder, QStringLiteral("Ucet"));
}

QString remote_firm_mismatch(const FirmSetup& local, int year, const QString& remote_firm_folder) {
    QStringList faults;
    const QString ledger = remote_ledger_folder(remote_firm_folder);
    // A connection is opened on the firm folder when there is no ledger folder, but the test below
    // then stops before asking it for a table.
    store::Database remote(ledger.isEmpty() ? remote_firm_folder : ledger);
    if (ledger.isEmpty() || !remote.tableExists(QStringLiteral("Setup"))) {
        faults << QStringLiteral("- ve složce chybí Ucet/Setup.db");
    } else {
        const FirmSetup other = read_firm_setup(remote);
        if (other.ico.trimmed() != local.ico.trimmed())
            faults << QStringLiteral("- IČ je %1, zde %2").arg(other.ico.trimmed(), local.ico.trimmed());
        if (other.adr1.trimmed() != local.adr1.trimmed())
            faults << QStringLiteral("- název firmy je \"%1\", zde \"%2\"").arg(other.adr1.trimmed(), local.adr1.trimmed());
    }
    // Cleaning the path drops a trailing slash, which would otherwise leave the file name empty.
    const QString name = QFileInfo(QDir::cleanPath(remote_firm_folder)).fileName();
    // Only a name of the firm folder form is held to the year; a copy kept under some other name
    // raises no fault here.
    if (const std::optional<int> own = firm_folder_year(name); is_firm_folder_name(name) && *own != year)
        faults << QStringLiteral("- složka patří roku %1, zde %2").arg(*own).arg(year);
    return faults.join(QLatin1Char('\n'));
}

QString remote_firm_question(const QString& mismatch) {
    return QStringLiteral("Složka vzdálené firmy nepatří této firmě a roku:\n\n%1\n\n"
                          "Po dohrání se v ní smažou všechny účetní záznamy. Přesto dohrát?")
        .arg(mismatch);
}

MergeOutcome merge_remote_journal(store::Database& ledger_db, const MergeRequest& request) {
    MergeOutcome out;
    const QString remote_folder = remote_ledger_folder(request.remote_firm_folder);
    // Canonical paths resolve links and relative parts, so the same folder reached by another
    // spelling is caught too. Merging a journal into itself would read and empty the very table
    // being appended to.
    if (!remote_folder.isEmpty() &&
        QFileInfo(remote_folder).canonicalFilePath() == QFileInfo(ledger_db.folder()).canonicalFilePath()) {
        out.refusal = QStringLiteral("Vzdálená složka je složkou této firmy - nelze dohrát.");
        return out;
    }
    const QString remote_journal =
        remote_folder.isEmpty() ? QString() : find_entry(remote_folder, QStringLiteral("Uctovano.db"));
    if (remote_journal.isEmpty())
        throw FileError(QStringLiteral("Ve složce %1 nebyl nalezen účetní deník Ucet/Uctovano.db.")
                            .arg(request.remote_firm_folder));
    {
        // The block ends this connection before the same file is linked to the ledger's own
        // connection below.
        store::Database remote(remote_folder);
        if (holds_closed_month(remote, request)) {
            out.refusal = closed_month_text();
            return out;
        }
    }
    ledger_db.linkTable(remote_journal_name, remote_journal);
    PostingRequest posting;
    posting.year = request.year;
    posting.batch = BatchRule::highest_plus_one();
    // The rows come from several months, so each keeps its own instead of one month set for the
    // run. Month 0 is exempt from closure, in line with the check above that skips it.
    posting.rows_keep_period = true;
    posting.month_zero_ignores_closure = true;
    posting.closed_month_text = [](int) { return closed_month_text(); };
    // The other journal is read and emptied inside the write that appends its rows here: both
    // files commit together, so a failure can neither lose its rows nor post them twice.
    posting.also_tables = {remote_journal_name};
    // The posting starts with no rows and this callback supplies them. Clearing both the rows and
    // the outcome first means that a repeated call would not count anything twice.
    posting.before_append = [&](store::Database& db, QList<JournalRow>& rows) {
        rows.clear();
        out = MergeOutcome{};
        // With the option there is no condition at all, so rows of other years come along with the
        // opening rows; the parameter list below must then be empty too.
        const QString taken = request.include_opening
                                  ? QString()
                                  : QStringLiteral(" WHERE Rok_zuctovani = ? AND Mesic_zuctovani <> 0");
        store::Query q = db.query(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY Pocitadlo")
                                      .arg(journal_copy_columns(), remote_journal_name, taken),
                                  request.include_opening ? QVariantList{} : QVariantList{request.year});
        AmountSum debit, credit;
        while (q.next()) {
            rows << merged_row(q, request.year);
            debit.add(q.value(QStringLiteral("Kcs_MD")).toDouble());
            credit.add(q.value(QStringLiteral("Kcs_Dal")).toDouble());
        }
        // Returns ahead of the DELETE: when nothing was selected, the other journal keeps its
        // rows.
        if (rows.isEmpty()) return;
        out.count = rows.size();
        out.debit = debit.value();
        out.credit = credit.value();
        // Unconditional: rows that the selection left out, such as opening rows without the
        // option, are deleted as well.
        db.exec(QStringLiteral("DELETE FROM %1").arg(remote_journal_name));
    };
    const PostingResult posted = post_to_journal(ledger_db, {}, posting);
    // The callback may have filled in count and sums before the posting failed, so they are thrown
    // away and only the reason is returned.
    if (!posted.posted()) {
        out = MergeOutcome{};
        out.refusal = posted.message.isEmpty() ? posted.cause : posted.message;
    }
    return out;
}

} // namespace morvel::ledger
