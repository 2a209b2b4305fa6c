#pragma once
#include "ledger/core/posting/batch_rule.h"
#include "ledger/core/posting/journal_row.h"

#include "platform/date_value.h"
#include "platform/store/database.h"

#include <QList>
#include <QMap>
#include <functional>
#include <optional>

namespace morvel::ledger {

// The one road into the journal `Uctovano` for every module: the checks a posting must pass are
// made here, inside the write, so that no caller can leave them out.

inline QString closed_month_write_text() {
    return QStringLiteral("POZOR: tento měsíc je již uzavřený - nelze zapsat !!!");
}
inline QString journal_in_use_text() {
    return QStringLiteral("Účetnictví je používáno - NELZE pokračovat.");
}
inline QString no_such_month_text() { return QStringLiteral("Takový měsíc neexistuje !!!"); }

// "Mesic 03/2026 je v účetnictví uzavřený,\r\nproto nelze zúčtování mezd spustit." with `run`
// naming what the run posts ("mezd", "DAZ", "zvířat", "faktur").
QString closed_month_run_text(int month, int year, const QString& run);

struct PostingRequest {
    QString origin;  // `Puvod` of the rows that name none
    int year = 0;    // `Rok_zuctovani` of every row
    BatchRule batch;
    bool balanced_documents = false;  // debit = credit within each document (`Doklad`)
    // The month of a run: checked and given its batch even when no row is left to append.
    std::optional<int> month;
    // The merge from another computer carries month 0 whatever its closure says.
    bool month_zero_ignores_closure = false;
    // Rows that already hold a `Rok_zuctovani` keep it and their `Davka`, take no batch and are not
    // checked against this year's closed months: copies of rows of other years, or the rows of a
    // journal being built anew.
    bool rows_keep_period = false;
    // The table appended to: the journal, or a new journal built beside it under another name.
    QString table = QStringLiteral("Uctovano");
    // The caller's refusal of a closed month; the journal entry's text when not given.
    std::function<QString(int month)> closed_month_text;
    // Runs inside the write after the batches are taken and before anything is appended: deletes
    // an earlier run, or turns the rows into the differences against what earlier runs posted.
    // Its rows are checked against closed months again, as every row that reaches the journal is.
    std::function<void(store::Database& ledger_db, QList<JournalRow>& rows)> before_append;
    // Tables of the caller's own (linked from another folder) that the step above changes: taken
    // up front with the journal, so that both commit together or neither does.
    QStringList also_tables;
    DateValue written;  // `Datum_Zapisu` of the rows that have none; now when not given
    // How long a user at a window waits for another program that holds the journal.
    std::optional<store::Database::LockWait> lock_wait;
};

struct PostingResult {
    enum class Status { Posted, ClosedMonth, NoSuchMonth, Unbalanced, JournalInUse, Failed };
    Status status = Status::Failed;
    QString message;         // for the user; empty when posted
    QString cause;           // of a failure: the store's or the file's own words
    int batch = 0;           // the batch of the first row's month
    QMap<int, int> batches;  // month -> its batch, for every month the rows fall in
    QList<qint64> row_ids;   // `Pocitadlo` of each row appended, in order

    bool posted() const { return status == Status::Posted; }
    // Posted, but the run had no difference to add: no row went in, so there is no document and
    // the batch it was given stays free for the next posting.
    bool nothing_written() const { return posted() && row_ids.isEmpty(); }
};

// What a posting window tells when the month has nothing new to post.
inline QString nothing_to_post_text() {
    return QStringLiteral("Oproti minulému zúčtování se nic nezměnilo, není co zaúčtovat.");
}

// Appends `rows` (each with its `Mesic_zuctovani`) to the journal of the ledger folder of
// `ledger_db`: all of them or none. Refuses a month outside 0-12 or closed in the folder's control
// record and, where asked, a document whose debit and credit differ; the batch of each month is
// taken by the request's rule inside the same write.
PostingResult post_to_journal(store::Database& ledger_db, QList<JournalRow> rows, const PostingRequest& request);
// The same through a connection of its own to `ledger_folder`.
PostingResult post_to_journal(const QString& ledger_folder, QList<JournalRow> rows, const PostingRequest& request);

} // namespace morvel::ledger
