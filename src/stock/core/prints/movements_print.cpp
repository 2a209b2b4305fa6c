/*
 * Turns the stock movements in table Pohyby into print data and page layouts for four prints:
 * itemised, summary, by account and bulk issue note. printed_movements reads and filters the rows,
 * gives them three subtotal keys and sorts them; the line builders walk the result and emit detail
 * and subtotal lines. The account print goes its own way, through sums made straight from the
 * table. Lines and layouts meet only through field and variable names, so a name changed on one
 * side must change on the other. The selection row numbers 1 to 16 double as sort and subtotal
 * codes throughout.
 */
#include "stock/core/prints/movements_print.h"

#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"
#include "stock/core/prints/stock_accounts.h"
#include "stock/core/prints/subtotal_walk.h"

#include <algorithm>
#include <cmath>

namespace morvel::stock {

// The entries stand in the order of MovementSelectionRow, and callers look a code up at index code
// - 1, so DocumentRow (14) finds the "doklad" entry at index 13. A new row has to be inserted at
// the same place in both lists.
const std::vector<OrderCode>& movement_codes() {
    static const std::vector<OrderCode> codes{
        {"úč.období  -  ", "úč.období  -  ", "Součet za účetní období:", "úč.období"},
        {"datum  -  ", "datum  -  ", "Součet za datum:", "datum"},
        {"pohyb  -  ", "pohyb  -  ", "Součet za pohyb:", "pohyb"},
        {"sklad  -  ", "sklad  -  ", "Součet za sklad:", "sklad"},
        {"mat.skupina  -  ", "mat.skupina  -  ", "Součet za materiálovou skupinu:", "mat.skupina"},
        {"nomenklatura  -  ", "nomenklatura  -  ", "Součet za nomenklaturu:", "nomenklatura"},
        {"název  -  ", "název  -  ", "Součet za název:", "název"},
        {"středisko  -  ", "středisko  -  ", "Součet za středisko:", "středisko"},
        {"výkon  -  ", "výkon  -  ", "Součet za výkon:", "výkon"},
        {"ind.1  -  ", "IND 1  -  ", "Součet za IND 1:", "IND 1"},
        {"ind.2  -  ", "IND 2  -  ", "Součet za IND 2:", "IND 2"},
        {"ind.3  -  ", "IND 3  -  ", "Součet za IND 3:", "IND 3"},
        {"ind.4  -  ", "IND 4  -  ", "Součet za IND 4:", "IND 4"},
        {"doklad  -  ", "doklad  -  ", "Součet za doklad:", "doklad"},
        {"dod.list  -  ", "dodací list  -  ", "Součet za dodací list:", "dodací list"},
        {"odběr.(dodav.)  -  ", "odběr.(dodav.)  -  ", "Součet za odběratele (dodavatele):", "odběr.(dodav)"},
    };
    return codes;
}

// Puts the year first so that comparing numbers compares dates: 05032026 becomes 20260305. A short
// text such as 0503 is padded to 05030000 and gives 305, a number with year zero. Longer texts are
// cut to eight characters, and the calendar is not consulted.
qint64 typed_date_number(const QString& typed) {
    const QString digits = typed.trimmed().leftJustified(8, QLatin1Char('0'), true);
    return digits.mid(4, 4).toLongLong() * 10000 + digits.mid(2, 2).toLongLong() * 100 + digits.left(2).toLongLong();
}

// The first reason found is returned, the sort positions being tested before the bulk condition.
// The bulk note takes its page group and heading from the third subtotal key, which would be empty
// without that position.
QString movements_refusal(const MovementsRequest& request, bool bulk) {
    if (const QString equal = equal_sort_positions_message(request.order); !equal.isEmpty()) return equal;
    if (bulk && request.order.sums[2].trimmed().isEmpty()) return QStringLiteral("Není vyplněné třetí okno pro součty - opravte.");
    return {};
}

namespace {

// Indexed by the row number itself, with element 0 unused, while the request's arrays start at row
// - 1. Mixing the two shifts a limit to the neighbouring field.
struct MovementLimits {
    std::array<double, movement_rows + 1> from{}, to{};
};

// Upper limits for fields left empty, indexed by row number. An empty field therefore still bounds
// its row: with both month fields blank, only periods 1 to 12 pass. The zeros at 6 and 7 are not
// used as limits, because nomenclature and name are matched as text.
constexpr double movement_row_highest[movement_rows + 1] = {
    0, 12, 99999999, 99, 99, 99, 0, 0, 99, 999, 999999, 999999, 999999, 999999, 99999999, 999999999999., 99999};

// Resolves the typed fields once per run, so the row filter compares plain numbers. The header
// text uses the same limits, which keeps the printed restriction in step with the rows selected.
MovementLimits movement_limits(const MovementsRequest& r) {
    MovementLimits l;
    for (int row = 1; row <= movement_rows; ++row) {
        const QString from = r.from[size_t(row - 1)].trimmed(), to = r.to[size_t(row - 1)].trimmed();
        // Periods start at 1, so a movement with period 0 stays out unless 0 is typed as the lower
        // limit.
        const double low = row == MonthRow ? 1 : 0;
        // Dates typed as ddmmyyyy cannot be compared as they stand: 31032026 is the larger number,
        // yet 01042026 is the later day. Converted, they read 20260331 and 20260401 and compare
        // correctly.
        if (row == DateRow) {
            l.from[size_t(row)] = from.isEmpty() ? low : double(typed_date_number(from));
            l.to[size_t(row)] = to.isEmpty() ? movement_row_highest[row] : double(typed_date_number(to));
            continue;
        }
        l.from[size_t(row)] = from.isEmpty() ? low : from.toDouble();
        l.to[size_t(row)] = to.isEmpty() ? movement_row_highest[row] : to.toDouble();
    }
    return l;
}

// Both ends are included, so equal limits select a single value and a lower limit above the upper
// one admits nothing.
bool in(const MovementLimits& l, int row, double value) {
    return value >= l.from[size_t(row)] && value <= l.to[size_t(row)];
}

// Builds the same yyyymmdd form as typed_date_number, so the two can be compared. A missing or
// invalid date counts as 0: it passes while the lower date field is empty and drops out once a
// real date is typed there.
qint64 date_number(const DateValue& d) {
    const QDate date = d.date();
    return date.isValid() ? qint64(date.year()) * 10000 + date.month() * 100 + date.day() : 0;
}

// Gives the text that identifies a row's group at one subtotal position. The same text is printed
// as the group's heading on the bulk note. Code 0, an unused position, gives an empty key.
QString movement_subtotal(int code, const PrintedMovement& m, const MovementsRequest& r) {
    switch (code) {
    case MonthRow: return zero_pad(m.period, 2);
    case DateRow: return m.date.toText();
    case CodeRow: return zero_pad(m.code, 2);
    case StoreRow: return zero_pad(m.store, 2);
    case GroupRow: return zero_pad(m.group, 2);
    case NomenclatureRow: return m.nomenclature;
    // With typedNamePart the key is the typed text instead of the row's own name, so different
    // names containing it share one key: "Šroub M6" and "Šroub M8" both go under "šroub".
    case NameRow: return r.typedNamePart ? r.from[NameRow - 1] : m.name;
    case CentreRow: return zero_pad(m.centre, 2);
    case ActivityRow: return QString::number(m.activity);
    case Indication1Row:
    case Indication2Row:
    case Indication3Row:
    // The four indication rows are consecutive, so the subtraction maps codes 10 to 13 to indexes
    // 0 to 3.
    case Indication4Row: return QString::number(m.indications[size_t(code - Indication1Row)]);
    case DocumentRow: return QString::number(m.document);
    case DeliveryNoteRow: return decimal_text(m.deliveryNote);
    case PartnerRow: return QString::number(m.partner);
    default: return {};
    }
}

// Three-way comparison for one sort position: negative, zero or positive. An unknown code compares
// as equal and leaves the decision to the other positions. Numbers are compared by value rather
// than by their padded or formatted subtotal text, so 9 comes before 10.
int compare_movements_by(int code, const PrintedMovement& a, const PrintedMovement& b) {
    const auto numbers = [](double x, double y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (code) {
    case MonthRow: return numbers(a.period, b.period);
    case DateRow: return numbers(a.date.serial(), b.date.serial());
    case CodeRow: return numbers(a.code, b.code);
    case StoreRow: return numbers(a.store, b.store);
    case GroupRow: return numbers(a.group, b.group);
    case NomenclatureRow: return a.nomenclature.compare(b.nomenclature, Qt::CaseInsensitive);
    case NameRow: return a.name.compare(b.name, Qt::CaseInsensitive);
    case CentreRow: return numbers(a.centre, b.centre);
    case ActivityRow: return numbers(a.activity, b.activity);
    case Indication1Row:
    case Indication2Row:
    case Indication3Row:
    case Indication4Row:
        return numbers(a.indications[size_t(code - Indication1Row)], b.indications[size_t(code - Indication1Row)]);
    case DocumentRow: return numbers(a.document, b.document);
    case DeliveryNoteRow: return numbers(a.deliveryNote, b.deliveryNote);
    case PartnerRow: return numbers(a.partner, b.partner);
    default: return 0;
    }
}

// The order of these columns is a contract with printed_movement, which reads them by index 0 to
// 21. A column inserted in the middle shifts the ones after it, so add new ones at the end.
const QString printed_columns = QStringLiteral(
    "ucetni_obdobi, pohyb, datum, sklad, mat_sk, Nomenklatura, Nazev, MJ, doklad, mnozstvi, cena, celkem_Kc, Stredisko, "
    "Vykon, Text, ind_1, ind_2, ind_3, ind_4, dod_list, odberatel, polozka_ucetnictvi");

// Leaves the subtotal keys empty; printed_movements fills them once the row has passed the filter.
PrintedMovement printed_movement(const store::Query& q) {
    PrintedMovement m;
    m.period = q.value(0).toInt();
    m.code = q.value(1).toInt();
    m.date = DateValue::fromIso(q.value(2).toString());
    m.store = q.value(3).toInt();
    m.group = q.value(4).toInt();
    m.nomenclature = q.value(5).toString();
    m.name = q.value(6).toString();
    m.unit = q.value(7).toString();
    m.document = q.value(8).toInt();
    m.quantity = q.value(9).toDouble();
    m.price = q.value(10).toDouble();
    m.value = q.value(11).toDouble();
    m.centre = q.value(12).toInt();
    m.activity = q.value(13).toInt();
    m.text = q.value(14).toString();
    for (int i = 0; i < 4; ++i) m.indications[size_t(i)] = q.value(15 + i).toInt();
    // Kept as a double because the selection allows twelve-digit delivery note numbers, which do
    // not fit in a 32-bit int but are exact in a double.
    m.deliveryNote = q.value(19).toDouble();
    m.partner = q.value(20).toInt();
    m.posted = q.value(21).toInt() != 0;
    return m;
}

// A row must pass every condition. The caller has to hand over name_part already in upper case,
// since only the movement's name is converted here.
bool admitted_movement(const MovementLimits& l, const MovementsRequest& r, const QString& name_part, const PrintedMovement& m) {
    if (!in(l, MonthRow, m.period) || !in(l, DateRow, double(date_number(m.date)))) return false;
    if (!in(l, CodeRow, m.code) || !in(l, StoreRow, m.store) || !in(l, GroupRow, m.group)) return false;
    // The nomenclature is matched by its beginning, with case and spaces as typed: "AB1" admits
    // "AB100" but not "ab100". The field is not trimmed, so a trailing space takes part in the
    // match.
    const QString& prefix = r.from[NomenclatureRow - 1];
    if (!prefix.isEmpty() && m.nomenclature.left(prefix.size()) != prefix) return false;
    // The name may contain the part at any position and in either case, so "šroub" finds
    // "Pozinkovaný ŠROUB".
    if (!name_part.isEmpty() && !m.name.toUpper().contains(name_part)) return false;
    if (!in(l, CentreRow, m.centre) || !in(l, ActivityRow, m.activity)) return false;
    for (int i = 0; i < 4; ++i)
        if (!in(l, Indication1Row + i, m.indications[size_t(i)])) return false;
    if (!in(l, DocumentRow, m.document)) return false;
    if (!within_range(m.deliveryNote, l.from[DeliveryNoteRow], l.to[DeliveryNoteRow])) return false;
    return in(l, PartnerRow, m.partner);
}

} // namespace

// The selection is applied in code while the whole table is read, not in the SQL. An empty vector
// means that nothing matched, while nullopt means that the run was stopped; callers must keep the
// two apart.
std::optional<std::vector<PrintedMovement>> printed_movements(store::Database& db, const MovementsRequest& request,
                                                              std::optional<int> issues_from,
                                                              const ledger::RunProgress& progress) {
    const MovementLimits l = movement_limits(request);
    std::array<int, 3> sums{};
    // Read once before the loop, since the codes are the same for the whole run. A code of 0 marks
    // a position without a subtotal.
    for (int p = 0; p < 3; ++p) sums[size_t(p)] = request.order.sum_code(p, movement_rows);
    const QString name_part = request.from[NameRow - 1].toUpper();
    // Counts the whole table because progress advances with the rows read, including those the
    // filter rejects.
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Pohyby")).toLongLong();
    // Reading by Pocitadlo supplies the order of entry that the header promises for rows equal in
    // the sort positions; the sort below has to keep such rows in this order.
    store::Query q = db.query(QStringLiteral("SELECT %1 FROM Pohyby ORDER BY Pocitadlo").arg(printed_columns));
    std::vector<PrintedMovement> rows;
    qint64 done = 0;
    while (q.next()) {
        // Asked before the row is processed, so the first call reports 0 done. On a stop the rows
        // collected so far are discarded, and no partial print can result.
        if (!ledger::go_on(progress, done++, total)) return std::nullopt;
        PrintedMovement m = printed_movement(q);
        if (!admitted_movement(l, request, name_part, m)) continue;
        // Issues are the movement codes from issues_from upwards: with 50, code 49 is skipped and
        // code 50 stays.
        if (issues_from && m.code < *issues_from) continue;
        for (size_t p = 0; p < 3; ++p) m.subtotal[p] = movement_subtotal(sums[p], m, request);
        rows.push_back(std::move(m));
    }
    sort_by_positions(rows, request.order, movement_rows, compare_movements_by);
    return rows;
}

// Sums in one pass over ordered rows, closing an account when the next one begins. Codes below
// issue_from go to receipts, the others to issues: with 50, code 49 is a receipt and code 50 an
// issue.
std::optional<std::vector<AccountMovement>> movement_account_values(store::Database& db, const StockAccounts& accounts,
                                                                    int issue_from, int month_from, int month_to,
                                                                    const ledger::RunProgress& progress) {
    std::vector<AccountMovement> values;
    AmountSum receipts, issues;
    // Closes one account and clears both sums for the next, also when nothing is written. Each
    // side is tested on its own, so receipts of 500 against issues of -500 still give a line
    // although the change is zero.
    const auto write = [&](const QString& account) {
        if (std::abs(receipts.value()) >= 0.001 || std::abs(issues.value()) >= 0.001)
            values.push_back({account, receipts.value(), issues.value()});
        receipts = AmountSum();
        issues = AmountSum();
    };
    // Bound to both the count and the query below, so the progress total matches the rows that
    // will be read.
    const QVariantList period{month_from, month_to};
    const qint64 total =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Pohyby WHERE ucetni_obdobi BETWEEN ? AND ?"), period).toLongLong();
    // Ordering by material group keeps the rows of a group together, so the account can change
    // only between groups. Neighbouring groups on the same account run on into one sum.
    store::Query q = db.query(QStringLiteral("SELECT mat_sk, pohyb, celkem_Kc FROM Pohyby WHERE ucetni_obdobi BETWEEN ? AND ? "
                                             "ORDER BY Mat_sk, Pohyb, Nomenklatura, Pocitadlo"),
                              period);
    // Empty until the first row arrives, which keeps the loop from closing an account before one
    // has begun.
    std::optional<QString> previous;
    qint64 done = 0;
    while (q.next()) {
        if (!ledger::go_on(progress, done++, total)) return std::nullopt;
        const QString account = accounts.account_or_unknown(q.value(0).toInt());
        // The finished account must be written before the current amount is added, otherwise that
        // amount would be counted in the wrong account.
        if (previous && *previous != account) write(*previous);
        previous = account;
        (q.value(1).toInt() < issue_from ? receipts : issues).add(q.value(2).toDouble());
    }
    // The last account has no following row to close it. With no rows at all there is nothing to
    // write and the result is empty.
    if (previous) write(*previous);
    sort_by_account(values);
    return values;
}

QVariantHash movements_texts(const MovementsRequest& r) {
    const MovementLimits l = movement_limits(r);
    static const char* const captions[movement_rows + 1] = {
        "", "úč.období ", "datum ", "pohyb ", "sklad ", "mat.sk. ", "nom. ", "název ", "střed. ", "výkon ",
        "IND 1 ", "IND 2 ", "IND 3 ", "IND 4 ", "doklad ", "dod.list ", "dod.(odb.) "};
    QStringList parts;
    for (int row = 1; row <= movement_rows; ++row) {
        const QString from = r.from[size_t(row - 1)].trimmed(), to = r.to[size_t(row - 1)].trimmed();
        // Text rows print just the typed text, with no range, and untrimmed because the filter
        // uses it that way too.
        if (row == NomenclatureRow || row == NameRow) {
            if (!r.from[size_t(row - 1)].isEmpty())
                parts << QString::fromUtf8(captions[row]) + r.from[size_t(row - 1)] + QStringLiteral(",  ");
            continue;
        }
        // A row with both fields empty is not mentioned. If one side is typed, the other appears
        // with its default limit: store from 5 and nothing above prints 5 to 99.
        if (from.isEmpty() && to.isEmpty()) continue;
        parts << QString::fromUtf8(captions[row]) + decimal_text(l.from[size_t(row)]) + QStringLiteral(" až ") +
                     decimal_text(l.to[size_t(row)]) + QStringLiteral(",  ");
    }
    return {{QStringLiteral("trideni"), sorting_text(r.order, movement_codes())},
            {QStringLiteral("soucty"), sums_text(r.order, movement_codes())},
            {QStringLiteral("omezeni"), restriction_text(parts)}};
}

// The whole year is tested first and its caption carries no year number. Month 3 alone in 2026
// gives 03/2026, and months 3 to 5 give "03 až 05 / 2026".
QString movement_period_caption(int month_from, int month_to, int year) {
    if (month_from == 1 && month_to == 12) return QStringLiteral("(účetní období bez omezení)");
    if (month_from == month_to) return QStringLiteral("za účetní období %1/%2").arg(zero_pad(month_from, 2)).arg(year);
    return QStringLiteral("za účetní období %1 až %2 / %3").arg(zero_pad(month_from, 2), zero_pad(month_to, 2)).arg(year);
}

namespace {

// Keeps order and count, so the index that the walk hands back also addresses the original row.
// Filtering or sorting here would print the wrong movements.
std::vector<SubtotalledRow> movements_subtotalled(const std::vector<PrintedMovement>& rows) {
    std::vector<SubtotalledRow> out;
    out.reserve(rows.size());
    for (const PrintedMovement& m : rows) out.push_back({m.subtotal, m.quantity, m.value});
    return out;
}

// Returns a null value rather than "0", so that an unset document, partner or indication leaves
// its place on the print empty.
QVariant blank_if_zero(double x) {
    return std::abs(x) < 0.0001 ? QVariant() : QVariant(decimal_text(x));
}

// Details and subtotals share one set of fields. A subtotal line fills only the last three, and
// the report recognises it by "popis" not being null, so a detail line must leave that field out.
const QStringList movement_itemised_fields{
    "obdobi", "datum", "pohyb", "sklad", "mat_sk", "nomenklatura", "stredisko", "vykon", "mnozstvi", "cena",
    "celkem", "doklad", "odberatel", "ind1", "ind2", "uctovano", "text", "nazev", "mj", "dod_list", "ind3",
    "ind4", "popis", "soucet_mnozstvi", "soucet"};

} // namespace

PrintLines itemised_movement_lines(const std::vector<PrintedMovement>& rows, const MovementsRequest& request) {
    PrintLines lines(movement_itemised_fields);
    const auto detail = [&](size_t i) {
        const PrintedMovement& m = rows[i];
        // The "U" in "uctovano" marks a movement not yet posted; a posted one leaves the place
        // blank. Quantities are passed as finished text, whereas price and value stay numbers for
        // the report to format.
        lines.add({{"obdobi", m.period},
                   {"datum", m.date.toText()},
                   {"pohyb", m.code},
                   {"sklad", m.store},
                   {"mat_sk", m.group},
                   {"nomenklatura", m.nomenclature},
                   {"stredisko", m.centre},
                   {"vykon", m.activity},
                   {"mnozstvi", decimal_text(m.quantity)},
                   {"cena", m.price},
                   {"celkem", m.value},
                   {"doklad", blank_if_zero(m.document)},
                   {"odberatel", blank_if_zero(m.partner)},
                   {"ind1", blank_if_zero(m.indications[0])},
                   {"ind2", blank_if_zero(m.indications[1])},
                   {"uctovano", m.posted ? QString() : QStringLiteral("U")},
                   {"text", m.text},
                   {"nazev", m.name},
                   {"mj", m.unit},
                   {"dod_list", blank_if_zero(m.deliveryNote)},
                   {"ind3", blank_if_zero(m.indications[2])},
                   {"ind4", blank_if_zero(m.indications[3])}});
    };
    const LevelTotals whole =
        walk_subtotals(movements_subtotalled(rows), detail, [&](size_t, int level, const LevelTotals& sums) {
            const int code = request.order.sum_code(level, movement_rows);
            // Unused positions print no subtotal. The test also protects the lookup below, where
            // code 0 would become an index before the start of the list.
            if (!code) return;
            lines.add({{"popis", movement_codes()[size_t(code - 1)].caption},
                       {"soucet_mnozstvi", sums.quantity},
                       {"soucet", sums.value}});
        });
    // The walk returns the totals over the whole selection; the report's summary band reads them
    // under these names.
    lines.variables.insert(QStringLiteral("celkem_mnozstvi"), whole.quantity);
    lines.variables.insert(QStringLiteral("celkem_kc"), whole.value);
    return lines;
}

PrintLines summary_movement_lines(const std::vector<PrintedMovement>& rows, const MovementsRequest& request) {
    return summary_lines(movements_subtotalled(rows), request.order, movement_rows);
}

PrintLines accounting_movement_lines(const std::vector<AccountMovement>& values) {
    PrintLines lines({QStringLiteral("su"), QStringLiteral("au"), QStringLiteral("prijem"), QStringLiteral("vydej"),
                      QStringLiteral("zmena")});
    AmountSum receipts, issues;
    for (const AccountMovement& v : values) {
        // The account is split by position: the first three characters, then three more from index
        // 4, with the character between them dropped. The change is a plain sum because issues are
        // negative: receipts of 500 and issues of -120 give 380.
        lines.add({{"su", v.account.left(3)},
                   {"au", QStringLiteral("/ ") + v.account.mid(4, 3)},
                   {"prijem", v.receipts},
                   {"vydej", v.issues},
                   {"zmena", sum_amounts({v.receipts, v.issues})}});
        receipts.add(v.receipts);
        issues.add(v.issues);
    }
    lines.variables.insert(QStringLiteral("celkem_prijem"), receipts.value());
    lines.variables.insert(QStringLiteral("celkem_vydej"), issues.value());
    lines.variables.insert(QStringLiteral("celkem_zmena"), sum_amounts({receipts.value(), issues.value()}));
    return lines;
}

// Lines for one note per value of the third subtotal position. Run movements_refusal with bulk set
// beforehand: without that position the heading is empty and no signature line is produced.
PrintLines bulk_issue_lines(const std::vector<PrintedMovement>& rows, const MovementsRequest& request) {
    PrintLines lines({QStringLiteral("skupina"), QStringLiteral("hlava"), QStringLiteral("obdobi"), QStringLiteral("doklad"),
                      QStringLiteral("nomenklatura"), QStringLiteral("nazev"), QStringLiteral("mj"), QStringLiteral("mnozstvi"),
                      QStringLiteral("cena"), QStringLiteral("celkem"), QStringLiteral("popis"), QStringLiteral("soucet"),
                      QStringLiteral("podpisy")});
    const int outer = request.order.sum_code(2, movement_rows);
    QString outer_caption = outer ? movement_codes()[size_t(outer - 1)].caption : QString();
    // An indication uses the user's own label in place of the general "IND" caption. The cut at 25
    // characters leaves 15 for the label, as "součet za " takes 10.
    if (outer >= Indication1Row && outer <= Indication4Row)
        outer_caption = (QStringLiteral("součet za ") + request.indicationLabels[size_t(outer - Indication1Row)]).left(25);
    // Issues are stored negative; the note prints what was issued as positive amounts.
    std::vector<SubtotalledRow> turned = movements_subtotalled(rows);
    // Only the values are turned, because the subtotal lines here print no quantity. The detail
    // lines read the original rows and change the signs themselves.
    for (SubtotalledRow& r : turned) r.value = -r.value;
    const auto detail = [&](size_t i) {
        const PrintedMovement& m = rows[i];
        // mid(10) removes the ten characters of "součet za ", leaving just the name of what is
        // grouped in front of its value.
        lines.add({{"skupina", m.subtotal[2]},
                   {"hlava", outer_caption.mid(10) + QStringLiteral("  ") + m.subtotal[2]},
                   {"obdobi", m.period},
                   {"doklad", blank_if_zero(m.document)},
                   {"nomenklatura", m.nomenclature},
                   {"nazev", m.name},
                   {"mj", m.unit},
                   {"mnozstvi", -m.quantity},
                   {"cena", m.price},
                   {"celkem", -m.value}});
    };
    // The returned grand total is not used, since each note ends with its own group's sum.
    walk_subtotals(turned, detail, [&](size_t i, int level, const LevelTotals& sums) {
        const int code = request.order.sum_code(level, movement_rows);
        if (!code) return;
        // A subtotal line carries the group key as well, because the report starts a new page when
        // "skupina" changes; without it the sum would be separated from its note.
        QVariantHash cells{{"skupina", rows[i].subtotal[2]},
                           {"popis", level == 2 ? outer_caption : movement_codes()[size_t(code - 1)].caption},
                           {"soucet", sums.value}};
        // Marks the closing line of a note. The report shows the signature texts only on lines
        // where this cell is filled.
        if (level == 2) cells.insert(QStringLiteral("podpisy"), 1);
        lines.add(cells);
    });
    return lines;
}

// ---------------------------------------------------------------- reports

report::Report itemised_movements_report() {
    double width = 0;
    // The frame fills in width, which the header, lines and page end below depend on, so this call
    // has to come first.
    report::ReportBuilder b = stock_print_frame(QStringLiteral("TForm19"), QStringLiteral("pohyby položkový stav"), true, width);
    for (const char* v : {"trideni", "omezeni", "soucty", "celkem_mnozstvi", "celkem_kc"}) b.variable(QLatin1String(v));
    b.column_header(26);
    b.field(QStringLiteral("trideni"), 0, 0, width, 4);
    b.field(QStringLiteral("omezeni"), 0, 4, width, 4).wrap();
    b.field(QStringLiteral("soucty"), 0, 12, width, 4);
    // Each column has two stacked titles, matching the two rows of a detail line. A right-aligned
    // column needs right() after both texts, as it applies to the item just placed.
    const struct {
        const char *top, *bottom;
        double x, w;
        bool right;
    } titles[] = {{"účet.", "období", 0, 11, false},    {"", "datum", 12, 19, false},       {"po-", "hyb", 32, 7, false},
                  {"", "sklad", 40, 9, false},          {"mat.", "skup.", 50, 9, false},    {"nomenklatura", "n á z e v", 60, 45, false},
                  {"nákl.", "střed.", 106, 10, false},  {"", "výkon", 117, 10, false},      {"", "množství", 128, 22, true},
                  {"cena skladová", "MJ", 151, 24, true}, {"", "celkem Kč", 176, 24, true}, {"doklad", "dodací list", 201, 22, false},
                  {"odběr.", "dodav.", 224, 12, false}, {"IND 1", "IND 3", 237, 18, false}, {"IND 2", "IND 4", 256, 18, false}};
    for (const auto& t : titles) {
        b.text(QString::fromUtf8(t.top), t.x, 17, t.w, 4);
        if (t.right) b.right();
        b.text(QString::fromUtf8(t.bottom), t.x, 21, t.w, 4);
        if (t.right) b.right();
    }
    b.line(0, 25.5, width, 25.5);
    b.detail(8).on_print([](report::BandEvent& e) {
        // A subtotal line is one line high in effect: its second row stays empty.
        e.set_visible(QStringLiteral("rada2"), e.value_of(QStringLiteral("popis")).isNull());
    });
    // The y value selects the first row (0) or the second (4). Price and value are placed
    // separately below because they arrive as numbers and need a format.
    const struct {
        const char* field;
        double x, y, w;
        bool right;
    } places[] = {{"obdobi", 0, 0, 11, false},     {"datum", 12, 0, 19, false},     {"pohyb", 32, 0, 7, false},
                  {"sklad", 40, 0, 9, false},      {"mat_sk", 50, 0, 9, false},     {"nomenklatura", 60, 0, 45, false},
                  {"stredisko", 106, 0, 10, false}, {"vykon", 117, 0, 10, false},   {"mnozstvi", 128, 0, 22, true},
                  {"doklad", 201, 0, 22, false},   {"odberatel", 224, 0, 12, false}, {"ind1", 237, 0, 18, false},
                  {"ind2", 256, 0, 15, false},     {"uctovano", 272, 0, 5, false},  {"text", 0, 4, 59, false},
                  {"nazev", 60, 4, 66, false},     {"mj", 151, 4, 24, true},        {"dod_list", 201, 4, 22, false},
                  {"ind3", 237, 4, 18, false},     {"ind4", 256, 4, 18, false}};
    for (const auto& p : places) {
        b.field(QLatin1String(p.field), p.x, p.y, p.w, 4);
        if (p.right) b.right();
    }
    b.field(QStringLiteral("cena"), 151, 0, 24, 4).format(QStringLiteral("# ##0.00")).right();
    b.field(QStringLiteral("celkem"), 176, 0, 24, 4).format(QStringLiteral("# ##0.00")).right();
    b.text(QString(), 0, 4, 1, 4).name(QStringLiteral("rada2"));
    // The subtotal fields lie over the detail columns at 60, 128 and 176. This works because no
    // line fills both sets.
    b.field(QStringLiteral("popis"), 60, 0, 66, 4).bold();
    b.field(QStringLiteral("soucet_mnozstvi"), 128, 0, 22, 4).format(QStringLiteral("# ##0.00")).right().bold();
    b.field(QStringLiteral("soucet"), 176, 0, 24, 4).format(QStringLiteral("# ##0.00")).right().bold();
    b.summary(12);
    b.line(0, 0.5, width, 0.5);
    b.text(QStringLiteral("C E L K O V Ý   S O U Č E T :"), 60, 1.5, 66, 4).bold();
    b.field(QStringLiteral("celkem_mnozstvi"), 128, 1.5, 22, 4).format(QStringLiteral("# ##0.00")).right().bold();
    b.field(QStringLiteral("celkem_kc"), 176, 1.5, 24, 4).format(QStringLiteral("# ##0.00")).right().bold();
    add_stock_print_end(b, width, 7);
    return b.build();
}

// The order must be the one used for summary_movement_lines, so that the layout matches the
// subtotal positions in the lines.
report::Report summary_movements_report(const MovementsRequest& request) {
    return summary_report(QStringLiteral("TForm20"), QStringLiteral("tisk ceníku sumární"), request.order, movement_codes(),
                          QStringLiteral("sumarizované hodnoty"));
}

report::Report accounting_movements_report() {
    double width = 0;
    report::ReportBuilder b = stock_print_frame(QStringLiteral("TForm21"), QStringLiteral("pohyby - účetní stav"), false, width);
    for (const char* v : {"obdobi", "celkem_prijem", "celkem_vydej", "celkem_zmena"}) b.variable(QLatin1String(v));
    b.column_header(14);
    // Here "obdobi" is a variable for the whole print, not a field of a line.
    // accounting_movement_lines does not set it, so the caller has to supply it.
    b.field(QStringLiteral("obdobi"), 0, 0, width, 5).center();
    b.text(QStringLiteral("SU  -  AU"), 10, 7, 28, 5);
    b.text(QStringLiteral("MÁ DÁTI  -  příjem"), 40, 7, 45, 5).right();
    b.text(QStringLiteral("DAL  -  výdej"), 87, 7, 45, 5).right();
    b.text(QStringLiteral("absolutní změna"), 134, 7, 45, 5).right();
    b.line(10, 13, 180, 13);
    b.detail(5);
    b.field(QStringLiteral("su"), 10, 0, 10, 5);
    b.field(QStringLiteral("au"), 20, 0, 18, 5);
    b.field(QStringLiteral("prijem"), 40, 0, 45, 5).format(QStringLiteral("# ##0.00")).right();
    b.field(QStringLiteral("vydej"), 87, 0, 45, 5).format(QStringLiteral("# ##0.00")).right();
    b.field(QStringLiteral("zmena"), 134, 0, 45, 5).format(QStringLiteral("# ##0.00")).right();
    b.summary(14);
    b.line(10, 0.5, 180, 0.5);
    b.text(QStringLiteral("CELKEM:"), 10, 1.5, 28, 5).bold();
    b.field(QStringLiteral("celkem_prijem"), 40, 1.5, 45, 5).format(QStringLiteral("# ##0.00")).right().bold();
    b.field(QStringLiteral("celkem_vydej"), 87, 1.5, 45, 5).format(QStringLiteral("# ##0.00")).right().bold();
    b.field(QStringLiteral("celkem_zmena"), 134, 1.5, 45, 5).format(QStringLiteral("# ##0.00")).right().bold();
    add_stock_print_end(b, width, 8);
    return b.build();
}

report::Report bulk_issue_report() {
    report::ReportBuilder b(QStringLiteral("TForm36"), QStringLiteral("hromadná výdejka"));
    b.margins(10, 10, 10, 10).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    b.master(print_lines_dataset).uses(QStringLiteral("firma"));
    // bulk_issue_lines sets none of these variables; they have to be supplied separately, the last
    // three under the names used by movements_texts.
    for (const char* v : {"datum", "cas", "rok", "trideni", "soucty", "omezeni"}) b.variable(QLatin1String(v));
    const double width = 190;
    // A new value of "skupina" starts a new page with the full heading, so each group can be
    // handed over as a separate note. This relies on rows of a group being adjacent, hence on a
    // matching sort order.
    b.group_header(0, QStringLiteral("skupina"), 52).new_page_before();
    b.field(QStringLiteral("firma.ADR1"), 0, 0, 100, 5).bold();
    b.field(QStringLiteral("firma.ADR2"), 0, 5, 100, 5);
    b.field(QStringLiteral("firma.ADR3"), 0, 10, 100, 5);
    b.field(QStringLiteral("'IČ ' + firma.ICO"), 0, 15, 100, 5);
    b.field(QStringLiteral("'Datum: ' + datum"), 140, 0, 50, 5);
    b.field(QStringLiteral("'Čas: ' + cas"), 140, 5, 50, 5);
    b.field(QStringLiteral("'Rok: ' + rok"), 140, 10, 50, 5);
    b.text(QStringLiteral("HROMADNÁ  VÝDEJKA  PRO"), 0, 21, width, 6).size(12).bold().center();
    b.field(QStringLiteral("hlava"), 0, 27, width, 5).bold().center();
    b.text(QStringLiteral("Vydáno komu:"), 0, 34, 60, 5);
    b.text(QStringLiteral("S P Z :"), 100, 34, 40, 5);
    b.text(QStringLiteral("dodací list:"), 100, 40, 40, 5);
    const struct {
        const char* text;
        double x, w;
        bool right;
    } titles[] = {{"měs.", 0, 8, false},   {"doklad", 9, 16, false},       {"nomenklatura", 26, 27, false},
                  {"n á z e v", 54, 50, false}, {"MJ", 105, 10, false}, {"množství", 116, 22, true},
                  {"skladová cena", 139, 25, true}, {"celkem Kč", 165, 25, true}};
    for (const auto& t : titles) {
        b.text(QString::fromUtf8(t.text), t.x, 46, t.w, 4);
        if (t.right) b.right();
    }
    b.line(0, 51, width, 51);
    // Details and subtotals share this band, so the signature texts are placed on every line and
    // switched by "podpisy". The names listed here must match those given to the two texts below.
    b.detail(5).on_print([](report::BandEvent& e) {
        const bool signatures = !e.value_of(QStringLiteral("podpisy")).isNull();
        for (const char* item : {"vystavil", "prijemce"}) e.set_visible(QLatin1String(item), signatures);
    });
    b.field(QStringLiteral("obdobi"), 0, 0, 8, 4);
    b.field(QStringLiteral("doklad"), 9, 0, 16, 4);
    b.field(QStringLiteral("nomenklatura"), 26, 0, 27, 4);
    b.field(QStringLiteral("nazev"), 54, 0, 50, 4);
    b.field(QStringLiteral("mj"), 105, 0, 10, 4);
    // Three decimals for quantities, against two for amounts. The cell holds a number here, unlike
    // in the itemised print, so the format can take effect.
    b.field(QStringLiteral("mnozstvi"), 116, 0, 22, 4).format(QStringLiteral("# ##0.000")).right();
    b.field(QStringLiteral("cena"), 139, 0, 25, 4).format(QStringLiteral("# ##0.00")).right();
    b.field(QStringLiteral("celkem"), 165, 0, 25, 4).format(QStringLiteral("# ##0.00")).right();
    b.field(QStringLiteral("popis"), 26, 0, 90, 4).bold();
    b.field(QStringLiteral("soucet"), 165, 0, 25, 4).format(QStringLiteral("# ##0.00")).right().bold();
    // The signature texts fit around the subtotal on the same line: this one ends at 25, before
    // the caption at 26, and the recipient's spans 116 to 156, before the sum at 165.
    b.text(QStringLiteral("Vystavil:"), 0, 0, 25, 4).name(QStringLiteral("vystavil"));
    b.text(QStringLiteral("Podpis příjemce:"), 116, 0, 40, 4).name(QStringLiteral("prijemce"));
    b.summary(8).text(QStringLiteral("<<<  konec tisku  >>>"), 0, 2, width, 5).center();
    b.page_footer(14);
    b.field(QStringLiteral("'konec stránky: ' + PAGE"), width - 60, 0, 60, 4).right();
    b.field(QStringLiteral("trideni"), 0, 0, 120, 4);
    b.field(QStringLiteral("soucty"), 0, 4, 120, 4);
    b.field(QStringLiteral("omezeni"), 0, 8, width, 4);
    return b.build();
}

} // namespace morvel::stock
