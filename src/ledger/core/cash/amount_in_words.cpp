/*
 * Spells an amount in Czech by splitting it into thousands, crowns and hallers, each handled as
 * three digits. triple() joins the words of the three digits, and cislo_slovy adds the unit word
 * in the form its number requires. For 2021.05 the parts 002, 021 and 005 give
 * "dvatisícedvacetjednakorun pěthaléřů".
 */
#include "ledger/core/cash/amount_in_words.h"

#include <cmath>

namespace morvel::ledger {

namespace {

int digit_at(const QString& digits, int i) {
    return digits.at(i).digitValue();
}

// Three digits in words with the unit word chosen by their value.
QString triple(const QString& digits, bool masculine) {
    // Tens and units are passed to both functions because 10 to 19 are single words: for "012"
    // cislice2 returns "dvanáct" and cislice3 returns nothing.
    const int a = digit_at(digits, 0), b = digit_at(digits, 1), c = digit_at(digits, 2);
    return cislice1(a) + cislice2(b, c) + cislice3(c, b, masculine);
}

} // namespace

QString cislice1(int digit) {
    static const char* const words[] = {"",       "jednosto", "dvěsta", "třista", "čtyřista",
                                        "pětset", "šestset",  "sedmset", "osmset", "devětset"};
    return digit >= 0 && digit <= 9 ? QString::fromUtf8(words[digit]) : QString();
}

QString cislice2(int tens, int units) {
    static const char* const teens[] = {"deset",    "jedenáct", "dvanáct",  "třináct",  "čtrnáct",
                                        "patnáct",  "šestnáct", "sedmnáct", "osmnáct", "devatenáct"};
    static const char* const words[] = {"",        "",        "dvacet",    "třicet",   "čtyřicet",
                                        "padesát", "šedesát", "sedmdesát", "osmdesát", "devadesát"};
    if (tens == 1) return units >= 0 && units <= 9 ? QString::fromUtf8(teens[units]) : QString();
    return tens >= 0 && tens <= 9 ? QString::fromUtf8(words[tens]) : QString();
}

QString cislice3(int units, int tens, bool masculine) {
    static const char* const words[] = {"", "jedna", "dvě", "tři", "čtyři", "pět", "šest", "sedm", "osm", "devět"};
    if (tens == 1 || units < 0 || units > 9) return {};
    if (masculine && units == 1) return QStringLiteral("jeden");
    if (masculine && units == 2) return QStringLiteral("dva");
    return QString::fromUtf8(words[units]);
}

QString cislo_slovy(double amount) {
    if (amount < 0) {
        const QString words = cislo_slovy(-amount);
        return words.isEmpty() ? words : QStringLiteral("minus ") + words;
    }
    const double crowns = std::trunc(amount);
    // The small addition makes up for binary fractions: 0.29 * 100 comes out just under 29 and
    // would be cut to 28.
    const int hallers = static_cast<int>((amount - crowns) * 100 + 0.001);
    // Must come before the split, which counts on exactly six digits.
    if (crowns >= 1000000) return {};
    const QString digits = QString::number(static_cast<qint64>(crowns)).rightJustified(6, QLatin1Char('0'));

    QString text = triple(digits.left(3), true);
    const int thousands = digits.left(3).toInt();
    // The whole three-digit number decides, not its last digit: 3 takes "tisíce", but 23 takes
    // "tisíc", as does 1.
    if (thousands >= 2 && thousands <= 4)
        text += QStringLiteral("tisíce");
    else if (thousands != 0)
        text += QStringLiteral("tisíc");

    text += triple(digits.mid(3), false);
    const int units = digits.mid(3).toInt();
    text += units == 1 ? QStringLiteral("koruna ")
                       : units >= 2 && units <= 4 ? QStringLiteral("koruny ") : QStringLiteral("korun ");

    // Padding to three digits lets triple() serve here too; its hundreds digit is then 0 and adds
    // no word.
    const QString h = QString::number(hallers).rightJustified(3, QLatin1Char('0'));
    text += triple(h, false);
    if (hallers == 1)
        text += QStringLiteral("haléř");
    else if (hallers >= 2 && hallers <= 4)
        text += QStringLiteral("haléře");
    else if (hallers != 0)
        text += QStringLiteral("haléřů");
    return text;
}

} // namespace morvel::ledger
