#pragma once
#include "shared/core/amounts.h"

namespace morvel::ledger {

// A debit (MD) and credit (Dal) pair.
struct DebitCredit {
    double md = 0;
    double dal = 0;

    double difference() const { return md - dal; }
    // Either side beyond ±0.001.
    bool holds_amount() const;
};

// A debit and credit pair summed without binary noise.
class DebitCreditSum {
public:
    void add(double md, double dal) {
        md_.add(md);
        dal_.add(dal);
    }
    void add(const DebitCredit& pair) { add(pair.md, pair.dal); }
    void add(const DebitCreditSum& other) {
        md_.add(other.md_);
        dal_.add(other.dal_);
    }
    DebitCredit value() const { return {md_.value(), dal_.value()}; }
    void clear() { *this = DebitCreditSum(); }

private:
    AmountSum md_, dal_;
};

} // namespace morvel::ledger
