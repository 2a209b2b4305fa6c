/*
 * Sorts due dates into numbered ageing bands by whole calendar months and gives each band its
 * captions. The numbers start at 1, so the caption tables are read at band - 1 and must keep the
 * order that due_band assigns.
 */
#include "ledger/core/saldo/due_bands.h"

#include "shared/core/text_format.h"

#include <QDate>
#include <algorithm>

namespace morvel::ledger {

namespace {

const char* const kPrintCaptions[due_bands] = {
    "splatnost neprošla",           "po lhůtě do 1 měsíc",          "po lhůtě nad 1 do 2 měsíců",
    "po lhůtě nad 2 do 3 měsíců",   "po lhůtě nad 3 do 6 měsíců",   "po lhůtě nad 6 do 12 měsíců",
    "po lhůtě nad 12 do 18 měsíců", "po lhůtě nad 18 do 24 měsíců", "po lhůtě nad 24 do 30 měsíců",
    "po lhůtě nad 30 do 36 měsíců", "po lhůtě nad 36 měsíců"};

// The windows' lists write the second band in full.
const char* const kListCaptions[due_bands] = {
    "splatnost neprošla:",          "po lhůtě do 1 měsíce:",         "po lhůtě nad 1 do 2 měsíců:",
    "po lhůtě nad 2 do 3 měsíců:",  "po lhůtě nad 3 do 6 měsíců:",   "po lhůtě nad 6 do 12 měsíců:",
    "po lhůtě nad 12 do 18 měsíců:", "po lhůtě nad 18 do 24 měsíců:", "po lhůtě nad 24 do 30 měsíců:",
    "po lhůtě nad 30 do 36 měsíců:", "po lhůtě nad 36 měsíců:"};

bool is_band(int band) {
    return band >= 1 && band <= due_bands;
}

} // namespace

// Due in November 2023 and processed in February 2024 gives 24290 - 24287 = 3. The date must not
// be null; due_band tests that first.
int months_overdue(DateValue due, int month, int year) {
    const QDate d = due.date();
    return (year * 12 + month) - (d.year() * 12 + d.month());
}

int due_band(DateValue due, int month, int year) {
    if (due.isNull()) return 1;
    const int d = months_overdue(due, month, year);
    if (d < 0) return 1;
    if (d <= 2) return d + 2;
    if (d <= 5) return 5;
    if (d <= 11) return 6;
    // Half-year steps from 12 months on: 12 to 17 gives 7, 18 gives 8, and 36 gives 7 + 24 / 6 =
    // 11. The limit keeps older dates in band 11, since 48 would give 13.
    return std::min(due_bands, 7 + (d - 12) / 6);
}

// A number outside the bands gives an empty text without padding.
QString band_list_caption(int band) {
    if (!is_band(band)) return QString();
    return pad_text(QString::fromUtf8(kListCaptions[band - 1]), 29, QLatin1Char(' '), false);
}

QString band_print_caption(int band) {
    return is_band(band) ? QString::fromUtf8(kPrintCaptions[band - 1]) : QStringLiteral("???");
}

} // namespace morvel::ledger
