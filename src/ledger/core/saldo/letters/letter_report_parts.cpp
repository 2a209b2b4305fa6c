/*
 * Lays out what a letter prints around its table and supplies the texts for it. The head and
 * closing functions place fields under numbered names, and add_letter_variables sets variables
 * under those same names, so a name changed on one side must change on the other. The fields
 * adresat1 to adresat4 and vec2 get no value here; the caller has to provide them.
 */
#include "ledger/core/saldo/letters/letter_report_parts.h"

#include "ledger/core/books/book_texts.h"
#include "ledger/core/saldo/partner_addresses.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

namespace {

constexpr double kWidth = 190;
constexpr double kAddresseeX = 100;

QString numbered(const char* name, int i) {
    return QString::fromLatin1(name) + QString::number(i);
}

} // namespace

QString letter_amount(double x, int width) {
    return pad_text(amount_text(x), width, QLatin1Char(' '), true);
}

AddressLines letter_address(const PartnerAddress* a) {
    if (!a) return {};
    return {a->lines[0], a->lines[1], a->lines[2], a->psc + QStringLiteral("   ") + a->lines[3]};
}

AddressLines sender_address(const PartnerAddresses& addresses) {
    return letter_address(addresses.find(-1));
}

void start_letter(report::ReportBuilder& b) {
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans Mono"), 9});
}

void add_letter_head(report::ReportBuilder& b, const QString& subject) {
    const double h = letter_line_height;
    b.text(QStringLiteral("O D E S I L A T E L"), 0, 0, 90, h).bold();
    for (int i = 1; i <= 4; ++i) b.field(numbered("odesilatel", i), 0, i * h, 90, h);
    const double to = 7 * h;
    b.text(QStringLiteral("A D R E S Á T"), kAddresseeX, to, 90, h).bold();
    for (int i = 1; i <= 4; ++i) b.field(numbered("adresat", i), kAddresseeX, to + i * h, 90, h);
    const double subject_y = to + 7 * h;
    b.text(subject, 0, subject_y, kWidth, h).bold();
    b.field(QStringLiteral("vec2"), 0, subject_y + h, kWidth, h);
    const double intro_y = subject_y + 3 * h;
    for (int i = 1; i <= 5; ++i) b.field(numbered("uvod", i), 0, intro_y + (i - 1) * h, kWidth, h);
}

double add_letter_closing(report::ReportBuilder& b, double y) {
    const double h = letter_line_height;
    for (int i = 1; i <= 5; ++i) b.field(numbered("zaver", i), 0, y + (i - 1) * h, kWidth, h);
    b.field(QStringLiteral("misto"), 0, y + 6 * h, kWidth, h);
    return y + 7 * h;
}

void add_letter_variables(report::DataSources& sources, const LetterFrame& frame) {
    for (int i = 0; i < 4; ++i) sources.set(numbered("odesilatel", i + 1), frame.sender[i]);
    for (int i = 0; i < 5; ++i) {
        sources.set(numbered("uvod", i + 1), frame.lines[i]);
        // The closing lines are the second half of the ten: zaver1 takes lines[5], zaver5 takes
        // lines[9].
        sources.set(numbered("zaver", i + 1), frame.lines[5 + i]);
    }
    sources.set(QStringLiteral("misto"), frame.place_and_date);
}

} // namespace morvel::ledger
