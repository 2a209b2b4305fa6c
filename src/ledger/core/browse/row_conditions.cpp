/*
 * Turns typed search values into SQL terms and the parameters bound to them. Each condition method
 * ends in add(), which extends both lists together, and where() joins the terms with AND.
 * Placeholders are positional, so values must be appended in the order in which their question
 * marks stand in the text. The two read functions convert typed text beforehand and throw when it
 * is no number.
 */
#include "ledger/core/browse/row_conditions.h"

#include "shared/core/action_error.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

namespace {

QString blank_as_zero(const QString& column) {
    return QStringLiteral("COALESCE(%1, 0)").arg(column);
}

// The backslash is escaped as well, since contains() declares it as the ESCAPE character: "5%_a"
// becomes "5\%\_a".
QString escaped_for_like(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString range_term(const RangeTest& t) {
    const QString c = blank_as_zero(t.column);
    if (!t.nearly) return c + QStringLiteral(" BETWEEN ? AND ?");
    // The open range first: it settles nearly every row without the two abs() calls.
    return QStringLiteral("((%1 > ? AND %1 < ?) OR abs(%1 - ?) < 0.001 OR abs(%1 - ?) < 0.001)").arg(c);
}

// Must follow the placeholders of range_term: the nearly form has four, in the order from, to, to,
// from.
QVariantList range_params(const RangeTest& t) {
    return t.nearly ? QVariantList{t.from, t.to, t.to, t.from} : QVariantList{t.from, t.to};
}

ActionError unreadable(const QString& text, const QString& label) {
    return ActionError(QStringLiteral("Pole „%1“ neobsahuje platné číslo: „%2“.").arg(label, text.trimmed()));
}

} // namespace

void RowConditions::add(const QString& term, const QVariantList& values) {
    terms << term;
    params << values;
}

QString RowConditions::where() const {
    return terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

void RowConditions::side(AccountSide side) {
    if (side == AccountSide::DebitOnly) add(QStringLiteral("abs(COALESCE(Kcs_MD, 0)) >= 0.001"));
    if (side == AccountSide::CreditOnly) add(QStringLiteral("abs(COALESCE(Kcs_Dal, 0)) >= 0.001"));
}

// COALESCE keeps the term from becoming NULL. Without it, NOT of a NULL would stay NULL and a row
// with a blank year or month would drop out of both choices.
void RowConditions::currentYear(int year, bool current) {
    const QString term = QStringLiteral("(COALESCE(Rok_zuctovani, 0) = ? AND COALESCE(Mesic_zuctovani, 0) <> 0)");
    add(current ? term : QStringLiteral("NOT ") + term, {year});
}

void RowConditions::equals(const QString& column, const QVariant& value) {
    add(blank_as_zero(column) + QStringLiteral(" = ?"), {value});
}

void RowConditions::between(const QString& column, const QVariant& from, const QVariant& to) {
    range(RangeTest{column, from, to});
}

void RowConditions::nearlyBetween(const QString& column, double from, double to) {
    range(RangeTest{column, from, to, true});
}

void RowConditions::range(const RangeTest& test) {
    add(range_term(test), range_params(test));
}

void RowConditions::allInRange(const QList<RangeTest>& tests) {
    // An empty list would otherwise give a call without arguments and an empty fallback, which is
    // not valid SQL.
    if (tests.isEmpty()) return;
    QStringList args, inSql;
    QVariantList params, sqlParams;
    for (const RangeTest& t : tests) {
        args << t.column + (t.nearly ? QStringLiteral(", ?, ?, 0.001") : QStringLiteral(", ?, ?, NULL"));
        params << t.from << t.to;
        inSql << range_term(t);
        sqlParams << range_params(t);
    }
    // The call's placeholders stand before those of the fallback, so all its bounds are bound
    // first. One exact and one nearly test bind 2 + 2 values for the call, then 2 + 4 for the SQL,
    // ten in all.
    add(QStringLiteral("COALESCE(IN_BOUNDS(%1), %2)").arg(args.join(QStringLiteral(", ")), inSql.join(QStringLiteral(" AND "))),
        params + sqlParams);
}

void RowConditions::contains(const QString& column, const QString& needle, bool czechCase) {
    if (czechCase)
        add(QStringLiteral("instr(UPPER(COALESCE(%1, '')), UPPER(?)) > 0").arg(column), {needle});
    else // LIKE turns only A-Z to one case, as this search always has
        add(QStringLiteral("COALESCE(%1, '') LIKE ? ESCAPE '\\'").arg(column),
            {QStringLiteral("%") + escaped_for_like(needle) + QStringLiteral("%")});
}

// Blank text does not convert either and throws, so a caller has to skip empty fields first.
qint64 read_whole(const QString& text, const QString& label) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok) throw unreadable(text, label);
    return value;
}

double read_decimal(const QString& text, const QString& label) {
    QString t = text.trimmed();
    // Both "12.5" and "12,5" are accepted, as the point becomes a comma before the test.
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    if (!is_float_text(t)) throw unreadable(text, label);
    return str_to_float_or_zero(t);
}

} // namespace morvel::ledger
