#pragma once
#include <QString>
#include <QVariant>

namespace morvel::report {

// Text of a field value by a format of the report: "0" and "0.00" (any number of decimals after
// "." or ","; that character is the decimal mark), "# ##0.00" groups thousands with a blank,
// a date format such as "d.M.yyyy" for dates. An empty format gives value_text(). Null stays empty.
QString format_value(const QVariant& value, const QString& format);

} // namespace morvel::report
