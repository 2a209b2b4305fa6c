#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "shared/core/xml/xml_writer.h"

#include <initializer_list>
#include <utility>

namespace morvel::payroll {

struct SubmissionEmployee;

// The value forms the per-employee filings share.

// The stored birth number with every "-" and "/" removed.
QString birth_number_without_separators(const QString& stored);
// Only the digits 0-9 of the text.
QString digits_of(const QString& text);

// A street line split at its last blank: "Dlouhá 12" gives "Dlouhá" and "12"; a line without a
// blank gives an empty street and the whole line as the number.
struct StreetAndNumber {
    QString street;
    QString number;
};
StreetAndNumber split_street_line(const QString& line);

// A six-character DDMMYY text of the card (actual start, pension since); `label` names it in the
// refusal. Blank gives a null date; anything that is not a real day raises StatementError. The two
// year digits follow the suite's one rule for years of people and employments.
QDate card_ddmmyy_date(const QString& text, const QString& label, int current_year);

// "2026-03-01"; empty for a null date.
QString iso_day(const QDate& day);

// The sex letter of the filings: the card's CSSZ102 when not blank, else the one of the birth
// number ("M", "Ž" or "0").
QString submission_sex(const SubmissionEmployee& e);

// "ONZ_260301_081502_Novák Jan_7": prefix, time stamp, surname, first name and number.
QString submission_file_stem(const QString& prefix, const QDateTime& now, const SubmissionEmployee& e);

// Attributes in the order given, from name and value pairs.
xml::XmlAttributes submission_attributes(std::initializer_list<std::pair<const char*, QString>> pairs);

} // namespace morvel::payroll
