#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "recap_journal_fixture.h"

#include <cmath>

namespace morvel::test {

// A firm of 2026 with costs 500-599 and revenues 600-699, whose journal rows name an output and a
// cost centre.
struct CostsFixture : LedgerJournalFixture {
    ledger::LedgerControlRecord control;

    CostsFixture() {
        control.cost_range1_from = 500;
        control.cost_range1_to = 599;
        control.revenue_range1_from = 600;
        control.revenue_range1_to = 699;
        control.save(session.ledgerFolder + QStringLiteral("/rid_ucet.idx"));
    }

    // A row on `su`/`au` of `output` and `centre`: a positive amount on the debit side, a negative one
    // on the credit side.
    qint64 cost(int month, int su, int au, int output, int centre, double amount, QVariantHash more = {}) {
        more.insert(QStringLiteral("Vykon"), output);
        more.insert(QStringLiteral("St"), centre);
        return add({month, 2026, 1, su, au, amount > 0 ? QVariant(amount) : QVariant(0.0),
                    amount < 0 ? QVariant(-amount) : QVariant(0.0), more});
    }

    double sum(const QString& sql, const QVariantList& params = {}) {
        return db().scalar(sql, params).toDouble();
    }
};

inline bool same_amount(double a, double b) {
    return std::fabs(a - b) < 0.001;
}

} // namespace morvel::test
