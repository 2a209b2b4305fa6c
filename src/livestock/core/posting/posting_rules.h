#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

struct Category;
class LivestockCodeLists;

// The movement of a category's monthly depreciation rule.
constexpr int depreciation_rule_movement = -1;

// A row of Predpis: which accounts a movement of a category is posted to. `accounts` holds the
// debit synthetic account, analytic account, cost centre and output, then the credit side's;
// -1 stands for the category's own (the cost centre its stable gives), an output of -2 for 300 +
// stable and -3 for 700 + stable; a synthetic account of 0 leaves that side unposted.
struct LivestockPostingRule {
    qint64 id = 0;
    int category = 0;
    int movement = 0;
    std::array<int, 8> accounts{};
    int value_kind = 0;  // 0 not an asset, 1 acquisition value, 2 residual value
    bool natural_units = false;
};

enum class RuleOrder { TableOrder, ByCategory, ByMovement };

QList<LivestockPostingRule> read_livestock_posting_rules(store::Database& db, RuleOrder order);
// A new rule (id 0: the id is set) or the rule's row written over.
void save_livestock_posting_rule(store::Database& db, LivestockPostingRule& rule);

// The run's check of every rule ("kat. 0, pohyb 2 :  nepřípustné číslo kategorie"), in the order given.
QStringList check_posting_rules(const QList<LivestockPostingRule>& rules);

// "Kontrola úplnosti účetního předpisu": combinations the categories permit without a rule, and
// rules no category asks for (a second rule of one pair among them), as the window lists them;
// an empty side shows two empty lines and "BEZ  CHYBY".
struct RuleCompleteness {
    QStringList missing, needless;
};
RuleCompleteness check_rule_completeness(const std::vector<Category>& categories,
                                         const QList<LivestockPostingRule>& rules_by_category);
QStringList completeness_list_lines(const QStringList& entries);

// "Hromadně přidej": the source category's rules (of one movement when given) copied to the
// target category beside whatever it has. The fields as typed (digits only).
struct RuleCopyOutcome {
    int added = 0;
    QString refusal;     // the message that stops the copy; empty when copied
    bool focus_source = false;
};
RuleCopyOutcome copy_category_rules(store::Database& db, const QString& target, const QString& source,
                                    const QString& movement);
QString rule_copy_done_text(int added);

// A side as the rule print and the working papers show it: "124 / 011 - 10   102", "... - "
// and "...   " for an empty analytic account and centre, a negative number after three spaces.
QString rule_side_text(int su, int au, int centre, int output);
// "Telata do 6 měsíců  -  nákup", for the depreciation rule "<category>  -  měsíční odpis".
QString rule_description(const LivestockCodeLists& lists, int category, int movement);
// The two calculated columns of the list: "POŘ.", "ZŮST." or empty; "ANO" or " NE".
QString rule_value_text(int value_kind);
QString rule_units_text(bool natural_units);

} // namespace morvel::livestock
