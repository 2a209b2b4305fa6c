/*
 * Turns the text cells of the work-in-progress settings into account and output numbers, then
 * tells which accounts count as costs to settle and which rows are already posted work in
 * progress. Accounts are compared as one key, SU x 1000 + AU, so 501/100 becomes 501100.
 */
#include "ledger/core/costs/wip_plan.h"

#include "ledger/core/entry/entry_text_rules.h"

namespace morvel::ledger {

namespace {

int plan_number(const QString& text) {
    return je_udaj(text) ? text.trimmed().toInt() : 0;
}

} // namespace

WipPlan WipPlan::from(const WipSettings& s) {
    WipPlan p;
    p.current_from = plan_number(s.current_outputs_from);
    p.current_to = plan_number(s.current_outputs_to);
    p.next_from = plan_number(s.next_outputs_from);
    p.next_to = plan_number(s.next_outputs_to);
    p.current_md = {plan_number(s.current_accounts[0]), plan_number(s.current_accounts[1])};
    p.current_dal = {plan_number(s.current_accounts[2]), plan_number(s.current_accounts[3])};
    p.next_md = {plan_number(s.next_accounts[0]), plan_number(s.next_accounts[1])};
    p.next_dal = {plan_number(s.next_accounts[2]), plan_number(s.next_accounts[3])};
    p.centres_on_debit = s.centres_on_121;
    for (int row = 0; row < 6; ++row) {
        const QString* cells = &s.intervals[row * 4];
        if (!je_udaj(cells[0]) && !je_udaj(cells[1]) && !je_udaj(cells[2]) && !je_udaj(cells[3])) continue;
        // Cells 0 and 1 give the lower bound, cells 2 and 3 the upper one: 501, 0, 549, 999 makes
        // 501000 to 549999, both ends included.
        p.ranges << Range{plan_number(cells[0]) * 1000 + plan_number(cells[1]), plan_number(cells[2]) * 1000 + plan_number(cells[3])};
    }
    for (const QString& v : s.harvested_outputs)
        if (je_udaj(v)) p.harvested.insert(plan_number(v));
    return p;
}

bool WipPlan::admits(int su, int au) const {
    const int key = su * 1000 + au;
    // An unset credit account has key 0, so the test for 0 keeps it from matching a row without an
    // account.
    if (key != 0 && (key == current_dal.key() || key == next_dal.key())) return true;
    for (const Range& r : ranges)
        if (key >= r.from && key <= r.to) return true;
    return false;
}

bool WipPlan::is_posted_wip(int su, int au, int output) const {
    const int key = su * 1000 + au;
    if (key == 0) return false;
    // A credit account counts only together with outputs of its own year.
    return (in_current(output) && key == current_dal.key()) || (in_next(output) && key == next_dal.key());
}

} // namespace morvel::ledger
