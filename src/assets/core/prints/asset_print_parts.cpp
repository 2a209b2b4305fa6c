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

void add_print_end(report::ReportBuilder& b, double y, double width) {
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, y, width, 5).center();
    add_signature_block(b, y + 7);
}

void add_page_number_footer(report::ReportBuilder& b, double width) {
    b.page_footer(6).field(QStringLiteral("'Konec stránky: ' + PAGE"), width - 60, 1, 60, 5).right();
}

QString dots_for_zero(int value) { return value == 0 ? QStringLiteral("...") : QString::number(value); }

QString print_amount(double amount) { return grouped_number(QString::number(amount, 'f', 2)); }

QStringList sum_level_fields() { return {"uroven1", "uroven2", "uroven3"}; }

void set_print_moment(report::DataSources& sources, const QDateTime& printed, int year) {
    sources.set(QStringLiteral("datum"), printed.date().toString(QStringLiteral("d.M.yyyy")))
        .set(QStringLiteral("cas"), printed.time().toString(QStringLiteral("HH:mm")))
        .set(QStringLiteral("rok"), year);
}

} // namespace morvel::assets
