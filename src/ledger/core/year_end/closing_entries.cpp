/*
 * Builds the opening rows of the next year from the journal, together with a protocol of what was
 * carried. close_journal feeds sorted rows to Closing, which collects one account and cost centre
 * at a time and settles the group when the key changes. Ordinary accounts open with one balance;
 * open-item accounts carry the individual rows of unsettled items. Result accounts also add up to
 * the year's result, which finish() posts last. The entries are only returned, not written to the
 * database.
 */
#include "ledger/core/year_end/closing_entries.h"

#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/year_end/journal_row_copy.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <QHash>
#include <cmath>

namespace morvel::ledger {

namespace {

// Rows of one account and cost centre, in the order of the walk.
struct AccountGroup {
    int su = 0, au = 0, st = 0;
    AmountSum balance;
    QList<JournalRow> open_item_rows;  // of an open-item account only
};

// Serves one run: add_row for each journal row in sorted order, then finish() once.
class Closing {
public:
    Closing(const LedgerControlRecord& control, const ClosingInput& input)
        : control_(control),
          input_(input),
          accounts_(closing_accounts(control.organisation_type)),
          protocol_(control, input.options) {}

    void add_row(const store::Query& q) {
        const int su = q.value(QStringLiteral("Su")).toInt();
        const int au = q.value(QStringLiteral("Au")).toInt();
        const int st = q.value(QStringLiteral("St")).toInt();
        // A group ends as soon as the key changes, so unsorted rows would split one account into
        // several groups, each with its own opening row.
        if (!group_ || group_->su != su || group_->au != au || group_->st != st) {
            finish_group();
            group_ = AccountGroup{su, au, st, {}, {}};
        }
        const double amount = AmountSum()
                                  .add(q.value(QStringLiteral("Kcs_MD")).toDouble())
                                  .add(-q.value(QStringLiteral("Kcs_Dal")).toDouble())
                                  .value();
        // Counted before the branches below, so no early return can leave a row out of the result.
        if (control_.is_result_account(su)) result_.add(amount);
        if (!control_.is_open_item_account(su)) {
            group_->balance.add(amount);
            return;
        }
        // Rows marked "(X)", in either case, are neither carried nor counted in the balance of
        // their item.
        if (q.value(QStringLiteral("Text")).toString().toUpper().contains(QLatin1String("(X)"))) return;
        group_->open_item_rows << copy_journal_row(q);
    }

    ClosingEntries finish() {
        // No further row arrives to close the last group, so it is settled here; with an empty
        // journal this does nothing.
        finish_group();
        const double r = result_.value();
        out_.result = r;
        if (std::fabs(r) >= 0.001) {
            // The result is debit minus credit, so a profit is negative: costs of 500 against
            // revenue of 800 give -300, which puts 300 on the credit side of 431 and 300 on the
            // debit side of the opening balance account.
            out_.rows << result_row(431, r > 0 ? r : 0, r > 0 ? 0 : -r);
            out_.rows << result_row(accounts_.opening_balance, r > 0 ? 0 : -r, r > 0 ? r : 0);
        }
        protocol_.add_result(r);
        out_.protocol = protocol_.entries();
        return out_;
    }

private:
    static double debit_minus_credit(const JournalRow& row) {
        return AmountSum()
            .add(row.value(QStringLiteral("Kcs_MD")).toDouble())
            .add(-row.value(QStringLiteral("Kcs_Dal")).toDouble())
            .value();
    }

    static QString key_of(const JournalRow& row) {
        return open_item_key(row.value(QStringLiteral("Su")).toInt(), row.value(QStringLiteral("Au")).toInt(),
                             row.value(QStringLiteral("St")).toInt(), row.value(QStringLiteral("Dod_odb")).toInt(),
                             row.value(QStringLiteral("Cfa")).toDouble());
    }

    void finish_group() {
        if (!group_) return;
        if (control_.is_open_item_account(group_->su))
            carry_open_items(*group_);
        else
            open_balance(*group_);
        group_.reset();
    }

    void open_balance(const AccountGroup& g) {
        const double b = g.balance.value();
        // Account 0 and balances that come to zero leave neither a row nor a protocol line.
        if (g.su == 0 || std::fabs(b) <= 0.001) return;
        const Account old_account{g.su, g.au};
        const Account account = input_.changes.apply(old_account);
        protocol_.add_account(b, old_account, g.st, account);
        // Result accounts appear in the protocol but get no opening row here, because their total
        // arrives through the 431 row. The test looks at the account after renaming.
        if (control_.is_result_account(account.su)) return;
        JournalRow row = opening_row(account.su, account.au, g.st, b > 0 ? b : 0, b > 0 ? 0 : -b);
        // Each opening row is followed by its counter row: a balance of 1200 gives 1200 debit here
        // and 1200 credit on the opening balance account, so the pair evens out.
        out_.rows << row << counter_row(b);
    }

    void carry_open_items(const AccountGroup& g) {
        QHash<QString, AmountSum> balances;
        // A first pass nets each item, because whether a row is carried depends on all rows of its
        // item, including later ones.
        for (const JournalRow& row : g.open_item_rows) balances[key_of(row)].add(debit_minus_credit(row));
        const Account old_account{g.su, g.au};
        const Account account = input_.changes.apply(old_account);
        for (JournalRow row : g.open_item_rows) {
            // An invoice of 1000 with a payment of 600 leaves 400 open, so both rows are carried;
            // with a payment of 1000 both are dropped. The key must be taken before the account is
            // renamed below, or the lookup would miss the balance stored under the old account.
            if (std::fabs(balances.value(key_of(row)).value()) < 0.001) continue;
            const double amount = debit_minus_credit(row);
            row[QStringLiteral("Su")] = account.su;
            row[QStringLiteral("Au")] = account.au;
            out_.rows << row;
            // A row that has no amount is still carried with its open item, but needs no counter
            // row.
            if (std::fabs(amount) >= 0.001) out_.rows << counter_row(amount);
            protocol_.add_account(amount, old_account, g.st, account);
        }
    }

    // Fields shared by the opening, counter and result rows. Kcs takes whichever side is filled:
    // debit 0 and credit 300 give 300.
    JournalRow common_row(int su, int au, int st, double debit, double credit) const {
        const QDate& d = input_.opening_date;
        return JournalRow{
            {QStringLiteral("Mesic_zuctovani"), 0},
            {QStringLiteral("Rok_zuctovani"), d.year()},
            {QStringLiteral("Davka"), 0},
            {QStringLiteral("Datum_Zuctovani"), d},
            {QStringLiteral("Doklad"), 0},
            {QStringLiteral("Su"), su},
            {QStringLiteral("Au"), au},
            {QStringLiteral("St"), st},
            {QStringLiteral("Vykon"), 0},
            {QStringLiteral("Kcs_MD"), debit},
            {QStringLiteral("Kcs_Dal"), credit},
            {QStringLiteral("Kcs"), debit > 0.001 ? debit : credit},
            {QStringLiteral("Text"), QStringLiteral("Stav k %1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year())},
            {QStringLiteral("Puvod"), QStringLiteral("roční převod")},
            {QStringLiteral("Datum_Zapisu"), input_.written},
            {QStringLiteral("Cfa"), 0},
            {QStringLiteral("Nj1"), 0},
            {QStringLiteral("Nj2"), 0},
            {QStringLiteral("Dod_odb"), 0},
            {QStringLiteral("KH_SEKCE"), QString()},
            {QStringLiteral("KH_PREDMET"), 0},
            {QStringLiteral("KH_REZIM"), 0},
            {QStringLiteral("KH_POMER"), false},
            {QStringLiteral("KH_44ZDPH"), false},
        };
    }

    JournalRow opening_row(int su, int au, int st, double debit, double credit) const {
        JournalRow row = common_row(su, au, st, debit, credit);
        // Opening and counter rows carry A1 to A4 as 30 blanks each; result rows come straight
        // from common_row and lack these fields.
        for (const char* a : {"A1", "A2", "A3", "A4"}) row.insert(QString::fromLatin1(a), QString(30, QLatin1Char(' ')));
        return row;
    }

    // The counter row of an amount (debit - credit) on the opening balance account.
    JournalRow counter_row(double amount) const {
        // The sides are swapped against the amount: -250, a credit balance, gives 250 debit.
        return opening_row(accounts_.opening_balance, 0, 0, amount >= 0 ? 0 : -amount, amount >= 0 ? amount : 0);
    }

    JournalRow result_row(int su, double debit, double credit) const { return common_row(su, 0, 0, debit, credit); }

    // Both are references, so the control record and the input must outlive this object.
    const LedgerControlRecord& control_;
    const ClosingInput& input_;
    ClosingAccounts accounts_;
    YearEndProtocol protocol_;
    // Empty before the first row and again after a group is settled.
    std::optional<AccountGroup> group_;
    AmountSum result_;
    ClosingEntries out_;
};

} // namespace

QString open_item_key(int su, int au, int st, int partner, double invoice) {
    // Padding to fixed widths keeps neighbouring numbers apart: analytic 1 with centre 12 gives
    // "00112", analytic 11 with centre 2 gives "01102", where the bare digits would both read
    // "112".
    return zero_pad(su, 3) + zero_pad(au, 3) + zero_pad(st, 2) + zero_pad(partner, 5) + format_amount(12, 0, invoice);
}

ClosingEntries close_journal(store::Database& ledger_db, const LedgerControlRecord& control, const ClosingInput& input) {
    Closing closing(control, input);
    // Su, Au and St must lead the order for the grouping in add_row; Vykon and Pocitadlo settle
    // the order in which the rows of open items are carried. The column list has to include every
    // field that Closing reads by name.
    store::Query q = ledger_db.query(QStringLiteral("SELECT %1 FROM Uctovano ORDER BY Su, Au, St, Vykon, Pocitadlo")
                                         .arg(journal_copy_columns()));
    while (q.next()) closing.add_row(q);
    return closing.finish();
}

} // namespace morvel::ledger
