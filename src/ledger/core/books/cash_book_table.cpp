/*
 * Builds the cash book's work table in two phases. First it reads the journal rows of one account,
 * sorted by analytic account, and gathers in memory an opening sum per analytic account and the
 * rows inside the period. Then it writes what was gathered in a single transaction. An interrupted
 * reading returns before anything is inserted.
 */
#include "ledger/core/books/cash_book_table.h"

#include "ledger/core/books/debit_credit.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"

#include <vector>

namespace morvel::ledger {

namespace {

// The rows of the work table, gathered before anything is written so that the journal is only read.
class CashBookRows {
public:
    explicit CashBookRows(const BookPeriod& period) : period_(period) {}

    void take(const store::Query& q) {
        const int su = q.value(0).toInt(), au = q.value(1).toInt();
        // A new analytic account ends the one before, so the opening is stored under the old su_
        // and au_ before these change. This comes ahead of the period tests, as even an account
        // with nothing but later rows must not inherit the former one's sum.
        if (au != au_) {
            flush_opening();
            au_ = au;
            su_ = su;
        }
        // Rows before the first period go into the opening sum, rows after the last are dropped.
        const int period = period_number(q.value(2).toInt(), q.value(3).toInt());
        if (period > period_.last()) return;
        if (period < period_.first()) {
            opening_.add(q.value(6).toDouble(), q.value(7).toDouble());
            return;
        }
        // Values stand in the column order of the INSERT below; the journal's Pocitadlo goes last,
        // into Polozka_ucetnictvi.
        rows_.push_back({q.value(3), q.value(4), q.value(5), su, au, q.value(6), q.value(7), q.value(8), q.value(9)});
    }

    // The opening row follows its account's postings in rows_, yet sorts first in By_Tr1, since
    // its month is 0 and the month comes ahead of Pocitadlo there.
    void flush_opening() {
        const DebitCredit sums = opening_.value();
        if (au_ >= 0 && (sums.md != 0 || sums.dal != 0))
            rows_.push_back({0, QVariant(), QVariant(), su_, au_, sums.md, sums.dal, QVariant(), QVariant()});
        opening_.clear();
    }

    const std::vector<QVariantList>& rows() const { return rows_; }

private:
    const BookPeriod& period_;
    // -1 means no row taken yet, which makes the first flush_opening() store nothing.
    int su_ = -1, au_ = -1;
    DebitCreditSum opening_;
    std::vector<QVariantList> rows_;
};

} // namespace

store::TableDef cash_book_table_def() {
    return store::TableBuilder(QStringLiteral("PK"))
        .autoInc("Pocitadlo")
        .smallInt("Mesic_zuctovani")
        .date("Datum_Zuctovani")
        .integer("Doklad")
        .smallInt("Su")
        .smallInt("Au")
        .number("Kcs_MD")
        .number("Kcs_Dal")
        .text("Text", 30)
        .integer("Polozka_ucetnictvi")
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Tr1", {"Au", "Mesic_zuctovani", "Datum_zuctovani", "Pocitadlo"});
}

std::unique_ptr<WorkTable> build_cash_book_table(store::Database& db, int cash_account, int analytic,
                                                 const BookPeriod& period, const RunProgress& progress) {
    auto table = std::make_unique<WorkTable>(db, cash_book_table_def(), QStringLiteral("PK"));
    // No cash account chosen (0): the book stays empty.
    if (cash_account == 0 || !db.tableExists(journal_table_name)) return table;
    const QString filter = analytic >= 0 ? QStringLiteral(" AND Au = ?") : QString();
    QVariantList params{cash_account};
    if (analytic >= 0) params << analytic;
    const qint64 total = db.scalar(QStringLiteral("SELECT count(*) FROM Uctovano WHERE Su = ?") + filter, params).toLongLong();
    qint64 done = 0;
    CashBookRows rows(period);
    {
        store::Query q = db.query(QStringLiteral("SELECT Su, Au, Rok_zuctovani, Mesic_zuctovani, Datum_Zuctovani, "
                                                 "Doklad, Kcs_MD, Kcs_Dal, Text, Pocitadlo FROM Uctovano WHERE Su = ?") +
                                      filter +
                                      QStringLiteral(" ORDER BY Su, Au, St, Rok_zuctovani, Mesic_zuctovani, "
                                                     "Doklad, Pocitadlo"),
                                  params);
        while (q.next()) {
            if (++done % book_progress_step == 0 && !go_on(progress, done, total)) return nullptr;
            rows.take(q);
        }
        // No change of account follows the last row, so its opening is stored here.
        rows.flush_opening();
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (Mesic_zuctovani, Datum_Zuctovani, Doklad, Su, Au, Kcs_MD, "
                                          "Kcs_Dal, Text, Polozka_ucetnictvi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(table->name());
    db.transaction([&] {
        for (const QVariantList& row : rows.rows()) db.exec(insert, row);
    }, {table->name()});
    return table;
}

} // namespace morvel::ledger
