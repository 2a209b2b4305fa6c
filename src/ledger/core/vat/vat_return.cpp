/*
 * Computes the fields of a VAT return from the journal. Sums per code are taken for each of three
 * column groups and routed to fields by a target table, account balances are added on top, and the
 * totals are derived last. The stages share one map of texts, so an amount is read back from text
 * when something is added to it. Their order matters: the first two tables set fields that later
 * stages add to, and a set would wipe earlier additions.
 */
#include "ledger/core/vat/vat_return.h"

#include "ledger/core/vat/vat_code_conversion.h"
#include "ledger/core/vat/vat_row_rules.h"
#include "platform/store/database.h"
#include "shared/core/decimal_rounding.h"

#include <QDate>
#include <QHash>

#include <cmath>
#include <optional>

namespace morvel::ledger {

namespace {

qint64 whole_crowns(double x) { return qint64(round_decimal(x, 0, DecimalRounding::HalfEven)); }

struct CodeSums {
    double base = 0;
    double tax = 0;
};

// One group's unrounded sums per code over the period.
QHash<int, CodeSums> group_sums(store::Database& db, VatGroup group, int year, int from, int to) {
    const VatGroupColumns c = vat_group_columns(group);
    // Column names cannot be bound as query parameters, so they are put into the text, while the
    // period is bound. Only codes present in the period come back; one that is absent later reads
    // as zero sums.
    const QString sql = QStringLiteral("select %1, sum(%2), sum(%3) from uctovano where Rok_zuctovani = ? "
                                       "and Mesic_zuctovani between ? and ? and %1 is not null group by %1")
                            .arg(QLatin1String(c.code), QLatin1String(c.base), QLatin1String(c.tax));
    QHash<int, CodeSums> sums;
    store::Query q = db.query(sql, {year, from, to});
    while (q.next()) sums.insert(q.value(0).toInt(), {q.value(1).toDouble(), q.value(2).toDouble()});
    return sums;
}

// Set replaces the field's text, Add adds to the number it holds, and None leaves the fields
// alone, for a code with a base but no tax field.
enum class Put { Set, Add, None };

// Where a code's rounded base and tax go.
struct CodeTarget {
    int code;
    const char* base_field;
    Put base_put;
    const char* tax_field;
    Put tax_put;
};

// In this order: a later "set" would replace what an earlier "add" left.
const QList<CodeTarget>& basic_targets() {
    // Codes 140, 142 and 143 add their base to the row that 40, 42 and 43 set before them and put
    // their tax in the c field. With bases of 1000 under 40 and 200 under 140, 40a ends at 1200.
    static const QList<CodeTarget> t{
        {1, "1a", Put::Set, "1b", Put::Set},       {3, "3a", Put::Set, "3b", Put::Set},
        {5, "5a", Put::Set, "5b", Put::Set},       {7, "7a", Put::Set, "7b", Put::Set},
        {9, "9a", Put::Set, "9b", Put::Set},       {10, "10a", Put::Set, "10b", Put::Set},
        {12, "12a", Put::Set, "12b", Put::Set},    {25, "25", Put::Set, "", Put::None},
        {40, "40a", Put::Set, "40b", Put::Set},    {42, "42a", Put::Set, "42b", Put::Set},
        {43, "43a", Put::Set, "43b", Put::Set},    {140, "40a", Put::Add, "40c", Put::Set},
        {142, "42a", Put::Add, "42c", Put::Set},   {143, "43a", Put::Add, "43c", Put::Set},
    };
    return t;
}

const QList<CodeTarget>& reduced1_targets() {
    // Rows 9, 25 and 42 were already filled by the basic table and are only added to. 141 and 144
    // must stay behind 41 and 44, whose set would erase their base.
    static const QList<CodeTarget> t{
        {2, "2a", Put::Set, "2b", Put::Set},       {4, "4a", Put::Set, "4b", Put::Set},
        {6, "6a", Put::Set, "6b", Put::Set},       {8, "8a", Put::Set, "8b", Put::Set},
        {9, "9a", Put::Add, "9b", Put::Add},       {11, "11a", Put::Set, "11b", Put::Set},
        {13, "13a", Put::Set, "13b", Put::Set},    {25, "25", Put::Add, "", Put::None},
        {41, "41a", Put::Set, "41b", Put::Set},    {42, "42a", Put::Add, "42b", Put::Add},
        {142, "42a", Put::Add, "42c", Put::Add},   {44, "44a", Put::Set, "44b", Put::Set},
        {141, "41a", Put::Add, "41c", Put::Set},   {144, "44a", Put::Add, "44c", Put::Set},
    };
    return t;
}

const QList<CodeTarget>& reduced2_targets() {
    // Every entry adds, because these codes share fields with the tables before: 35 joins code 2
    // in 2a and 2b, and 30 joins 41 in 41a and 41b.
    static const QList<CodeTarget> t{
        {30, "41a", Put::Add, "41b", Put::Add},    {31, "44a", Put::Add, "44b", Put::Add},
        {130, "41a", Put::Add, "41c", Put::Add},   {131, "44a", Put::Add, "44c", Put::Add},
        {25, "25", Put::Add, "", Put::None},       {35, "2a", Put::Add, "2b", Put::Add},
        {36, "4a", Put::Add, "4b", Put::Add},      {37, "6a", Put::Add, "6b", Put::Add},
        {38, "8a", Put::Add, "8b", Put::Add},      {39, "11a", Put::Add, "11b", Put::Add},
    };
    return t;
}

std::optional<qint64> whole_number(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

std::optional<double> decimal_number(const QString& text) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

void put(VatReturnFields& fields, const char* field, Put how, qint64 value) {
    const QString name = QString::fromLatin1(field);
    if (how == Put::Set) fields[name] = QString::number(value);
    if (how == Put::Add) fields[name] = QString::number(whole_number(fields.value(name)).value_or(0) + value);
}

void add_code_sums(VatReturnFields& fields, const QHash<int, CodeSums>& sums, const QList<CodeTarget>& targets) {
    for (const CodeTarget& t : targets) {
        // A journal of an earlier year may hold the code's old number.
        CodeSums s = sums.value(t.code);
        // Without an old counterpart the same code comes back, and the check below keeps its sums
        // from being counted twice.
        const int old = new_to_old_vat_code(t.code);
        if (old != t.code) {
            s.base += sums.value(old).base;
            s.tax += sums.value(old).tax;
        }
        // Rounding waits until both numberings are joined: 100.4 under 40 and 100.4 under 310 give
        // 200.8 and so 201, not 100 + 100.
        put(fields, t.base_field, t.base_put, whole_crowns(s.base));
        put(fields, t.tax_field, t.tax_put, whole_crowns(s.tax));
    }
}

// Debit minus credit of the period on su over the analytic accounts the pattern takes, unrounded.
double account_balance(store::Database& db, int year, int from, int to, const VatRowAccount& a) {
    store::Query q = db.query(QStringLiteral("select Au, sum(Kcs_MD), sum(Kcs_Dal) from uctovano where Su = ? "
                                             "and Rok_zuctovani = ? and Mesic_zuctovani between ? and ? group by Au"),
                              {a.su, year, from, to});
    double balance = 0;
    while (q.next())
        if (vat_account_matches(a.su, a.au, a.su, q.value(0).toInt()))
            balance += q.value(1).toDouble() - q.value(2).toDouble();
    return balance;
}

void add_account_sums(VatReturnFields& fields, store::Database& db, int year, int from, int to,
                      const QList<VatRowAccount>& accounts) {
    for (const VatRowAccount& a : accounts) {
        const char* field = nullptr;
        bool debit_side = false;
        switch (a.row) {
        case 20: field = "20"; break;
        case 21: field = "21"; break;
        case 22: field = "22"; break;
        case 23: field = "23"; break;
        case 24: field = "24"; break;
        case 26: field = "26"; break;
        case 50: field = "50"; break;
        case 51: field = "51a"; break;
        case 47: field = "47a"; debit_side = true; break;
        // This continues the for loop, so a row without a field is skipped before its balance is
        // queried.
        default: continue;
        }
        const double balance = account_balance(db, year, from, to, a);
        // Turnover counts as credit minus debit except for row 47. Each account is rounded alone,
        // so two credit balances of 10.4 on one row add 10 and 10, not 21.
        put(fields, field, Put::Add, whole_crowns(debit_side ? balance : -balance));
    }
}

} // namespace

// Built once, in an order the field map cannot give: the map sorts by text and puts 10a before 1a.
const QStringList& vat_return_field_names() {
    static const QStringList names = [] {
        QStringList n;
        for (int row = 1; row <= 13; ++row) n << QStringLiteral("%1a").arg(row) << QStringLiteral("%1b").arg(row);
        for (int row = 20; row <= 26; ++row) n << QString::number(row);
        for (int row = 30; row <= 34; ++row) n << QString::number(row);
        for (int row = 40; row <= 44; ++row)
            n << QStringLiteral("%1a").arg(row) << QStringLiteral("%1b").arg(row) << QStringLiteral("%1c").arg(row);
        n << "45a" << "45b" << "46a" << "46b" << "47a" << "47b" << "47c" << "50" << "51a" << "51b" << "52a" << "52b"
          << "53a" << "53b";
        for (int row = 60; row <= 66; ++row) n << QString::number(row);
        return n;
    }();
    return names;
}

VatReturnFields empty_vat_return() {
    VatReturnFields f;
    // The text is 0 and not blank, since the totals stop at a field that is not a number.
    for (const QString& name : vat_return_field_names()) f.insert(name, QStringLiteral("0"));
    return f;
}

VatReturnPeriod vat_return_period(int from, int to, int year) {
    VatReturnPeriod p;
    p.year = QString::number(year);
    if (from == to) {
        p.month = QString::number(to);
    } else if (to == from + 2 && (from - 1) % 3 == 0) {
        // Months 4 to 6 give (4 + 2) / 3 = 2. Months 2 to 4 are just as long but do not start a
        // quarter, so they fall to the last case.
        p.quarter = QString::number((from + 2) / 3);
    } else {
        // Here month still holds the last month while year is cleared, and the range is given by
        // its days: months 2 to 4 run from the first of February to the thirtieth of April.
        p.month = QString::number(to);
        p.year.clear();
        const QDate first(year, from, 1);
        const QDate last(year, to, QDate(year, to, 1).daysInMonth());
        p.from = first.toString(QStringLiteral("d.M.yyyy"));
        p.to = last.toString(QStringLiteral("d.M.yyyy"));
    }
    return p;
}

VatReturnFields compute_vat_return(store::Database& db, int year, int from, int to,
                                   const QList<VatRowAccount>& accounts) {
    VatReturnFields fields = empty_vat_return();
    add_code_sums(fields, group_sums(db, VatGroup::Basic, year, from, to), basic_targets());
    add_code_sums(fields, group_sums(db, VatGroup::Reduced1, year, from, to), reduced1_targets());
    add_code_sums(fields, group_sums(db, VatGroup::Reduced2, year, from, to), reduced2_targets());
    add_account_sums(fields, db, year, from, to, accounts);
    recalculate_vat_totals(fields, false);
    return fields;
}

void recalculate_vat_totals(VatReturnFields& f, bool supplementary) {
    // One unreadable field voids the whole sum, so no total is built from part of its rows. A
    // field absent from the map reads as blank and does the same.
    auto sum = [&f](const QStringList& names) -> std::optional<qint64> {
        qint64 total = 0;
        for (const QString& n : names) {
            const auto v = whole_number(f.value(n));
            if (!v) return std::nullopt;
            total += *v;
        }
        return total;
    };
    const auto full = sum({"40b", "41b", "42b", "43b", "44b", "45a"});
    if (!full) return;
    f["46a"] = QString::number(*full);
    const auto reduced = sum({"40c", "41c", "42c", "43c", "44c", "45b"});
    if (!reduced) return;
    f["46b"] = QString::number(*reduced);

    const auto k = decimal_number(f.value("52a"));
    if (!k) return;
    // From 0.95 on the reduced deduction counts in full: 1000 at 0.94 gives 940, at 0.95 it gives
    // 1000.
    f["52b"] = QString::number(*k < 0.95 ? whole_crowns(double(*reduced) * *k) : *reduced);

    QStringList output_rows;
    for (int row = 1; row <= 13; ++row) output_rows << QStringLiteral("%1b").arg(row);
    const auto output = sum(output_rows);
    const auto refund = whole_number(f.value("61"));
    if (!output || !refund) return;
    const qint64 tax_out = *output - *refund;
    f["62"] = QString::number(tax_out);

    const auto deduction = sum({"46a", "52b", "53b", "60"});
    if (!deduction) return;
    f["63"] = QString::number(*deduction);

    // With 500 of tax and 800 of deduction d is -300: 64 gets 0 and 65 gets 300. A supplementary
    // return clears both and keeps the signed -300 in 66.
    const qint64 d = tax_out - *deduction;
    f["64"] = QString::number(d > 0 ? d : 0);
    f["65"] = QString::number(d > 0 ? 0 : -d);
    if (supplementary) {
        f["64"] = QStringLiteral("0");
        f["65"] = QStringLiteral("0");
        f["66"] = QString::number(d);
    } else {
        f["66"] = QStringLiteral("0");
    }
}

} // namespace morvel::ledger
