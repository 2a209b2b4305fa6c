/*
 * Writes a set of rows into the journal as one posting, or refuses it with a status and a message.
 * Months are checked first; then, inside one transaction, come the closed months, the batches, the
 * caller's own step, the stamping, the balance check and the append. Checks inside the transaction
 * refuse by throwing `Refusal`, which `post_to_journal` turns into a result. Rows that keep their
 * period bypass the closure check and the batches.
 */
#include "ledger/core/posting/journal_posting.h"

#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/posting/journal_append.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/file_error.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::ledger {

namespace {

const QString month_column = QStringLiteral("Mesic_zuctovani");
const QString year_column = QStringLiteral("Rok_zuctovani");

// A refusal found inside the write: the transaction is rolled back and the caller told why.
struct Refusal {
    PostingResult::Status status;
    QString message;
};

PostingResult refused(PostingResult::Status status, const QString& message) {
    PostingResult out;
    out.status = status;
    out.message = message;
    return out;
}

PostingResult failed(const QString& cause) {
    PostingResult out = refused(PostingResult::Status::Failed,
                                QStringLiteral("Nic nebylo zaúčtováno, v deníku nezůstal žádný řádek.\n") + cause);
    // The bare cause is kept beside the message, which already has it joined to the general text.
    out.cause = cause;
    return out;
}

// The month of every row, or the refusal of the first row without a month of 0-12.
std::optional<Refusal> check_months(const QList<JournalRow>& rows, const PostingRequest& request) {
    const Refusal no_such_month{PostingResult::Status::NoSuchMonth, no_such_month_text()};
    if (request.month && (*request.month < 0 || *request.month > 12)) return no_such_month;
    for (const JournalRow& row : rows) {
        bool ok = false;
        const int month = row.value(month_column).toInt(&ok);
        // A missing or non-numeric month fails the conversion and is refused; month 0 is accepted.
        if (!ok || month < 0 || month > 12) return no_such_month;
    }
    return std::nullopt;
}

bool keeps_period(const JournalRow& row, const PostingRequest& request) {
    // Both are needed: under a request that keeps periods, a row without a year is still stamped
    // like any other.
    return request.rows_keep_period && !row.value(year_column).isNull();
}

// The months a posting takes batches in and checks for closure, in the order of their first row.
QList<int> months_of(const QList<JournalRow>& rows, const PostingRequest& request) {
    QList<int> months;
    // The request's month comes first and counts even if no row lies in it, so it is checked for
    // closure, takes a batch and supplies `out.batch`.
    if (request.month) months << *request.month;
    for (const JournalRow& row : rows) {
        if (keeps_period(row, request)) continue;
        const int month = row.value(month_column).toInt();
        if (!months.contains(month)) months << month;
    }
    return months;
}

void check_closed_months(const QString& ledger_folder, const QList<JournalRow>& rows, const PostingRequest& request) {
    // A folder without a control record has no month closed yet.
    const QString path = ledger_control_path(ledger_folder);
    // The control record is loaded anew at each call, so the check sees the closure state at the
    // time of writing.
    if (path.isEmpty()) return;
    const LedgerControlRecord control = LedgerControlRecord::load(path);
    for (const int month : months_of(rows, request)) {
        if (month == 0 && request.month_zero_ignores_closure) continue;
        if (control.is_month_closed(month))
            throw Refusal{PostingResult::Status::ClosedMonth,
                          request.closed_month_text ? request.closed_month_text(month) : closed_month_write_text()};
    }
}

void check_balance(const QList<JournalRow>& rows) {
    // Keeps the documents in row order, so the refusal names the first unbalanced one; the hash
    // alone would give no fixed order.
    QList<QString> order;
    QHash<QString, std::pair<double, double>> sums;  // document -> debit, credit
    for (const JournalRow& row : rows) {
        const QString document = row.value(QStringLiteral("Doklad")).toString();
        if (!sums.contains(document)) order << document;
        // Bound by reference, so the additions reach the hash; a new document starts at 0 and 0.
        // Rows without a document number are summed together.
        auto& [debit, credit] = sums[document];
        debit += row.value(QStringLiteral("Kcs_MD")).toDouble();
        credit += row.value(QStringLiteral("Kcs_Dal")).toDouble();
    }
    for (const QString& document : order) {
        const auto [debit, credit] = sums.value(document);
        // The sums are plain doubles, so a difference up to 0.001 passes as rounding.
        if (std::fabs(debit - credit) > 0.001)
            throw Refusal{PostingResult::Status::Unbalanced,
                          QStringLiteral("Nesouhlasí podvojnost dokladu %1: Má dáti %2, Dal %3.")
                              .arg(document, format_grouped(debit), format_grouped(credit))};
    }
}

void take_batches(store::Database& db, const QList<JournalRow>& rows, const PostingRequest& request,
                  PostingResult& out) {
    // A month that already has a batch keeps it, which lets this run again after `before_append`
    // and add only the new months.
    for (const int month : months_of(rows, request))
        if (!out.batches.contains(month)) out.batches.insert(month, take_batch(db, request.year, month, request.batch));
}

// The journal keeps 0 on the side a row does not use, never an empty amount; a caller's own
// spelling of the column is kept.
void zero_unused_sides(JournalRow& row) {
    for (const QString& side : {QStringLiteral("Kcs_MD"), QStringLiteral("Kcs_Dal")}) {
        QString column = side;
        // Looks for the row's own spelling first, so that a row with `kcs_md` does not gain a
        // second column for the same side.
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            if (it.key().compare(side, Qt::CaseInsensitive) == 0) column = it.key();
        if (row.value(column).isNull()) row[column] = 0.0;
    }
}

void stamp_rows(QList<JournalRow>& rows, const PostingRequest& request, const PostingResult& out) {
    // Read once, so all rows stamped with it share the same time of writing.
    const QDateTime written = (request.written.isNull() ? DateValue::now() : request.written).dateTime();
    for (JournalRow& row : rows) {
        zero_unused_sides(row);
        // Such a row keeps its year, batch and origin as given; only a missing time of writing is
        // added.
        if (keeps_period(row, request)) {
            if (!row.contains(QStringLiteral("Datum_Zapisu"))) row[QStringLiteral("Datum_Zapisu")] = written;
            continue;
        }
        // Relies on `take_batches` having covered the row's month; a month not in the map would
        // get 0.
        row[QStringLiteral("Davka")] = out.batches.value(row.value(month_column).toInt());
        row[year_column] = request.year;
        if (row.value(QStringLiteral("Puvod")).toString().isEmpty()) row[QStringLiteral("Puvod")] = request.origin;
        if (!row.contains(QStringLiteral("Datum_Zapisu"))) row[QStringLiteral("Datum_Zapisu")] = written;
    }
}

} // namespace

QString closed_month_run_text(int month, int year, const QString& run) {
    return QStringLiteral("Mesic %1/%2 je v účetnictví uzavřený,\r\nproto nelze zúčtování %3 spustit.")
        .arg(zero_pad(month, 2), zero_pad(year, 4), run);
}

PostingResult post_to_journal(store::Database& ledger_db, QList<JournalRow> rows, const PostingRequest& request) {
    if (const auto bad = check_months(rows, request)) return refused(bad->status, bad->message);
    if (!ledger_db.tableExists(request.table))
        return refused(PostingResult::Status::JournalInUse, journal_in_use_text());
    // The connection may be a window's: its usual patience comes back after this write.
    struct LockWaitScope {
        store::Database& db;
        store::Database::LockWait before;
        // A destructor covers the normal end, the returns from the catch blocks and exceptions not
        // caught here.
        ~LockWaitScope() { db.setLockWait(before); }
    } scope{ledger_db, ledger_db.lockWait()};
    if (request.lock_wait) ledger_db.setLockWait(*request.lock_wait);
    PostingResult out;
    try {
        ledger_db.transaction(
            [&] {
                // The body starts from an empty result and a fresh copy of the rows, so nothing
                // from an interrupted run would carry over if it were run again.
                out = PostingResult{};
                QList<JournalRow> written = rows;
                check_closed_months(ledger_db.folder(), written, request);
                // Batches are taken before the caller's step too, so the posting still has its
                // batch number when that step leaves no rows.
                take_batches(ledger_db, written, request, out);
                if (request.before_append) {
                    request.before_append(ledger_db, written);
                    // The step may replace the rows and bring in other months, so months, closure
                    // and batches are gone through again.
                    if (const auto bad = check_months(written, request)) throw *bad;
                    check_closed_months(ledger_db.folder(), written, request);
                    take_batches(ledger_db, written, request, out);
                }
                // Stamping and balance follow the caller's step, so they apply to the rows really
                // written, such as the differences left after netting.
                stamp_rows(written, request, out);
                if (request.balanced_documents) check_balance(written);
                out.row_ids = append_journal_rows(ledger_db, written, request.table);
            },
            QStringList{request.table} + request.also_tables);
    } catch (const Refusal& r) {
        return refused(r.status, r.message);
    } catch (const FileError& e) {
        return failed(e.message());
    } catch (const store::StoreError& e) {
        // A busy store and a missing table are both reported as the journal being in use; other
        // store errors become a failure with their cause.
        if (e.isBusy() || e.kind() == store::StoreError::Kind::MissingTable)
            return refused(PostingResult::Status::JournalInUse, journal_in_use_text());
        return failed(e.message());
    }
    // Set only once the transaction has returned without throwing.
    out.status = PostingResult::Status::Posted;
    // Taken from the caller's rows, not from those the step left. With no month at all,
    // `out.batch` keeps its default.
    const QList<int> months = months_of(rows, request);
    if (!months.isEmpty()) out.batch = out.batches.value(months.first());
    return out;
}

PostingResult post_to_journal(const QString& ledger_folder, QList<JournalRow> rows, const PostingRequest& request) {
    // The connection lives only for this call; a caller with several writes can pass its own to
    // the other overload.
    store::Database db(ledger_folder);
    return post_to_journal(db, std::move(rows), request);
}

} // namespace morvel::ledger
