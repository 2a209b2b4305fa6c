#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

// One rule text of Pred_zas resolved: "501/05,1" is account 501, analytic 5, natural unit 1.
struct PostingRule {
    int account = 0;      // synthetic account
    int analytic = 0;
    int naturalUnit = 0;  // 0 none, 1 -> Nj1, 2 -> Nj2
};

// The rule a text stands for, or nothing when it is none of the permitted forms (SSS, SSS/A,
// SSS/AA, SSS/AAA, each optionally followed by ",N" with N 1 or 2). The asset account never
// takes a natural unit.
std::optional<PostingRule> parse_posting_rule(const QString& text, bool asset_column);
// A rule text as accountants read it: a synthetic account written with fewer than three digits
// takes its leading zeros ("42/5" reads "042/5"); any other text as it is.
QString posting_rule_shown_text(const QString& text);

// The asset account of a group is its rule with movement type 0.
constexpr int asset_rule_type = 0;

// The grid of the rule editor: one row per material group, one cell per rule kind (the asset
// account, then each movement type); a blank cell has no rule.
struct PostingRuleGrid {
    QList<int> groups;          // Skupiny in the order of by_skupina
    QList<int> movementTypes;   // druh_poh in the order of by_pohyb
    // (group, movement type or asset_rule_type) -> rule text as typed
    QMap<std::pair<int, int>, QString> cells;

    QString cell(int group, int type) const { return cells.value({group, type}); }
};

// The complete check of the grid, one line a fault in the order the user reads them; empty when
// the grid may be saved.
QStringList posting_rule_faults(const PostingRuleGrid& grid);

// The grid over the stock folder's groups, movement types and rules; rules of groups or types no
// longer listed are left out.
PostingRuleGrid load_posting_rule_grid(store::Database& db);

// Replaces the rules with the grid's non-blank cells in one transaction: each group's asset
// account first, then its movement types in order.
void save_posting_rule_grid(store::Database& db, const PostingRuleGrid& grid);

// Every stored rule: (group, movement type) -> rule text (the first row of the pair).
QMap<std::pair<int, int>, QString> read_posting_rules(store::Database& db);
// Every stored rule text of each pair, in stored order, for the posting.
QMap<std::pair<int, int>, QStringList> read_posting_rule_texts(store::Database& db);

// The rule of the first text that is one of the permitted forms: the posting passes over rows it
// cannot read and goes on searching.
std::optional<PostingRule> first_valid_rule(const QStringList& texts, bool asset_column);

} // namespace morvel::stock
