#pragma once
#include "livestock/core/posting/posting_rules.h"
#include "platform/date_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

class LivestockCodeLists;

// The kinds of a month's livestock posting; the digit is also the kind its journal rows carry.
enum PostingBlock {
    GroupBlock = 1,         // movements of the group records
    EntryBlock = 2,         // animals entering the item records
    RemovalBlock = 3,       // animals leaving them
    DepreciationBlock = 4,  // monthly accounting depreciation
    GainBlock = 5,          // weight gains
    IncreaseBlock = 6,      // value increases
};

// Inventory numbers of summed rows.
constexpr double summed_depreciation_number = -1;
constexpr double summed_gain_number = -999;

// A row of the month's posting work: one movement on the accounts of one rule, the rule's sides
// already turned into numbers. Amounts, pieces and kilograms are positive for removals too.
struct PostingWorkRow {
    int counter = 0;  // order of writing
    int block = GroupBlock;
    int category = 0;
    int movement = 0;  // 0 for depreciation
    int stable = 0;
    DateValue date;
    qint64 document = 0;
    int pieces = 0;
    double kg = 0;
    double price = 0;
    double amount = 0;
    double inventory_number = 0;  // 0 for group rows
    std::array<int, 8> accounts{};
    double nj1 = 0, nj2 = 0;
    QString value_letter;  // "V" or "Z" for item entries and removals
    QString sort_key;
};

struct PostingMonth {
    int month = 0;
    int year = 0;
    bool depreciation_summed = true;  // "sumárně": per category and stable, else animal by animal
    bool gains_summed = true;
    int gain_movement = 0;      // from rid_zvir.idx
    int increase_movement = 0;
};

// The month's posting work in the order of the working papers (block, sort key, writing), or the
// error lines of the first step that found any; then there are no rows.
struct PostingWork {
    QList<PostingWorkRow> rows;
    QStringList errors;
    bool ok() const { return errors.isEmpty(); }
};
// `status` names each step as it starts ("Účtuji  zvířata  hromadná.").
PostingWork build_posting_work(store::Database& db, const LivestockCodeLists& lists, const PostingMonth& month,
                               const std::function<void(const QString&)>& status = {});

// The rule's number for a row of category `category` in stable `stable`; adds the fault to
// `errors` and gives 0 when the category or its stable's centre cannot be found.
std::array<int, 8> resolve_rule_accounts(const LivestockPostingRule& rule, const LivestockCodeLists& lists,
                                         int category, int stable, QStringList& errors);

// The date of the last day of the month.
DateValue last_day_of(int month, int year);

} // namespace morvel::livestock
