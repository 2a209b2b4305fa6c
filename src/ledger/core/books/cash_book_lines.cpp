/*
 * Turns the sorted rows of a work table into printed lines in a single pass. The query feeds one
 * row at a time to a run object, which compares it with the account and month of the row before
 * and, when either changes, first writes the closing lines of what has ended. Three sums run side
 * by side: the balance, the month's turnover and the period's turnover. After the last row
 * finish() must be called, as it closes the last account and adds the end line.
 */
#include "ledger/core/books/cash_book_lines.h"

#include "ledger/core/books/book_texts.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"

namespace morvel::ledger {

namespace {

using Kind = CashBookLine::Kind;

const QString kDots = QStringLiteral("...   ");

QString two(int month) {
    return digits(month, 2);
}

class CashBookRun {
public:
    CashBookRun(int cash_account, const BookPeriod& p) : cash_(cash_account), p_(p) {}

    void take(int month, const QDate& date, int document, int au, double md, double dal, const QString& text,
              int polozka) {
        // Closing comes before au_ and month_ are overwritten, because the closing lines are
        // labelled from the old values. The account is tested first: close_analytic() closes the
        // month too, so a change from account 1 in March to account 2 in March still ends March.
        if (started_ && au != au_) close_analytic();
        else if (started_ && month != month_) close_month();
        if (!started_ || au != au_) open_analytic(au);
        started_ = true;
        au_ = au;
        month_ = month;
        if (month == 0) {
            // The opening state enters just the balance. An opening of 1 000 debit and 200 credit
            // gives 800, and a following receipt of 50 gives 850, while the month's and the
            // period's turnover show 50.
            balance_ = DebitCreditSum();
            balance_.add(md, dal);
            CashBookLine line;
            line.kind = Kind::Opening;
            line.label = QStringLiteral("Stav k 1.%1.%2:").arg(p_.first_text).arg(p_.year);
            set_balance(line);
            lines_ << line;
            return;
        }
        balance_.add(md, dal);
        month_sum_.add(md, dal);
        period_sum_.add(md, dal);
        CashBookLine line;
        line.kind = Kind::Row;
        line.au = QString::number(au);
        line.month = QString::number(month);
        line.polozka = QString::number(polozka);
        line.date = date.isValid() ? date.toString(QStringLiteral("d.M.yyyy")) : QString();
        line.document = QString::number(document);
        line.text = text;
        line.amount = {md, dal};
        line.receipt = amount_or(md, kDots);
        line.expense = amount_or(dal, kDots);
        set_balance(line);
        lines_ << line;
    }

    QList<CashBookLine> finish() {
        // With no rows at all the book consists of the end line alone.
        if (started_) close_analytic();
        CashBookLine end;
        end.kind = Kind::End;
        end.label = QStringLiteral("<<<  konec tisku >>>");
        lines_ << end;
        return lines_;
    }

private:
    // Debit less credit, so receipts raise the balance and expenses lower it.
    void set_balance(CashBookLine& line) const {
        line.balance = balance_.value().difference();
        line.balance_text = amount_text(line.balance);
    }

    void open_analytic(int au) {
        CashBookLine heading;
        heading.kind = Kind::Heading;
        heading.edge = QStringLiteral("SÚ %1 / %2").arg(cash_).arg(digits(au, 3));
        lines_ << heading;
    }

    void close_month() {
        // After an opening row month_ is 0, which is no month to close; without this the first
        // posting would print a turnover for month 0.
        if (month_ == 0) return;
        const DebitCredit sums = month_sum_.value();
        CashBookLine turnover;
        turnover.kind = Kind::MonthTurnover;
        turnover.label = QStringLiteral("Obrat za měsíc %1/%2:").arg(two(month_)).arg(p_.year, 4, 10, QLatin1Char('0'));
        turnover.amount = sums;
        turnover.receipt = amount_text(sums.md);
        turnover.expense = amount_text(sums.dal);
        lines_ << turnover;
        CashBookLine balance;
        balance.kind = Kind::MonthBalance;
        balance.label = QStringLiteral("Zůstatek k %1.%2.%3")
                            .arg(two(days_in_month(month_, p_.year)), two(month_))
                            .arg(p_.year);
        set_balance(balance);
        lines_ << balance;
        // Only the month's sum starts again; the balance and the period's sum run on into the next
        // month.
        month_sum_.clear();
    }

    void close_analytic() {
        close_month();
        // For a single month the month's turnover already says the same.
        if (p_.first_month != p_.last_month) {
            const DebitCredit sums = period_sum_.value();
            CashBookLine turnover;
            turnover.kind = Kind::PeriodTurnover;
            turnover.label = QStringLiteral("CELKOVÝ  OBRAT  %1 - %2 / %3 :")
                                 .arg(two(p_.first_month), two(p_.last_month))
                                 .arg(p_.year);
            turnover.amount = sums;
            turnover.receipt = amount_text(sums.md);
            turnover.expense = amount_text(sums.dal);
            lines_ << turnover;
        }
        period_sum_.clear();
        balance_.clear();
    }

    int cash_;
    const BookPeriod& p_;
    QList<CashBookLine> lines_;
    bool started_ = false;
    int au_ = 0, month_ = 0;
    DebitCreditSum balance_, month_sum_, period_sum_;
};

} // namespace

QString cash_book_title(const BookPeriod& p) {
    if (p.first_month == p.last_month)
        return QStringLiteral("POKLADNÍ  KNIHA  -  %1 / %2").arg(two(p.first_month)).arg(p.year);
    return QStringLiteral("POKLADNÍ  KNIHA  %1 - %2 / %3").arg(two(p.first_month), two(p.last_month)).arg(p.year);
}

QList<CashBookLine> cash_book_lines(store::Database& db, const QString& table, int cash_account,
                                    const BookPeriod& period) {
    CashBookRun run(cash_account, period);
    // take() relies on this order: one account's rows together, its months rising, and month 0
    // ahead of the postings.
    store::Query q = db.query(QStringLiteral("SELECT Mesic_zuctovani, Datum_Zuctovani, Doklad, Au, Kcs_MD, Kcs_Dal, "
                                             "Text, Polozka_ucetnictvi FROM %1 "
                                             "ORDER BY Au, Mesic_zuctovani, Datum_Zuctovani, Pocitadlo")
                                  .arg(table));
    while (q.next())
        run.take(q.value(0).toInt(), q.value(1).toDate(), q.value(2).toInt(), q.value(3).toInt(),
                 q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toString(), q.value(7).toInt());
    return run.finish();
}

} // namespace morvel::ledger
