/*
 * Gathers the open invoices of a customer and a supplier from the journal so that they can be set
 * off against each other, and holds the sums, texts and checks for the chosen ones.
 * load_offset_items nets the journal rows per invoice and account, sorts the results and splits
 * them by sign into receivables and payables. Payables are turned positive there, which lets
 * offset_can_post compare the two totals directly.
 */
#include "ledger/core/saldo/offsets/offset_items.h"

#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/saldo/letters/letter_report_parts.h"
#include "ledger/core/saldo/saldo_row.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace morvel::ledger {

namespace {

constexpr int kProgressStep = 25;

QString right(const QString& text, int width) {
    return pad_text(text, width, QLatin1Char(' '), true);
}

} // namespace

// The part before the amount is 5 + 13 + 4 + 1 + 3 + 1 + 2 = 29 characters when the numbers fit
// their columns. The sort in load_offset_items cuts the line at 29, so a change of widths must be
// made there too.
QString OffsetItem::line() const {
    return right(QString::number(partner), 5) + right(QString::number(qint64(std::trunc(cfa))), 13) +
           right(QString::number(su), 4) + QLatin1Char('/') + zero_pad(au, 3) + QLatin1Char('-') +
           zero_pad(st, 2) + format_grouped(amount).rightJustified(15);
}

std::optional<OffsetItems> load_offset_items(store::Database& db, const LedgerControlRecord& control, int customer,
                                             int supplier, const RunProgress& progress) {
    using Key = std::tuple<int, qint64, int, int, int>;  // partner, invoice in hundredths, Su, Au, St
    std::map<Key, OffsetItem> items;
    const QList<int> accounts = open_item_accounts(control);
    // Without open-item accounts or a journal table the result is two empty lists, whereas a run
    // stopped through progress gives nullopt.
    if (!accounts.isEmpty() && db.tableExists(journal_table_name)) {
        const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano WHERE Dod_odb IN (?, ?)"), {customer, supplier})
                                .toLongLong();
        store::Query q = db.query(QStringLiteral("SELECT Su, Au, St, Dod_odb, Cfa, Kcs_MD, Kcs_Dal FROM Uctovano "
                                                 "WHERE Dod_odb IN (?, ?) ORDER BY Pocitadlo"),
                                  {customer, supplier});
        qint64 done = 0;
        while (q.next()) {
            // Rows of other accounts are counted before they are skipped, because total covers
            // them as well.
            if (++done % kProgressStep == 0 && !go_on(progress, done, total)) return std::nullopt;
            const int su = int(q.int64(0));
            if (!accounts.contains(su)) continue;
            const double cfa = q.value(4).toDouble();
            const Key key{int(q.int64(3)), std::llround(cfa * 100), su, int(q.int64(1)), int(q.int64(2))};
            // The first journal row of a key creates the item with amount 0; later rows find it
            // and only change the amount.
            OffsetItem& item =
                items.try_emplace(key, OffsetItem{std::get<0>(key), cfa, su, std::get<3>(key), std::get<4>(key), 0})
                    .first->second;
            // Debit minus credit, rounded to hundredths after each row: 1000 debit and then 400
            // credit leave 600.
            item.amount = round_to(2, false, sum_amounts({item.amount, q.value(5).toDouble(), -q.value(6).toDouble()}));
        }
    }
    std::vector<OffsetItem> ordered;
    for (const auto& [key, item] : items) ordered.push_back(item);
    // Right-aligned numbers compare as text in numeric order, since a blank sorts before a digit.
    // Items whose texts are equal keep the map's order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const OffsetItem& a, const OffsetItem& b) { return a.line().left(29) < b.line().left(29); });
    OffsetItems out;
    for (const OffsetItem& item : ordered) {
        // Balances of zero land in neither list. If customer and supplier are the same partner,
        // the sign alone decides the list.
        if (item.amount > 0 && item.partner == customer) out.receivables.push_back(item);
        if (item.amount < 0 && item.partner == supplier) {
            OffsetItem payable = item;
            payable.amount = -item.amount;
            out.payables.push_back(payable);
        }
    }
    return out;
}

double offset_total(const std::vector<OffsetItem>& chosen) {
    AmountSum sum;
    for (const OffsetItem& item : chosen) sum.add(item.amount);
    return sum.value();
}

QString offset_total_text(double total) {
    return letter_amount(total, 15) + QStringLiteral(" Kč");
}

QString offset_count_text(int count) {
    if (count == 0) return QStringLiteral("0 položek");
    if (count == 1) return QStringLiteral("1  položka");
    // Czech uses one plural form for 2 to 4 and another from 5 up.
    return QString::number(count) + (count <= 4 ? QStringLiteral("  položky") : QStringLiteral("  položek"));
}

bool offset_can_post(double receivables, double payables) {
    // Both sides must agree to within 0.001 and must not be zero: 100 against 100 passes, 0
    // against 0 does not.
    return std::fabs(receivables - payables) < 0.001 && std::fabs(receivables) > 0.001;
}

std::optional<double> offset_amount_levelled(double amount, double difference) {
    const double levelled = sum_amounts({amount, difference});
    // An amount of 500 with a difference of -200 becomes 300; with -500 nothing would be left, so
    // there is no result, and a positive difference gives none either.
    if (difference < 0 && levelled > 0) return levelled;
    return std::nullopt;
}

bool offset_amount_allowed(double opening, double changed) {
    // The small margin absorbs floating-point error when the amount is left at its opening value.
    return changed <= opening + 0.0001;
}

} // namespace morvel::ledger
