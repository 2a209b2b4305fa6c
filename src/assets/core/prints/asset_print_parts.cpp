#include "assets/core/prints/asset_print_parts.h"

#include "platform/grouped_number.h"

namespace morvel::assets {

void add_signature_block(report::ReportBuilder& b, double y) {
    const char* const lines[] = {
        "Odpovědný pracovník: ..............................................................",
        "Inventarizační komise: ..............................................................",
        "V ....................................... ,",
        "dne: .........................................",
        "Datum zahájení inventarizace: ...........................",
        "Datum ukončení inventarizace: ..........................",
    };
    for (const char* line : lines) {
        b.text(QString::fromUtf8(line), 0, y, 190, 5);
        y += 6;
    }
}

QString dots_for_zero(int value) { return value == 0 ? QStringLiteral("...") : QString::number(value); }

QString print_amount(double amount) { return grouped_number(QString::number(amount, 'f', 2)); }

void set_print_moment(report::DataSources& sources, const QDateTime& printed, int year) {
    sources.set(QStringLiteral("datum"), printed.date().toString(QStringLiteral("d.M.yyyy")))
        .set(QStringLiteral("cas"), printed.time().toString(QStringLiteral("HH:mm")))
        .set(QStringLiteral("rok"), year);
}

} // namespace morvel::assets
