#include "ledger/core/books/account_chart.h"

#include "platform/store/database.h"

namespace morvel::ledger {

namespace {

const AccountChart::Account& missing_account() {
    static const AccountChart::Account missing{QStringLiteral("AKT"), QStringLiteral("účet není v osnově")};
    return missing;
}

} // namespace

DebitCredit balance_on_side(const QString& kind, DebitCredit p) {
    const QString k = kind.trimmed().toUpper();
    const bool on_credit = k == QLatin1String("PAS") || (k == QLatin1String("ZUS") && p.dal > p.md);
    // A kind the chart does not know keeps the debit side, as a missing account does.
    if (on_credit) return {0, p.dal - p.md};
    return {p.md - p.dal, 0};
}

AccountChart::AccountChart(store::Database& db) {
    if (!db.tableExists(QStringLiteral("Osnova"))) return;
    store::Query q = db.query(QStringLiteral("SELECT Su, Au, Nazev, Aktivni FROM Osnova ORDER BY Su, Au, Pocitadlo"));
    while (q.next()) {
        const std::pair<int, int> key{q.value(0).toInt(), q.value(1).toInt()};
        if (accounts_.count(key)) continue;
        accounts_[key] = Account{q.value(3).toString().trimmed(), q.value(2).toString()};
    }
}

const AccountChart::Account& AccountChart::analytic(int su, int au) {
    const auto found = accounts_.find({su, au});
    last_su_ = su;
    last_ = found == accounts_.end() ? nullptr : &found->second;
    return last_ ? *last_ : missing_account();
}

const AccountChart::Account& AccountChart::synthetic(int su) {
    if (last_ && last_su_ == su) return *last_;
    const auto found = accounts_.lower_bound({su, -32768});
    if (found == accounts_.end() || found->first.first != su) return missing_account();
    last_su_ = su;
    last_ = &found->second;
    return *last_;
}

} // namespace morvel::ledger
