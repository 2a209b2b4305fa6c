/*
 * Lays out and fills the letter that proposes an offset to a partner, with two columns side by
 * side. offset_letter_report fixes the bands and field names, and offset_letter_sources supplies
 * values under those same names, so a name changed in one has to change in the other. Invoice
 * lines, sums and the difference are finished text before they reach the report, which does no
 * arithmetic of its own.
 */
#include "ledger/core/saldo/offsets/offset_letter_print.h"

#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::ledger {

namespace {

constexpr double kRightX = 100;
constexpr double kColumn = 90;

QString sum_line(double total) {
    return QStringLiteral("S o u č e t :") + spaces(8) + offset_total_text(total);
}

} // namespace

QString offset_letter_line(const OffsetItem& item) {
    const QString number = shortest_decimal_text(std::trunc(item.cfa)) + QStringLiteral(": ");
    const QString amount = QLatin1Char(' ') + letter_amount(item.amount);
    // The dots take what the two texts leave of 30 characters: a number text of 9 and an amount
    // text of 9 leave 12. Longer texts leave none, so the line grows instead of being cut.
    const int dots = std::max<int>(0, 30 - int(number.size()) - int(amount.size()));
    return QStringLiteral("FA č. ") + number + repeat_char(QLatin1Char('.'), dots) + amount + QStringLiteral(" Kč");
}

QString offset_difference_text(double receivables, double payables) {
    const double difference = receivables - payables;
    // Rounding noise below 0.001 counts as equal and leaves the field empty.
    if (std::fabs(difference) < 0.001) return {};
    return QStringLiteral("ROZDÍL ZÁPOČTU: ") + letter_amount(std::fabs(difference)) +
           (difference > 0 ? QStringLiteral(" Kč v náš prospěch.") : QStringLiteral(" Kč ve Váš prospěch."));
}

report::Report offset_letter_report() {
    report::ReportBuilder b(QStringLiteral("TForm89"), QStringLiteral("zápočty"));
    start_letter(b);
    const double h = letter_line_height;
    b.master(QStringLiteral("zapocet"));
    b.title(letter_head_height + 2 * h);
    add_letter_head(b, QStringLiteral("Věc:  NÁVRH  ZÁPOČTU  ZÁVAZKŮ  A  POHLEDÁVEK"));
    b.text(QStringLiteral("NAŠE  POHLEDÁVKY  U  VÁS"), 0, letter_head_height, kColumn, h).bold();
    b.text(QStringLiteral("NAŠE  ZÁVAZKY  VŮČI  VÁM"), kRightX, letter_head_height, kColumn, h).bold();
    b.detail(h);
    b.field(QStringLiteral("vlevo"), 0, 0, kColumn, h);
    b.field(QStringLiteral("vpravo"), kRightX, 0, kColumn, h);
    b.summary(15 * h);
    const QString dashes = repeat_char(QLatin1Char('-'), 39);
    b.text(dashes, 0, 0, kColumn, h);
    b.text(dashes, kRightX, 0, kColumn, h);
    b.field(QStringLiteral("soucet_vlevo"), 0, h, kColumn, h);
    b.field(QStringLiteral("soucet_vpravo"), kRightX, h, kColumn, h);
    b.field(QStringLiteral("rozdil"), 0, 3 * h, 190, h).bold();
    add_letter_closing(b, 5 * h);
    return b.build();
}

report::DataSources offset_letter_sources(const std::vector<OffsetItem>& receivables,
                                          const std::vector<OffsetItem>& payables, const AddressLines& addressee,
                                          const LetterFrame& frame) {
    auto lines = std::make_shared<report::MemoryDataset>(QStringList{QStringLiteral("vlevo"), QStringLiteral("vpravo")});
    // The longer side sets the number of rows; with 3 receivables and 1 payable the right cell of
    // the last two is empty.
    for (size_t i = 0; i < std::max(receivables.size(), payables.size()); ++i)
        lines->add_row({i < receivables.size() ? offset_letter_line(receivables[i]) : QString(),
                        i < payables.size() ? offset_letter_line(payables[i]) : QString()});
    report::DataSources sources;
    sources.add(QStringLiteral("zapocet"), lines);
    add_letter_variables(sources, frame);
    for (int i = 0; i < 4; ++i) sources.set(QStringLiteral("adresat%1").arg(i + 1), addressee[i]);
    sources.set(QStringLiteral("vec2"), QString());
    const double left = offset_total(receivables), right = offset_total(payables);
    sources.set(QStringLiteral("soucet_vlevo"), sum_line(left));
    sources.set(QStringLiteral("soucet_vpravo"), sum_line(right));
    sources.set(QStringLiteral("rozdil"), offset_difference_text(left, right));
    return sources;
}

} // namespace morvel::ledger
