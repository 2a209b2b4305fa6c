#include "livestock/core/posting/livestock_journal_posting.h"

#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/firm/main_ledger_folder.h"
#include "ledger/core/posting/journal_differences.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "shared/core/text_format.h"

#include <algorithm>

namespace morvel::livestock {

namespace {

const QString origin_prefix = QStringLiteral("zvířata ");

ledger::DifferenceRule difference_rule(const LivestockPostingRun& run) {
    ledger::DifferenceRule rule;
    rule.year = run.year;
    rule.month = run.month;
    for (int block = GroupBlock; block <= IncreaseBlock; ++block) rule.origins << livestock_origin(block);
    rule.key_columns = {QStringLiteral("Puvod"), QStringLiteral("Su"), QStringLiteral("Au"), QStringLiteral("St"),
                        QStringLiteral("Vykon")};
    rule.unit_columns = {QStringLiteral("Nj1"), QStringLiteral("Nj2")};
    // A change of pieces or kilograms alone, with the crowns unchanged, reaches no journal row.
    rule.units_alone = false;
    rule.common = {{QStringLiteral("Datum_Zuctovani"), QVariant::fromValue(last_day_of(run.month, run.year))},
                   {QStringLiteral("Doklad"), run.document}};
    return rule;
}

int block_of(const ledger::JournalRow& row) {
    const QString origin = row.value(QStringLiteral("Puvod")).toString();
    bool ok = false;
    const int block = origin.mid(origin_prefix.size(), 1).toInt(&ok);
    return ok ? block : 9;
}

// The order of the posting keys: kind, synthetic and analytic account, centre, output.
std::tuple<int, int, int, int, int> key_of(const ledger::JournalRow& row) {
    return {block_of(row), row.value(QStringLiteral("Su")).toInt(), row.value(QStringLiteral("Au")).toInt(),
            row.value(QStringLiteral("St")).toInt(), row.value(QStringLiteral("Vykon")).toInt()};
}

} // namespace

QString livestock_origin(int block) { return origin_prefix + QString::number(block); }

QString livestock_posting_text(int block) {
    switch (block) {
    case GroupBlock: return QStringLiteral("ZVIŘ: hromadná evidence");
    case EntryBlock: return QStringLiteral("ZVIŘ: evid. pol. - zařazení");
    case RemovalBlock: return QStringLiteral("ZVIŘ: evid. pol. - vyřazení");
    case DepreciationBlock: return QStringLiteral("ZVIŘ: evid. pol. - měsíční odpis");
    case GainBlock: return QStringLiteral("ZVIŘ: evid. pol. - přírůstky");
    case IncreaseBlock: return QStringLiteral("ZVIŘ: evid. pol. - povýš.hodn.");
    default: return QStringLiteral("?????");
    }
}

QString livestock_closed_month_text(int month, int year) {
    return ledger::closed_month_run_text(month, year, QStringLiteral("zvířat"));
}

QList<ledger::JournalRow> livestock_journal_rows(const QList<PostingWorkRow>& rows, const LivestockPostingRun& run,
                                                 const ledger::LedgerControlRecord& control) {
    QList<ledger::JournalRow> out;
    for (const PostingWorkRow& w : rows) {
        for (int side = 0; side < 2; ++side) {
            const int* a = w.accounts.data() + 4 * side;
            if (a[0] == 0) continue;
            ledger::JournalRow row{{QStringLiteral("Mesic_zuctovani"), run.month},
                                   {QStringLiteral("Puvod"), livestock_origin(w.block)},
                                   {QStringLiteral("Su"), a[0]},
                                   {QStringLiteral("Au"), a[1]},
                                   {QStringLiteral("St"), a[2]},
                                   {QStringLiteral("Kcs_MD"), side == 0 ? w.amount : 0.0},
                                   {QStringLiteral("Kcs_Dal"), side == 1 ? w.amount : 0.0}};
            if (a[3] != 0) row.insert(QStringLiteral("Vykon"), a[3]);
            if (control.is_result_account(a[0])) {
                row.insert(QStringLiteral("Nj1"), w.nj1);
                row.insert(QStringLiteral("Nj2"), w.nj2);
            }
            out << row;
        }
    }
    return out;
}

LedgerPlace settle_livestock_ledger(const LivestockLedger& ledger) {
    LedgerPlace place;
    if (!ledger::ledger_elsewhere(ledger.local, ledger.main)) {
        place.label = QStringLiteral("Účetnictví se vede na tomto počítači.");
        return place;
    }
    place.refusal = ledger::main_ledger_files_fault(ledger.main);
    if (!place.refusal.isEmpty()) return place;
    try {
        ledger::copy_main_ledger_control(resolve_path(ledger.main), resolve_path(ledger.local));
    } catch (const FileError& e) {
        place.refusal = e.message();
        return place;
    }
    place.label = QStringLiteral("Účetní soubory se zapisují na ") +
                  ledger::without_trailing_slash(ledger.main).toUpper() + QStringLiteral(".");
    return place;
}

ledger::PostingResult post_livestock_month(const QList<PostingWorkRow>& rows, const LivestockLedger& ledger,
                                           const LivestockPostingRun& run) {
    ledger::PostingResult refused;
    refused.status = ledger::PostingResult::Status::Failed;
    ledger::LedgerControlRecord control;
    try {
        control = ledger::LedgerControlRecord::load(ledger::ledger_control_path(resolve_path(ledger.local)));
    } catch (const FileError& e) {
        refused.message = e.message();
        return refused;
    }
    if (run.month < 1 || run.month > 12) {
        refused.status = ledger::PostingResult::Status::NoSuchMonth;
        refused.message = ledger::no_such_month_text();
        return refused;
    }
    if (control.is_month_closed(run.month)) {
        refused.status = ledger::PostingResult::Status::ClosedMonth;
        refused.message = livestock_closed_month_text(run.month, run.year);
        return refused;
    }
    const ledger::DifferenceRule rule = difference_rule(run);
    ledger::PostingRequest request;
    request.origin = livestock_origin(GroupBlock);
    request.year = run.year;
    request.month = run.month;
    request.batch = ledger::BatchRule::highest_plus_one();
    request.closed_month_text = [&run](int month) { return livestock_closed_month_text(month, run.year); };
    // The earlier rows are read inside the write, so two postings at once cannot both add the month.
    request.before_append = [&rule](store::Database& db, QList<ledger::JournalRow>& journal_rows) {
        journal_rows = ledger::net_against_earlier(db, journal_rows, rule);
        std::stable_sort(journal_rows.begin(), journal_rows.end(),
                         [](const ledger::JournalRow& a, const ledger::JournalRow& b) { return key_of(a) < key_of(b); });
        for (ledger::JournalRow& row : journal_rows)
            row.insert(QStringLiteral("Text"), livestock_posting_text(block_of(row)));
    };
    return ledger::post_to_journal(resolve_path(ledger.main), livestock_journal_rows(rows, run, control), request);
}

} // namespace morvel::livestock
