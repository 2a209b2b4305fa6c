/*
 * Posts a month's stock movements to the ledger's journal and marks them with the batch number.
 * post_stock_month opens the ledger, links the stock folder's movements into that connection and
 * hands ledger::post_to_journal a request whose before_append callback does the stock part:
 * collect the lines, net them against earlier runs, take a batch and mark the movements. Missing
 * rules leave the callback as an exception and come back as a failed outcome.
 */
#include "stock/core/posting/stock_posting.h"

#include "ledger/core/posting/journal_differences.h"
#include "shared/core/dates.h"
#include "stock/core/tables/stock_tables.h"

namespace morvel::stock {

namespace {

// The stock folder's movements as the ledger's connection names them for the one write.
const QString linked_movements = QStringLiteral("PohybyZasob");

// Thrown inside the write when the movements need rules that have gone meanwhile.
struct MissingRules {
    // The messages of collect_posting_lines, carried out of the callback to post_stock_month.
    QStringList lines;
};

ledger::DifferenceRule difference_rule(const StockPostingInput& in) {
    ledger::DifferenceRule rule;
    rule.year = in.year;
    rule.month = in.month;
    rule.origin = stock_posting_origin();
    // The same six parts as PostingKey, under the names posting_rows writes. A part added to the
    // key has to be added here too, or rows differing only in it would count as one.
    rule.key_columns = {QStringLiteral("Doklad"), QStringLiteral("Su"),    QStringLiteral("Au"),
                        QStringLiteral("St"),     QStringLiteral("Vykon"), QStringLiteral("Kalk_jed")};
    rule.unit_columns = {QStringLiteral("Nj1"), QStringLiteral("Nj2")};
    // The rows are dated with the last day of the month, for February 2024 the 29th.
    rule.common = {
        {QStringLiteral("Datum_Zuctovani"),
         QVariant::fromValue(DateValue::fromYmd(in.year, in.month, days_in_month(in.month, in.year)))},
        {QStringLiteral("Text"), stock_posting_text(in.month, in.year)},
        {QStringLiteral("Puvod"), stock_posting_origin()},
    };
    return rule;
}

} // namespace

QString stock_closed_month_text(int month, int year) { return ledger::closed_month_run_text(month, year, QStringLiteral("zásob")); }

StockPostingOutcome post_stock_month(store::Database& stock_db, const QString& ledger_folder,
                                     const StockPostingInput& in, std::optional<store::Database::LockWait> lock_wait) {
    StockPostingOutcome out;
    store::Database ledger_db(ledger_folder);
    // Through the link the callback can read and mark the movements on the same connection that
    // writes the journal.
    ledger_db.linkTable(linked_movements, stock_db.tableFile(movements_table));
    const ledger::DifferenceRule rule = difference_rule(in);
    ledger::PostingRequest request;
    request.origin = stock_posting_origin();
    request.year = in.year;
    request.month = in.month;
    request.batch = ledger::BatchRule::highest_plus_one();
    request.closed_month_text = [&](int month) { return stock_closed_month_text(month, in.year); };
    request.also_tables = {linked_movements};
    request.lock_wait = lock_wait;
    // The movements are read again inside the write, so that a movement entered since the user
    // pressed "Start" is either posted and marked or neither.
    request.before_append = [&](store::Database& db, QList<ledger::JournalRow>& rows) {
        const PostingLines lines = collect_posting_lines(db, linked_movements, in);
        // Thrown before a batch is taken or a movement marked.
        if (!lines.missing.isEmpty()) throw MissingRules{lines.missing};
        // Fills the list that post_to_journal was given empty. The lines cover the whole month,
        // including movements posted before, so the netting has to take off what earlier runs
        // wrote.
        rows = ledger::net_against_earlier(db, posting_rows(lines), rule);
        const int batch = ledger::take_batch(db, in.year, in.month, request.batch);
        // Needs the batch number, hence after take_batch. Only movements with a blank or 0 mark
        // are changed, so those of earlier runs keep their batch.
        db.exec(QStringLiteral("UPDATE %1 SET polozka_ucetnictvi = ? WHERE ucetni_obdobi = ? "
                               "AND COALESCE(polozka_ucetnictvi, 0) = 0")
                    .arg(linked_movements),
                {batch, in.month});
    };
    try {
        // Only MissingRules is turned into an outcome; other exceptions go on to the caller.
        out.result = ledger::post_to_journal(ledger_db, {}, request);
    } catch (const MissingRules& missing) {
        out.missing = missing.lines;
        out.result.status = ledger::PostingResult::Status::Failed;
        out.result.message = QStringLiteral("NELZE  POKRAČOVAT.");
    }
    return out;
}

} // namespace morvel::stock
