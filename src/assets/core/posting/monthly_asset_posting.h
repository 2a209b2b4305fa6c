#pragma once
#include "assets/core/posting/asset_posting_list.h"
#include "assets/core/posting/asset_posting_rules.h"
#include "ledger/core/posting/journal_posting.h"

#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::assets {

// One month of the register to post.
struct AssetMonthRun {
    int month = 0;
    int year = 0;
    qint64 document = 0;
    bool machines = false;  // depreciation carries the asset's machine number as calculation unit
};

// An asset as the posting reads it from the register.
struct PostedAsset {
    QString number;
    int placed_month = 0, placed_year = 0, placing_code = 0;
    int disposal_month = 0, disposal_code = 0;
    int accounting_group = 0, centre = 0, output = 0, machine = 0;
    double price = 0, accumulated = 0;  // at 1 January, or at placing this year
    std::array<double, 12> prices{}, depreciation{};

    bool heldIn(int month, int year) const;
    // What the month's events post: a change of the entry price within the month, and at a
    // disposal the price at the end of the month before and the net value left then.
    double priceChange(int month) const;
    double priceBeforeDisposal() const;
    double netValueAtDisposal(int year) const;
};

QList<PostedAsset> read_posted_assets(store::Database& assets_db);

// The register's events of the month on the rules' accounts, and the codes no rule carries
// ("Kód 5 nenalezen (IČ 1001)."), one line each.
struct AssetMonthLines {
    AssetPostingList lines;
    QStringList missingCodes;
};
AssetMonthLines gather_month_lines(const QList<PostedAsset>& assets, const QList<AssetPostingRule>& rules,
                                   const AssetMonthRun& run, const std::function<bool(int su)>& result_account);

// Enters the journal's earlier rows of the month posted from the register with the opposite
// sign, so that what is left is what this run has to add. The origin keeps 15 characters of an
// inventory number: where two assets of the month share them, their earlier rows are matched
// against both together, and a change that cannot be told to one of them is refused, naming both
// (the message is returned; `lines` is then left as it was).
QString net_earlier_asset_rows(store::Database& ledger_db, const AssetMonthRun& run, AssetPostingList& lines);

// The journal rows of the lines, debit before credit, in the lines' order.
QList<ledger::JournalRow> asset_journal_rows(const QList<AssetPostingLine>& lines, const AssetMonthRun& run);

// The whole month's posting into the journal of `ledger_folder`: refused for a closed month or
// while codes are missing (nothing written); otherwise the differences against earlier runs go in
// under a new batch, all or nothing.
struct AssetPostingOutcome {
    ledger::PostingResult result;
    QStringList missingCodes;
    bool posted() const { return result.posted(); }
};
AssetPostingOutcome post_asset_month(store::Database& assets_db, const QString& ledger_folder, const AssetMonthRun& run);

// The same into the main computer's ledger when it is not this computer's: its files are checked
// and its control record copied over the local one first.
AssetPostingOutcome post_asset_month_to(store::Database& assets_db, const QString& local_ledger,
                                        const QString& main_ledger, const AssetMonthRun& run);

// The refusal while rule codes are missing.
QString missing_codes_text();

} // namespace morvel::assets
