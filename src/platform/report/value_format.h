#pragma once
#include <QString>
#include <QVariant>

namespace morvel::report {

// Text of a field value by a format of the report: "0" and "0.00" (decimals after "." or, without
// one, after ","), "# ##0.00" or "#,##0.00" group thousands with a blank; numbers always show the
// decimal comma. A date format such as "d.M.yyyy" for dates. An empty format gives value_text().
// Null stays empty.
QString format_value(const QVariant& value, const QString& format);

// A number without a format: whole numbers as plain digits (document and account numbers, years),
// others with the decimal comma and thousands grouped by a blank ("1 234 567,887").
QString number_text(double v);

} // namespace morvel::report
