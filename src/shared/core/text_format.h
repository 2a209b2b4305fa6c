#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

namespace morvel {

// Filling and trimming. Counts of 0 or below do nothing.
QString zero_pad(qint64 value, int width);
// A synthetic account as accountants write it, "022" for 22; 0 and values outside 1-999 as they are.
QString synthetic_account_text(qint64 su);
QString repeat_char(QChar c, int count);
QString spaces(int count);
QString pad_text(const QString& text, int width, QChar fill, bool left);
QString pad_left_char(const QString& text, int width, QChar fill);
QString pad_left_stars(const QString& text, int width);
// The text without spaces and control characters (everything up to the space) at both ends.
QString trim_text(const QString& text);
bool is_not_blank(const QString& text);
bool is_blank(const QString& text);
// side 1: without leading spaces, side 2: without trailing spaces (the space character only).
QString trim_side(int side, const QString& text);
QString keep_digits(const QString& text);
QString strip_dashes_slashes(const QString& text);
QString zero_if_blank(const QString& text);

// Splitting.
QStringList split_trimmed(const QString& text, QChar delimiter);
struct TextPair {
    QString first;
    QString second;
};
TextPair split_at_last_space(const QString& text);
QString text_in_parentheses(const QString& text);
QString nth_semicolon_field(const QString& text, int n);

// Conversions; none of them throws.
int str_to_int_or_zero(const QString& text);
int str_to_int_or_minus1(const QString& text);
double str_to_float_or_zero(const QString& text);
bool is_float_text(const QString& text);
double parse_amount(const QString& text);
int decimal_digit(qint64 value, int n);
int variant_to_int_0_999(const QVariant& value);
int pair_key(const QVariant& first, const QVariant& second);
QString new_guid_hex();

// Number formats.
QString format_amount(int width, int decimals, double x);
QString format_amount_b(int width, int decimals, double x);
QString format_fixed_comma(int width, int decimals, double x);
QString int_or_dots(qint64 value);
QString amount_or_dots(double x);
// An amount as a user reads it ("1 234,50"), or "..." when it is 0.
QString grouped_or_dots(double x);
QString format_grouped(double x);
QString format_two_decimals(double x);
QString format_number_auto(double x);
QString format_one_decimal_dot(double x);


} // namespace morvel
