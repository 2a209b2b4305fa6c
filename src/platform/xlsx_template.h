#pragma once
#include <QList>
#include <QString>

#include <variant>

namespace morvel {

// One cell to set in a workbook: worksheet and row counted from 1 as the workbook shows them,
// the column by its letters ("P", "AE"). A text becomes a text cell, a number a number cell; the
// cell keeps the template's formatting.
struct XlsxCell {
    int sheet = 1;
    int row = 1;
    QString column;
    std::variant<QString, double> value;
};

// Saves a copy of the workbook `template_path` with the cells set as `target`: built under a
// temporary name and renamed into place, so the target is whole or untouched; the template stays
// as it was. Throws FileError with a Czech message when the template cannot be read (not a
// workbook, a worksheet it does not have) or the target cannot be written.
void fill_xlsx_template(const QString& template_path, const QString& target, const QList<XlsxCell>& cells);

// 1 for "A", 27 for "AA"; 0 for anything that is not column letters.
int xlsx_column_number(const QString& letters);

} // namespace morvel
