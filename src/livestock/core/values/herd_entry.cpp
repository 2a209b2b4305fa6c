#include "livestock/core/values/herd_entry.h"

#include "shared/core/text_format.h"

namespace morvel::livestock {

namespace {

const QString entry_prefix = QStringLiteral("Datum původního zařazení do stáda");

} // namespace

QString herd_entry_line(int month, int year) {
    return QStringLiteral("%1: %2/%3").arg(entry_prefix, zero_pad(month, 2)).arg(year);
}

int herd_entry_year(const QString& first_line, int data_year) {
    if (!first_line.contains(entry_prefix)) return data_year;
    // The four digits after "MM/": a year typed wrong counts as none.
    bool ok = false;
    const int year = first_line.mid(entry_prefix.size() + 5, 4).toInt(&ok);
    return ok ? year : 0;
}

} // namespace morvel::livestock
