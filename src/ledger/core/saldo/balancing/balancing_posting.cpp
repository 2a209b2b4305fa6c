/*
 * Clears small residues left on open items: the saldokonto rows are summed per item, items with a
 * small enough balance are kept, and journal rows are built that bring each to zero, plus one
 * counter row for the difference. BalancingRequest::from turns the typed entry into numbers.
 * post_balancing then runs balancing_items and balancing_rows inside the posting's before_append
 * callback, on rows loaded from the database passed to it. The rows of one item must come next to
 * each other, since a group ends at the first row that differs.
 */
#include "ledger/core/saldo/balancing/balancing_posting.h"

#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/saldo/letters/letter_report_parts.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::ledger {

namespace {

// A blank field gives the caller's default; text that is not a number gives 0, as toInt does on
// failure.
int number_or(const QString& text, int blank) {
    return is_blank(text) ? blank : text.trimmed().toInt();
}

qint64 hundredths(double x) {
    return std::llround(x * 100);
}

bool same_item(const SaldoRow& a, const SaldoRow& b) {
    return a.su == b.su && a.au == b.au && a.st == b.st && a.partner == b.partner &&
           hundredths(a.cfa) == hundredths(b.cfa);
}

bool qualifies(const BalancingItem& item, const BalancingRequest& q) {
    if ((q.su >= 0 && item.su != q.su) || (q.au >= 0 && item.au != q.au)) return false;
    const double size = std::fabs(item.balance);
    return size > 0.001 && (size < q.max_difference || std::fabs(size - q.max_difference) < 0.001);
}

JournalRow common_row(const BalancingRequest& q, int su, int au, int st) {
    return JournalRow{{QStringLiteral("Mesic_zuctovani"), q.month},
                      {QStringLiteral("Datum_Zuctovani"), q.date.date()},
                      {QStringLiteral("Doklad"), q.document},
                      {QStringLiteral("Su"), su},
                      {QStringLiteral("Au"), au},
                      {QStringLiteral("St"), st},
                      {QStringLiteral("Text"), balancing_text},
                      {QStringLiteral("Puvod"), balancing_text}};
}

// Kcs repeats the amount of whichever side is set, with its sign unchanged.
void set_side(JournalRow& row, bool debit, double amount) {
    row.insert(debit ? QStringLiteral("Kcs_MD") : QStringLiteral("Kcs_Dal"), amount);
    row.insert(QStringLiteral("Kcs"), amount);
}

bool is_cost_account(const LedgerControlRecord& c, int su) {
    return (su >= c.cost_range1_from && su <= c.cost_range1_to) || (su >= c.cost_range2_from && su <= c.cost_range2_to);
}

} // namespace

BalancingRequest BalancingRequest::from(const BalancingEntry& e, int year) {
    BalancingRequest q;
    q.su = number_or(e.su, -1);
    // A typed AU counts only together with an SU; without one it is dropped and every account is
    // taken.
    q.au = q.su < 0 ? -1 : number_or(e.au, -1);
    q.max_difference = number_or(e.max_difference, 0);
    q.year = year;
    q.month = number_or(e.month, 0);
    q.counter_su = number_or(e.counter_su, 0);
    q.counter_au = number_or(e.counter_au, 0);
    q.centre = number_or(e.centre, 0);
    q.output = number_or(e.output, 0);
    q.document = is_blank(e.document) ? 0 : e.document.trimmed().toLongLong();
    q.date = e.date;
    return q;
}

std::vector<BalancingItem> balancing_items(const std::vector<SaldoRow>& rows, const BalancingRequest& q) {
    std::vector<BalancingItem> items;
    size_t i = 0;
    while (i < rows.size()) {
        const SaldoRow& first = rows[i];
        AmountSum balance;
        size_t last = i;
        // The first row matches itself, so each pass takes at least one row and the outer loop
        // moves on.
        for (; i < rows.size() && same_item(rows[i], first); ++i) {
            balance.add(rows[i].md - rows[i].dal);
            last = i;
        }
        BalancingItem item{first.su, first.au, first.st, first.partner, first.cfa,
                           round_to(2, false, balance.value()), {}};
        for (int k = 0; k < 4; ++k) item.address[k] = rows[last].address[k].left(30);
        if (qualifies(item, q)) items.push_back(std::move(item));
    }
    return items;
}

QList<JournalRow> balancing_rows(const std::vector<BalancingItem>& items, const BalancingRequest& q,
                                 const LedgerControlRecord& control) {
    QList<JournalRow> rows;
    AmountSum debit, credit;
    for (const BalancingItem& item : items) {
        JournalRow row = common_row(q, item.su, item.au, item.st);
        row.insert(QStringLiteral("Dod_odb"), item.partner);
        row.insert(QStringLiteral("Cfa"), std::trunc(item.cfa));
        for (int k = 0; k < 4; ++k) row.insert(QStringLiteral("A%1").arg(k + 1), item.address[k]);
        // The balance is debit minus credit, so a supplier item with 1000 debited and 1003
        // credited has -3 and gets a debit of 3. A customer item with a balance of 2 gets a credit
        // of 2. A balance of the opposite sign stays on the same side as a negative amount.
        if (control.is_supplier_account(item.su)) {
            set_side(row, true, -item.balance);
            debit.add(-item.balance);
        } else {
            set_side(row, false, item.balance);
            credit.add(item.balance);
        }
        rows << row;
    }
    JournalRow counter = common_row(q, q.counter_su, q.counter_au, q.centre);
    if (q.output != 0) counter.insert(QStringLiteral("Vykon"), q.output);
    // The counter row takes the difference of both sums. With 3 debited and 2 credited above, a
    // cost account gets a debit of 2 - 3 = -1 and both sides total 2; another account gets a
    // credit of 3 - 2 = 1 and both total 3.
    if (is_cost_account(control, q.counter_su))
        set_side(counter, true, sum_amounts({credit.value(), -debit.value()}));
    else
        set_side(counter, false, sum_amounts({debit.value(), -credit.value()}));
    rows << counter;
    return rows;
}

BalancingOutcome post_balancing(store::Database& ledger_db, const LedgerControlRecord& control,
                                const BalancingRequest& q) {
    BalancingOutcome out;
    PostingRequest request;
    request.origin = balancing_text;
    request.year = q.year;
    request.batch = BatchRule::highest_plus_one(true);
    request.balanced_documents = true;
    request.closed_month_text = [](int month) {
        return QStringLiteral("POZOR: měsíc %1 je již uzavřený !!!").arg(month);
    };
    QList<JournalRow> written;
    request.before_append = [&](store::Database& db, QList<JournalRow>& rows) {
        const auto saldo = load_saldo_rows(db, control);
        const std::vector<BalancingItem> items = balancing_items(*saldo, q);
        // Without this test balancing_rows would still return a counter row of zero for an empty
        // list.
        rows = items.empty() ? QList<JournalRow>{} : balancing_rows(items, q, control);
        // Copied because the row count and control sums are taken from it after the posting has
        // returned.
        written = rows;
    };
    out.posting = post_to_journal(ledger_db, {}, request);
    if (!out.posting.posted()) return out;
    out.rows = int(written.size());
    AmountSum debit, credit;
    // Each row carries only one of the two keys; the missing one reads as 0. The counter row is
    // summed too, so the two control sums should agree.
    for (const JournalRow& row : written) {
        debit.add(row.value(QStringLiteral("Kcs_MD")).toDouble());
        credit.add(row.value(QStringLiteral("Kcs_Dal")).toDouble());
    }
    out.debit = debit.value();
    out.credit = credit.value();
    return out;
}

QString BalancingOutcome::message() const {
    return QStringLiteral("Převedených položek %1\nKontrolní čísla: \nMD: %2\nDAL: %3")
        .arg(rows)
        .arg(letter_amount(debit, 15), letter_amount(credit, 15));
}

QString no_balancing_item_text() {
    return QStringLiteral("V saldokontu nebyla nalezena žádná položka\nodpovídající zadaným parametrům.");
}

} // namespace morvel::ledger
