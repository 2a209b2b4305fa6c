#pragma once
#include "ledger/core/control/wip_settings.h"

#include <QList>
#include <QSet>

namespace morvel::ledger {

// The work-in-progress settings read as numbers.
struct WipPlan {
    struct Account {
        int su = 0, au = 0;
        int key() const { return su * 1000 + au; }
    };
    struct Range {
        int from = 0, to = 0;  // SU x 1000 + AU
    };
    int current_from = 0, current_to = 0;  // "Výkony běžného roku"
    int next_from = 0, next_to = 0;        // "Výkony příštího roku"
    Account current_md, current_dal, next_md, next_dal;
    bool centres_on_debit = false;  // "účtovat na střediska"
    QList<Range> ranges;            // the used rows of "Do zúčtování nedokončené výroby brát účty"
    QSet<int> harvested;            // "Výkony s ukončenou sklizní"

    static WipPlan from(const WipSettings& settings);

    bool in_current(int output) const { return output >= current_from && output <= current_to; }
    bool in_next(int output) const { return output >= next_from && output <= next_to; }
    // chci_ten_ucet: in one of the ranges, or one of the two credit accounts.
    bool admits(int su, int au) const;
    // The row is work in progress already posted for its output.
    bool is_posted_wip(int su, int au, int output) const;
};

} // namespace morvel::ledger
