#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/posting/journal_row.h"
#include "ledger/core/run_progress.h"
#include "stock/core/control/stock_control_record.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <compare>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

// What a month's posting is computed from.
struct StockPostingInput {
    int month = 0;
    int year = 0;
    std::optional<qint64> commonDocument;  // one document for the whole run; else each movement's own
    StockControlRecord control;
    ledger::LedgerControlRecord ledgerControl;
    QMap<std::pair<int, int>, QStringList> rules;  // (group, movement type) -> its rule texts in stored order
};

// The sums of one journal key: document, account, centre, activity and calculation unit.
struct PostingKey {
    qint64 document = 0;
    int account = 0;
    int analytic = 0;
    int centre = 0;
    int activity = 0;  // Vykon, 0 = none
    int unit = 0;      // Kalk_jed, 0 = none
    auto operator<=>(const PostingKey&) const = default;
};
struct PostingSums {
    double debit = 0, credit = 0, nj1 = 0, nj2 = 0;
};

struct PostingLines {
    QMap<PostingKey, PostingSums> lines;
    QStringList missing;   // "Nenalezené kódy": one line per movement and missing rule
    bool stopped = false;  // "Přerušit"
    qint64 movements = 0;
};

// The month's movements of `movements_table` (a table `db` names) summed per key by the rules.
PostingLines collect_posting_lines(store::Database& db, const QString& movements_table, const StockPostingInput& in,
                                   const ledger::RunProgress& progress = {});

// The journal rows of the lines, one per key with both its sides, before netting against earlier
// runs.
QList<ledger::JournalRow> posting_rows(const PostingLines& lines);

// The text and origin of the rows of the stock posting.
inline QString stock_posting_origin() { return QStringLiteral("zásoby"); }
QString stock_posting_text(int month, int year);

} // namespace morvel::stock
