#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace morvel::service {

// How the export into the Morvel9 database turns the suite's field values into the values it
// sends. Null in, null out, unless a rule says otherwise.

// Half to the even neighbour, as the target's amounts are rounded.
QVariant rounded_half_even(const QVariant& number, int decimals);
// A number sent as text: its shortest decimal form with a decimal comma ("12,5", "2026004").
QVariant number_text(const QVariant& number);
// The date when it is a positive date (after 30.12.1899), else null.
QVariant positive_date(const QVariant& date);
QVariant positive_timestamp(const QVariant& moment);

// The allowed cost centres of an account or output: the non-negative St1..St10 joined by commas,
// then the interval Stod-Stdo when either end is not negative (a negative end as 0).
QString allowed_centres_text(const std::array<int, 10>& centres, int from, int to);

// "akt" 0, "pas" 1, "zus" 2 in any case; any other class null, never another row's value.
QVariant account_class_code(const QString& aktivni);

// The journal's VAT rate of a band in whole percent (half to even); 0 when the base is 0.
double vat_rate_percent(double vat, double base);
// The IČO the journal's DIČ (blanks removed) carries: "CZ12345678" -> "12345678"; empty when
// the DIČ does not begin with CZ or is longer than 10 characters.
QString ico_from_dic(const QString& dic_without_blanks);

// A range a, or a-b; the work-in-progress ranges always a..b.
QString range_text(int from, int to);
QString double_dot_range(qint64 from, qint64 to);

// A work-in-progress text read as a plain number (0 when it is not one), and an account pair
// read as synthetic x 1000 + analytic, each part clamped to 0..999.
int wip_number(const QString& text);
int wip_account(const QString& synthetic, const QString& analytic);

// The stock's posting-rule text "account/analytic,units": su, au, nj; an absent part 0, a part
// present but not an integer -1 (an empty part counts as present).
struct AccountTextParts {
    int su = 0;
    int au = 0;
    int nj = 0;
    friend bool operator==(const AccountTextParts&, const AccountTextParts&) = default;
};
AccountTextParts parse_account_text(const QString& text);

} // namespace morvel::service
