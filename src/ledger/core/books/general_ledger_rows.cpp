#include "ledger/core/books/general_ledger_rows.h"

#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"

namespace morvel::ledger {

namespace {

// The period numbers that enter the opening state: below the first month and not after the last.
int opening_limit(const BookPeriod& p) {
    return std::min(p.first(), p.last() + 1);
}

// Reads through the balances index alone.
std::map<std::pair<int, int>, DebitCredit> opening_states(store::Database& db, const BookPeriod& p) {
    const int limit = opening_limit(p);
    store::Query q = db.query(QStringLiteral("SELECT Su, Au, Kcs_MD, Kcs_Dal FROM Uctovano "
                                             "WHERE Su <> 0 AND (Rok_zuctovani < ? OR "
                                             "(Rok_zuctovani = ? AND Mesic_zuctovani < ?)) "
                                             "ORDER BY Su, Au"),
                              {limit / 100, limit / 100, limit % 100});
    std::map<std::pair<int, int>, DebitCredit> openings;
    std::pair<int, int> account{-1, -1};
    DebitCreditSum sum;
    auto keep = [&] {
        const DebitCredit value = sum.value();
        if (account.first >= 0 && (value.md != 0 || value.dal != 0)) openings[account] = value;
    };
    while (q.next()) {
        const std::pair<int, int> row_account{q.value(0).toInt(), q.value(1).toInt()};
        if (row_account != account) {
            keep();
            account = row_account;
            sum.clear();
        }
        sum.add(q.value(2).toDouble(), q.value(3).toDouble());
    }
    keep();
    return openings;
}

// The period's rows in book order. Walking the balances index by account and month, only the rows
// of one account's month are sorted, so the first rows come at once; a journal without that index
// is sorted whole.
store::Query period_rows(store::Database& db, const BookPeriod& p) {
    const QString sql = QStringLiteral(
        "SELECT Pocitadlo, Mesic_zuctovani, Davka, Datum_Zuctovani, Doklad, Su, Au, St, Vykon, "
        "Kcs_MD, Kcs_Dal, Text, Cfa, Nj1, Nj2, Puvod, Dod_odb FROM Uctovano %1 "
        "WHERE Su <> 0 AND Rok_zuctovani = ? AND Mesic_zuctovani BETWEEN ? AND ? "
        "ORDER BY Su, Au, Rok_zuctovani, Mesic_zuctovani, Doklad, St, Pocitadlo");
    const QVariantList params{p.year, p.first_month, p.last_month};
    try {
        return db.query(sql.arg(QStringLiteral("INDEXED BY ") + journal_balances_index.name), params);
    } catch (const store::StoreError&) {
        return db.query(sql.arg(QString()), params);
    }
}

} // namespace

GeneralLedgerRows::GeneralLedgerRows(store::Database& db, const BookPeriod& period) : db_(db), period_(period) {
    restart();
}

void GeneralLedgerRows::restart() {
    rows_.reset();
    pending_.reset();
    openings_.clear();
    if (!db_.tableExists(journal_table_name)) {
        next_opening_ = openings_.end();
        return;
    }
    openings_ = opening_states(db_, period_);
    next_opening_ = openings_.begin();
    if (period_.first_month <= period_.last_month) rows_.emplace(period_rows(db_, period_));
    pending_ = take_period_row();
}

std::optional<GeneralLedgerRow> GeneralLedgerRows::take_period_row() {
    if (!rows_) return std::nullopt;
    if (!rows_->next()) {
        rows_.reset();  // lets other programs write the journal while the preview stays open
        return std::nullopt;
    }
    const store::Query& q = *rows_;
    GeneralLedgerRow r;
    r.polozka = q.value(0).toInt();
    r.month = q.value(1).toInt();
    r.batch = q.value(2).toInt();
    r.date = q.value(3).toDate();
    r.document = q.value(4).toInt();
    r.su = q.value(5).toInt();
    r.au = q.value(6).toInt();
    r.st = q.value(7).toInt();
    r.output = q.value(8).toInt();
    r.md = q.value(9).toDouble();
    r.dal = q.value(10).toDouble();
    r.text = q.value(11).toString();
    r.invoice = q.value(12).toDouble();
    r.nj1 = q.value(13).toDouble();
    r.nj2 = q.value(14).toDouble();
    r.origin = q.value(15).toString();
    r.partner = q.value(16).toInt();
    return r;
}

std::optional<GeneralLedgerRow> GeneralLedgerRows::next() {
    const bool opening_first =
        next_opening_ != openings_.end() &&
        (!pending_ || next_opening_->first <= std::make_pair(pending_->su, pending_->au));
    if (opening_first) {
        GeneralLedgerRow r;
        r.su = next_opening_->first.first;
        r.au = next_opening_->first.second;
        r.md = next_opening_->second.md;
        r.dal = next_opening_->second.dal;
        ++next_opening_;
        return r;
    }
    std::optional<GeneralLedgerRow> row = std::move(pending_);
    if (row) pending_ = take_period_row();
    return row;
}

} // namespace morvel::ledger
