/*
 * Builds three prints of the stock cards in table cenik: an itemised list, a summary of subtotals
 * and the values per account. price_list_rows turns the typed request into limits, filters the
 * cards by their state at the cut-off, gives each row its subtotal texts and sorts the result. The
 * line functions turn that data into print lines, and the report functions lay out the fields.
 * Lines and reports meet through field names alone, so both sides must change together. The same
 * codes 1-7 drive sorting, subtotals and captions.
 */
#include "stock/core/prints/price_list_print.h"

#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"
#include "stock/core/prints/stock_accounts.h"
#include "stock/core/prints/subtotal_walk.h"

#include <algorithm>
#include <cmath>

namespace morvel::stock {

namespace {

// Stands for "no bound" on quantity, price and value, negated for the lower side. It is still
// compared like a typed bound.
constexpr double kHighest = 999999999999.99;

// The values follow the order of price_list_codes(), where code n sits at index n - 1. TotalCode
// is the highest code and is also passed as the number of codes, so a new code has to extend both
// lists and replace TotalCode in those calls.
enum Code { NoCode, StoreCode, GroupCode, NomenclatureCode, NameCode, QuantityCode, PriceCode, TotalCode };

// A typed bound, or the default when blank.
double typed_number(const QString& text, double blank) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return blank;
    return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// The bounds of a request as numbers, with the blanks filled in. Both ends of a range count as
// inside it.
struct PriceListLimits {
    int storeFrom, storeTo, groupFrom, groupTo;
    double quantityFrom, quantityTo, priceFrom, priceTo, totalFrom, totalTo;
};

PriceListLimits limits_of(const PriceListRequest& r) {
    // The values fill the struct by position, so they must stay in the order of its members. The
    // int casts cut decimals off: "12,7" typed for a store gives 12. A blank lower price bound is
    // 0.01, which leaves out cards priced at zero.
    return {int(typed_number(r.storeFrom, 0)),          int(typed_number(r.storeTo, 99)),
            int(typed_number(r.groupFrom, 0)),          int(typed_number(r.groupTo, 99)),
            typed_number(r.quantityFrom, -kHighest),    typed_number(r.quantityTo, kHighest),
            typed_number(r.priceFrom, 0.01),            typed_number(r.priceTo, kHighest),
            typed_number(r.totalFrom, -kHighest),       typed_number(r.totalTo, kHighest)};
}

// Gives the text by which rows are grouped: a subtotal ends where this text differs between
// neighbouring rows. Store 7 gives "07". Code 0, an unchosen position, gives an empty text on each
// row and so never causes a break of its own.
QString subtotal_value(int code, const PriceListRow& row) {
    switch (code) {
    case StoreCode: return zero_pad(row.store, 2);
    case GroupCode: return QString::number(row.group);
    case NomenclatureCode: return row.nomenclature;
    case NameCode: return row.name;
    case QuantityCode: return decimal_text(row.state.quantity);
    case PriceCode: return decimal_text(row.state.price);
    case TotalCode: return decimal_text(row.state.value);
    default: return {};
    }
}

// The order of the sort positions: numbers by value, texts without regard to letter case.
int compare_by(int code, const PriceListRow& a, const PriceListRow& b) {
    // Returns the sign that a three-way comparison needs. A plain subtraction cast to int would
    // turn a difference of 0.4 into "equal".
    const auto numbers = [](double x, double y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (code) {
    case StoreCode: return numbers(a.store, b.store);
    case GroupCode: return numbers(a.group, b.group);
    case NomenclatureCode: return a.nomenclature.compare(b.nomenclature, Qt::CaseInsensitive);
    case NameCode: return a.name.compare(b.name, Qt::CaseInsensitive);
    case QuantityCode: return numbers(a.state.quantity, b.state.quantity);
    case PriceCode: return numbers(a.state.price, b.state.price);
    case TotalCode: return numbers(a.state.value, b.state.value);
    default: return 0;
    }
}

// Expects row.state to hold the state at the cut-off already, because the zero test and the three
// ranges read it. Zero is judged by value, not quantity: a card with 5 pieces worth 0 counts as a
// zero state. The 0.001 margin absorbs rounding remainders of floating-point sums.
bool admitted(const PriceListRequest& r, const PriceListLimits& l, const PriceListRow& row) {
    if (r.zero == ZeroStates::NonZeroOnly && std::abs(row.state.value) < 0.001) return false;
    if (r.zero == ZeroStates::ZeroOnly && std::abs(row.state.value) > 0.001) return false;
    return within_range(row.state.quantity, l.quantityFrom, l.quantityTo) &&
           within_range(row.state.price, l.priceFrom, l.priceTo) && within_range(row.state.value, l.totalFrom, l.totalTo);
}

QString range_part(const char* caption, const QString& from, const QString& to, double low, double high) {
    // An untouched range gives an empty text, which price_list_texts removes. With one side typed,
    // both ends are shown: store from 3 with a blank end reads from 3 to 99. The closing comma and
    // two spaces are the three characters that restriction_text cuts off the end.
    if (from.trimmed().isEmpty() && to.trimmed().isEmpty()) return {};
    return QString::fromUtf8(caption) + decimal_text(low) + QStringLiteral(" až ") + decimal_text(high) + QStringLiteral(",  ");
}

} // namespace

const std::vector<OrderCode>& price_list_codes() {
    // Built once on the first call, so the returned reference stays valid for the whole run. The
    // first two texts of an entry must end in the five characters of the separator, since
    // joined_parts cuts exactly five off the end.
    static const std::vector<OrderCode> codes{
        {"sklad  -  ", "sklad  -  ", "Součet za sklad:", "sklad"},
        {"mat.skupina  -  ", "mat.skupina  -  ", "Součet za materiálovou skupinu:", "mater. skupina"},
        {"nomenklatura  -  ", "nomenklatura  -  ", "Součet za nomenklaturu:", "nomenklatura"},
        {"název  -  ", "název  -  ", "Součet za název:", "název"},
        {"množství  -  ", "množství  -  ", "Součet za množství:", "množství"},
        {"cena skladová  -  ", "cena skladová  -  ", "Součet za skladovou cenu:", "cena skladová"},
        {"celkem Kč  -  ", "celkem Kč  -  ", "Součet za koruny celkem:", "celkem Kč"},
    };
    return codes;
}

QString price_list_refusal(const PriceListRequest& request, bool itemised) {
    // The missing sort position is reported before equal positions. The summary print passes
    // itemised as false and may run unsorted.
    if (itemised && !request.order.any_sort()) return QStringLiteral("U této volby musíte zadat třídící hledisko.");
    return equal_sort_positions_message(request.order);
}

bool reconstruction_offered(const QString& month, const QString& day) {
    const bool has_month = !month.trimmed().isEmpty(), has_day = !day.trimmed().isEmpty();
    // Equal flags mean both fields are filled or both are blank, and neither case names a single
    // cut-off.
    if (has_month == has_day) return false;
    // The day is not checked as a date here; reconstruction_cutoff does that and throws.
    if (has_day) return true;
    // Text that is no number converts to 0 and so fails the range check, as 13 does.
    const int m = month.trimmed().toInt();
    return m >= 1 && m <= 12;
}

StateCutoff reconstruction_cutoff(const PriceListRequest& request) {
    StateCutoff cutoff;
    // The month wins when both fields are filled. Its range is not checked here, so callers rely
    // on reconstruction_offered for 1-12. With both fields blank the default StateCutoff is
    // returned.
    if (!request.month.trimmed().isEmpty()) {
        cutoff.month = request.month.trimmed().toInt();
    } else if (!request.day.trimmed().isEmpty()) {
        // Checked before the conversion so that a wrong day reaches the user as a message instead
        // of becoming some cut-off.
        if (!is_valid_date_text(request.day.trimmed()))
            throw ActionError(QStringLiteral("Den rekonstrukce %1 není platné datum.").arg(request.day.trimmed()));
        cutoff.day = text_to_date_or_zero(request.day.trimmed());
    }
    return cutoff;
}

std::optional<std::vector<PriceListRow>> price_list_rows(store::Database& db, const PriceListRequest& request,
                                                         const LaterMovements& later,
                                                         const ledger::RunProgress& progress) {
    const PriceListLimits l = limits_of(request);
    std::array<int, 3> sums{};
    // The typed subtotal positions are resolved once here, not again for each card.
    for (int p = 0; p < 3; ++p) sums[size_t(p)] = request.order.sum_code(p, TotalCode);
    const QString name = request.name.toUpper();
    // Counts the whole table, not the selection, because progress advances for each card read,
    // including those the filters drop.
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM cenik")).toLongLong();
    // Reading in Pocitadlo order gives the sort its starting order, the order of entry that cards
    // equal in the sort positions are to keep.
    store::Query q = db.query(QStringLiteral("SELECT sklad, mat_sk, Nomenklatura, Nazev, MJ, mnozstvi, cena_skladova, "
                                             "Kcs_celkem FROM cenik ORDER BY Pocitadlo"));
    std::vector<PriceListRow> rows;
    qint64 done = 0;
    while (q.next()) {
        // A stopped run returns nullopt, which differs from an empty vector: that means no card
        // matched.
        if (!ledger::go_on(progress, done++, total)) return std::nullopt;
        PriceListRow row;
        row.store = q.value(0).toInt();
        row.group = q.value(1).toInt();
        // Store, group, nomenclature and name do not depend on the cut-off, so they are tested
        // first and spare the state calculation for cards that drop out.
        if (row.store < l.storeFrom || row.store > l.storeTo || row.group < l.groupFrom || row.group > l.groupTo) continue;
        row.nomenclature = q.value(2).toString();
        if (!request.nomenclature.isEmpty() && row.nomenclature.left(request.nomenclature.size()) != request.nomenclature)
            continue;
        row.name = q.value(3).toString();
        if (!name.isEmpty() && !row.name.toUpper().contains(name)) continue;
        row.unit = q.value(4).toString();
        const CardState now{q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toDouble()};
        // Replaces the present quantity, price and value by those at the cut-off. It must come
        // before admitted and subtotal_value, which both read row.state; otherwise a reconstructed
        // print would filter and group by today's figures.
        row.state = later.state_of(row.store, row.group, row.nomenclature, now);
        if (!admitted(request, l, row)) continue;
        for (int p = 0; p < 3; ++p) row.subtotal[size_t(p)] = subtotal_value(sums[size_t(p)], row);
        rows.push_back(std::move(row));
    }
    sort_by_positions(rows, request.order, TotalCode, compare_by);
    return rows;
}

std::optional<std::vector<AccountValue>> price_list_account_values(store::Database& db, const StockAccounts& accounts,
                                                                   const LaterMovements& later,
                                                                   const ledger::RunProgress& progress) {
    std::vector<AccountValue> values;
    // Sums below 0.001 in size are left out, so an account whose cards cancel out gets no line.
    const auto write = [&](const QString& account, const AmountSum& sum) {
        if (std::abs(sum.value()) >= 0.001) values.push_back({account, sum.value()});
    };
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM cenik")).toLongLong();
    // Ordering by mat_sk keeps the cards of a group together, which the running sum below depends
    // on.
    store::Query q = db.query(QStringLiteral("SELECT sklad, mat_sk, Nomenklatura, Kcs_celkem FROM cenik "
                                             "ORDER BY mat_sk, Nomenklatura, Pocitadlo"));
    // Empty until the first card is read, so that no sum is written before it, and still empty at
    // the end when the table has no cards.
    std::optional<QString> previous;
    AmountSum sum;
    qint64 done = 0;
    bool stopped = false;
    while (q.next()) {
        if (!ledger::go_on(progress, done++, total)) {
            stopped = true;
            break;
        }
        const int group = q.value(1).toInt();
        const QString account = accounts.account_or_unknown(group);
        // A sum closes when the account changes, not the group. If groups 1 and 2 belong to
        // account A, 3 to B and 4 to A, groups 1 and 2 share one sum and the values come out as A,
        // B, A.
        if (previous && *previous != account) {
            write(*previous, sum);
            sum = AmountSum();
        }
        previous = account;
        // Value at the cut-off is the present value less what was moved later: 1000 now with 200
        // added since gives 800.
        sum.add(q.value(3).toDouble() - later.value_after(q.value(0).toInt(), group, q.value(2).toString()));
    }
    if (stopped) return std::nullopt;
    // The last account has no following change to close it, so it is written here. A stopped run
    // has returned before this point and does not pass on a partial sum.
    if (previous) write(*previous, sum);
    sort_by_account(values);
    return values;
}

QVariantHash price_list_texts(const PriceListRequest& r, int year, bool reconstructed) {
    const PriceListLimits l = limits_of(r);
    QStringList parts;
    parts << range_part("sklad ", r.storeFrom, r.storeTo, l.storeFrom, l.storeTo)
          << range_part("mat.skupina ", r.groupFrom, r.groupTo, l.groupFrom, l.groupTo);
    if (!r.nomenclature.isEmpty()) parts << QStringLiteral("nom. ") + r.nomenclature + QStringLiteral(",  ");
    if (!r.name.isEmpty()) parts << QStringLiteral("název ") + r.name + QStringLiteral(",  ");
    parts << range_part("množství ", r.quantityFrom, r.quantityTo, l.quantityFrom, l.quantityTo)
          << range_part("cena skl. ", r.priceFrom, r.priceTo, l.priceFrom, l.priceTo)
          << range_part("celkem Kč ", r.totalFrom, r.totalTo, l.totalFrom, l.totalTo);
    if (r.zero == ZeroStates::NonZeroOnly) parts << QStringLiteral("jen nenulové,  ");
    if (r.zero == ZeroStates::ZeroOnly) parts << QStringLiteral("jen nulové,  ");
    // Blank ranges left empty entries behind. Without this, restriction_text would get a list that
    // is not empty and could not print that there are no restrictions.
    parts.removeAll(QString());
    QString reconstruction;
    // Month before day, as in reconstruction_cutoff, so the caption names the cut-off in use.
    // Filled fields alone do not produce a caption; the run must be a reconstructed one. Month 3
    // of year 2024 ends in "3/2024".
    if (reconstructed && !r.month.trimmed().isEmpty())
        reconstruction = QStringLiteral("rekonstrukce ke konci účetního období %1/%2").arg(r.month.trimmed()).arg(year);
    else if (reconstructed && !r.day.trimmed().isEmpty())
        reconstruction = QStringLiteral("rekonstrukce k ") + r.day.trimmed();
    return {{QStringLiteral("trideni"), sorting_text(r.order, price_list_codes())},
            {QStringLiteral("soucty"), sums_text(r.order, price_list_codes())},
            {QStringLiteral("omezeni"), restriction_text(parts)},
            {QStringLiteral("rekonstrukce"), reconstruction}};
}

// ---------------------------------------------------------------- itemised

namespace {

// These names must match the keys added in itemised_price_list_lines and the fields of the
// report's detail band. The last two belong to subtotal footers, the rest to cards.
const QStringList price_itemised_fields{"sklad", "mat_sk", "nomenklatura", "nazev", "mj", "mnozstvi",
                                  "cena", "celkem", "ucet", "popis", "soucet"};

std::vector<SubtotalledRow> price_rows_subtotalled(const std::vector<PriceListRow>& rows) {
    std::vector<SubtotalledRow> out;
    out.reserve(rows.size());
    // Keeps one entry per row in the same order, because the detail callback uses the index it
    // receives to look up the original row.
    for (const PriceListRow& r : rows) out.push_back({r.subtotal, r.state.quantity, r.state.value});
    return out;
}

} // namespace

PrintLines itemised_price_list_lines(const std::vector<PriceListRow>& rows, const PriceListRequest& request,
                                     const StockAccounts& accounts) {
    PrintLines lines(price_itemised_fields);
    const auto detail = [&](size_t i) {
        const PriceListRow& r = rows[i];
        const QString account = accounts.account_of(r.group);
        lines.add({{"sklad", r.store},
                   {"mat_sk", r.group},
                   {"nomenklatura", r.nomenclature},
                   {"nazev", r.name},
                   {"mj", r.unit},
                   {"mnozstvi", decimal_text(r.state.quantity)},
                   {"cena", r.state.price},
                   {"celkem", r.state.value},
                   {"ucet", account.isEmpty() ? QStringLiteral("???") : account}});
    };
    // Runs through the sorted rows, calling the first callback for a card and the second for a
    // subtotal footer, and returns the grand totals.
    const LevelTotals whole = walk_subtotals(price_rows_subtotalled(rows), detail, [&](size_t, int level, const LevelTotals& sums) {
        const int code = request.order.sum_code(level, TotalCode);
        if (!code) return;  // a footer prints only for a chosen position
        lines.add({{"popis", price_list_codes()[size_t(code - 1)].caption}, {"soucet", sums.value}});
    });
    lines.variables.insert(QStringLiteral("celkem_kc"), whole.value);
    return lines;
}

report::Report itemised_price_list_report() {
    double width = 0;
    // The frame sets width, so it has to run before any field that uses it.
    report::ReportBuilder b = stock_print_frame(QStringLiteral("TForm15"), QStringLiteral("tisk ceníku položkový"), false, width);
    for (const char* v : {"trideni", "omezeni", "soucty", "celkem_kc"}) b.variable(QLatin1String(v));
    b.column_header(26);
    b.field(QStringLiteral("trideni"), 0, 0, width, 4);
    // The field starts at 4 mm and the next one at 12 mm, which leaves a wrapped text two lines of
    // 4 mm.
    b.field(QStringLiteral("omezeni"), 0, 4, width, 4).wrap();
    b.field(QStringLiteral("soucty"), 0, 12, width, 4);
    // Column captions in two rows; x must match the detail fields below. The last column ends at
    // 176 + 14 = 190, the portrait width.
    const struct {
        const char *top, *bottom;
        double x, w;
        bool right;
    } titles[] = {{"", "sklad", 0, 9, false},           {"mater.", "skup.", 10, 11, false},
                  {"", "nomenklatura", 21, 27, false},  {"", "n á z e v", 49, 48, false},
                  {"měrná", "jednotka", 98, 14, false}, {"", "množství", 112, 20, true},
                  {"cena", "skladová", 133, 19, true},  {"celkem", "Kč", 153, 22, true},
                  {"", "SU / AU", 176, 14, false}};
    for (const auto& t : titles) {
        b.text(QString::fromUtf8(t.top), t.x, 17, t.w, 4);
        if (t.right) b.right();
        b.text(QString::fromUtf8(t.bottom), t.x, 21, t.w, 4);
        if (t.right) b.right();
    }
    b.line(0, 25.5, width, 25.5);
    b.detail(4);
    b.field(QStringLiteral("sklad"), 0, 0, 9, 4);
    b.field(QStringLiteral("mat_sk"), 10, 0, 10, 4);
    b.field(QStringLiteral("nomenklatura"), 21, 0, 27, 4);
    b.field(QStringLiteral("nazev"), 49, 0, 48, 4);
    b.field(QStringLiteral("mj"), 98, 0, 13, 4);
    b.field(QStringLiteral("mnozstvi"), 112, 0, 20, 4).right();
    b.field(QStringLiteral("cena"), 133, 0, 19, 4).format(QStringLiteral("# ##0.00")).right();
    b.field(QStringLiteral("celkem"), 153, 0, 22, 4).format(QStringLiteral("# ##0.00")).right();
    b.field(QStringLiteral("ucet"), 176, 0, 14, 4);
    // Shares the detail band with the card fields and overlaps the name column. That works because
    // a line fills either the card fields or the footer fields, and blank ones print nothing.
    b.field(QStringLiteral("popis"), 49, 0, 83, 4).bold();
    b.field(QStringLiteral("soucet"), 153, 0, 22, 4).format(QStringLiteral("# ##0.00")).right().bold();
    b.summary(12);
    b.line(0, 0.5, width, 0.5);
    b.text(QStringLiteral("C E L K O V Ý   S O U Č E T :"), 49, 1.5, 83, 4).bold();
    b.field(QStringLiteral("celkem_kc"), 153, 1.5, 22, 4).format(QStringLiteral("# ##0.00")).right().bold();
    // The end text is 5 mm high, so at 7 mm it just fills the 12 mm summary band.
    add_stock_print_end(b, width, 7);
    return b.build();
}

// ---------------------------------------------------------------- summary

PrintLines summary_price_list_lines(const std::vector<PriceListRow>& rows, const PriceListRequest& request) {
    // Only quantity and value are carried into the summary; prices are not added up.
    return summary_lines(price_rows_subtotalled(rows), request.order, TotalCode);
}

report::Report summary_price_list_report(const PriceListRequest& request) {
    return summary_report(QStringLiteral("TForm16"), QStringLiteral("tisk ceníku sumární"), request.order,
                          price_list_codes(), QStringLiteral("stav  ceníku"));
}

// ---------------------------------------------------------------- accounting state

PrintLines accounting_price_list_lines(const std::vector<AccountValue>& values) {
    PrintLines lines({QStringLiteral("su"), QStringLiteral("au"), QStringLiteral("kc")});
    AmountSum total;
    for (const AccountValue& v : values) {
        lines.add({{"su", v.account.left(3)}, {"au", QStringLiteral("/ ") + v.account.mid(4, 3)}, {"kc", v.value}});
        total.add(v.value);
    }
    lines.variables.insert(QStringLiteral("celkem_kc"), total.value());
    return lines;
}

report::Report accounting_price_list_report() {
    double width = 0;
    report::ReportBuilder b =
        stock_print_frame(QStringLiteral("TForm17"), QStringLiteral("aktuální ceník - účetní stav"), false, width);
    b.variable(QStringLiteral("celkem_kc"));
    b.column_header(8);
    b.text(QStringLiteral("SU  -  AU"), 40, 1, 30, 5);
    b.text(QStringLiteral("stav  ceníku v Kč"), 75, 1, 40, 5).right();
    b.line(40, 7, 115, 7);
    b.detail(5);
    b.field(QStringLiteral("su"), 40, 0, 10, 5);
    b.field(QStringLiteral("au"), 50, 0, 15, 5);
    // Ends at 75 + 40 = 115, the right end of both rules, so the amounts line up with the caption
    // and the total.
    b.field(QStringLiteral("kc"), 75, 0, 40, 5).format(QStringLiteral("# ##0.00")).right();
    b.summary(14);
    b.line(40, 0.5, 115, 0.5);
    b.text(QStringLiteral("CELKEM:"), 40, 1.5, 30, 5).bold();
    b.field(QStringLiteral("celkem_kc"), 75, 1.5, 40, 5).format(QStringLiteral("# ##0.00")).right().bold();
    add_stock_print_end(b, width, 8);
    return b.build();
}

} // namespace morvel::stock
