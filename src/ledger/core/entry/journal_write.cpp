#include "ledger/core/entry/journal_write.h"

#include "ledger/core/entry/document_rows.h"
#include "ledger/core/tables/journal_origins.h"

namespace morvel::ledger {

namespace {

WriteOutcome refused(WriteOutcome::Status status, const QString& message) {
    WriteOutcome out;
    out.status = status;
    out.message = message;
    return out;
}

WriteOutcome::Status status_of(PostingResult::Status status) {
    switch (status) {
    case PostingResult::Status::Posted: return WriteOutcome::Status::Written;
    case PostingResult::Status::ClosedMonth: return WriteOutcome::Status::ClosedMonth;
    case PostingResult::Status::NoSuchMonth:
    case PostingResult::Status::Unbalanced: return WriteOutcome::Status::Refused;
    case PostingResult::Status::JournalInUse: return WriteOutcome::Status::JournalInUse;
    case PostingResult::Status::Failed: break;
    }
    return WriteOutcome::Status::Failed;
}

} // namespace

WriteOutcome write_document(store::Database& ledger_db, const EntryDocument& doc, const EntryRules& rules,
                            int year, DateValue now, int own_batch, store::Database::LockWait lock_wait) {
    // The window's own record first; the posting reads the folder's record again inside the write.
    if (rules.control.is_month_closed(doc.header.month))
        return refused(WriteOutcome::Status::ClosedMonth, closed_month_write_text());
    const QList<JournalRow> rows = document_rows(doc, rules, RowStamp{0, year, now});
    if (rows.isEmpty())
        return refused(WriteOutcome::Status::Nothing, QStringLiteral("Doklad nemá žádný řádek k zápisu."));
    PostingRequest request;
    request.origin = origin::manual_entry;
    request.year = year;
    request.month = doc.header.month;
    request.batch = BatchRule::first_free(own_batch);
    request.balanced_documents = doc.header.must_balance;
    request.written = now;
    request.lock_wait = lock_wait;
    const PostingResult posted = post_to_journal(ledger_db, rows, request);
    WriteOutcome out;
    out.status = status_of(posted.status);
    out.message = posted.message;
    if (posted.status == PostingResult::Status::Failed)
        out.message = QStringLiteral("Doklad nebyl zapsán, v deníku z něj nezůstal žádný řádek.\n") + posted.cause;
    out.batch = posted.batch;
    out.row_ids = posted.row_ids;
    return out;
}

} // namespace morvel::ledger
