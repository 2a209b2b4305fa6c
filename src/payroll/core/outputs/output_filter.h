#pragma once
#include <QString>
#include <QVariantList>

#include <array>
#include <stdexcept>

namespace morvel::payroll {

// The employee range, optional aspects and sort that the monthly outputs share, as typed into the
// hub's filter panel. Blank fields are empty strings.
struct OutputFilterTexts {
    QString from;
    QString to;
    std::array<QString, 10> aspects;
};

// A field of the filter that does not hold a whole number (typed digits only, but pasted text gets
// past key filters). `field` 0 is "Číslo od", 1 "do", 2-11 the aspects 1-10.
struct OutputFilterError : std::runtime_error {
    OutputFilterError(int field, const QString& message)
        : std::runtime_error(message.toStdString()), field(field), text(message) {}
    int field;
    QString text;
};

struct OutputFilter {
    int employee_from = 1;
    int employee_to = 999999;
    std::array<int, 10> aspects{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // -1: no condition
    bool alphabetical = false;
    QString restriction;  // the words the reports print under their title; empty without a filter

    // Throws OutputFilterError.
    static OutputFilter parse(const OutputFilterTexts& texts, bool alphabetical = false);

    // The row of this employee with these aspect values passes the filter.
    bool wants(int employee, const std::array<int, 10>& row_aspects) const;
    // " AND <number_column> BETWEEN ? AND ? AND Volit_k = ?..." with its values appended to `params`;
    // every value is bound, none typed into the statement.
    QString condition(const QString& number_column, QVariantList& params) const;
    // " ORDER BY ..." by number then `tail`, or by surname, first name, number then `tail`.
    QString order(const QString& number_column, const QString& tail = QStringLiteral("Pocitadlo")) const;
};

} // namespace morvel::payroll
