/*
 * Holds the row arithmetic of the income statement and balance sheet for the three layouts: which
 * rows are sums and of what, plus further lists of rows. Everything is written as short texts that
 * one parser turns into signed row numbers, a minus meaning that the row is subtracted. Within
 * each formula table a row stands after the sums it is made of, so one walk from front to back
 * finds its terms ready. The accessors return references to lists that last as long as the
 * program.
 */
#include "ledger/core/parameter_statements/statement_formulas.h"

#include <QString>
#include <QStringList>
#include <algorithm>

namespace morvel::ledger {

// "3+4-8" gives 3, 4, -8 and "13..16" gives 13, 14, 15, 16. Only digits, signs, ".." and blanks
// are expected; other characters are not reported.
std::vector<int> formula_terms(const char* text) {
    std::vector<int> terms;
    const QString compact = QString::fromLatin1(text).remove(u' ');
    int sign = 1;
    QString number;
    const auto flush = [&] {
        // Covers an empty text and a leading sign, neither of which may add a term 0.
        if (number.isEmpty()) return;
        const qsizetype dots = number.indexOf(QLatin1String(".."));
        if (dots < 0) {
            terms.push_back(sign * number.toInt());
        } else {
            // Both ends belong to the range, and the sign in force applies to each row of it.
            for (int r = number.left(dots).toInt(); r <= number.mid(dots + 2).toInt(); ++r) terms.push_back(sign * r);
        }
        number.clear();
    };
    for (const QChar c : compact) {
        if (c == u'+' || c == u'-') {
            // The finished number must be stored before the sign changes, as it still belongs to
            // the earlier sign.
            flush();
            sign = c == u'+' ? 1 : -1;
        } else {
            number += c;
        }
    }
    // No sign follows the last number, so without this call it would be lost.
    flush();
    return terms;
}

namespace {

struct FormulaText {
    int row;
    const char* terms;
};

std::vector<SumFormula> formulas(std::initializer_list<FormulaText> list) {
    std::vector<SumFormula> out;
    for (const FormulaText& f : list) out.push_back({f.row, formula_terms(f.terms)});
    return out;
}

// Row 45 leaves out what 44 subtracts on the way: 45 equals 44 + 33 + 39 + 43.
const std::vector<SumFormula> short_income = formulas({
    {3, "1-2"}, {4, "5+6+7"}, {8, "9+10"}, {11, "3+4-8"}, {23, "11-12-13+14-15-16+17-18+19-20+21-22"},
    {32, "24-25+26-27+28-29+30-31"}, {33, "34+35"}, {36, "23+32-33"}, {39, "40+41"}, {42, "37-38-39"},
    {44, "36+42-43"}, {45, "23+32+37-38"},
});

// Row 61 relates to 60 as 45 does to 44 in the short form: 61 equals 60 + 49 + 55 + 59.
const std::vector<SumFormula> full_income = formulas({
    {3, "1-2"}, {4, "5+6+7"}, {8, "9+10"}, {11, "3+4-8"}, {12, "13..16"}, {19, "20+21"}, {22, "23+24"},
    {30, "11-12-17-18+19-22-25+26-27+28-29"}, {33, "34+35+36"},
    {48, "31-32+33+37-38+39-40+41+42-43+44-45+46-47"}, {49, "50+51"}, {52, "30+48-49"}, {55, "56+57"},
    {58, "53-54-55"}, {60, "52+58-59"}, {61, "30+48+53-54"},
});

// With 900 in row 31 and 1000 in row 58, row 59 is 100, from which 60 and 61 are then taken to
// give 62.
const std::vector<SumFormula> contributory_income = formulas({
    {31, "1..30"}, {58, "32..57"}, {59, "58-31"}, {62, "59-60-61"},
});

// Ordered by dependence and not by number: 97 needs 98, and 55 needs 56, 72 and 97. A new formula
// has to go after its parts and before the totals that use it.
const std::vector<SumFormula> short_balance = formulas({
    {5, "6..12"}, {15, "16..22"}, {24, "25..30"}, {31, "32..36"}, {37, "38..44"}, {45, "46..49"}, {51, "52+53"},
    {59, "60..63"}, {64, "65+66+67"}, {68, "69+70"}, {73, "74+75+76"}, {77, "78..83"}, {84, "85..92"},
    {93, "94+95+96"}, {98, "99+100"}, {97, "98+101"}, {72, "73+77+84+93"}, {56, "57+58+59+64+68+71"},
    {55, "56+72+97"}, {50, "51+54"}, {23, "24+31+37+45"}, {3, "4+5+13+14+15"}, {1, "2+3+23+50"},
});

const std::vector<SumFormula> full_balance = formulas({
    {4, "5..12"}, {13, "14..22"}, {23, "24..30"}, {32, "33..38"}, {39, "40..46"}, {47, "48..56"}, {57, "58..61"},
    {62, "63+64+65"}, {68, "69+70+71"}, {72, "73..76"}, {77, "78+79"}, {80, "81+82"}, {85, "86..89"},
    {90, "91..100"}, {101, "102..112"}, {113, "114+115+116"}, {117, "118+119"}, {84, "85+90+101+113"},
    {67, "68+72+77+80+83"}, {66, "67+84+117"}, {31, "32+39+47+57"}, {3, "4+13+23"}, {1, "2+3+31+62"},
});

// The two grand totals are 125, made of 1 and 42, and 202, made of 126 and 159.
const std::vector<SumFormula> contributory_balance = formulas({
    {9, "2..8"}, {15, "10..14"}, {26, "16..25"}, {33, "27..32"}, {41, "34..40"}, {51, "43..50"}, {58, "52..57"},
    {66, "61..64"}, {69, "67+68"}, {74, "70..73"}, {75, "58+59+60+65+66+69+74"}, {79, "76+77+78"},
    {83, "80+81+82"}, {88, "84..87"}, {89, "79+83+88"}, {96, "90..95"}, {103, "97..102"}, {109, "104..108"},
    {118, "112..117"}, {119, "96+103+109+110+111+118"}, {124, "120..123"}, {131, "127+128+129"},
    {138, "132..137"}, {141, "139+140"}, {151, "142..150"}, {158, "152..157"}, {166, "161..165"},
    {172, "167..171"}, {175, "173+174"}, {178, "176+177"}, {184, "180..183"}, {187, "185+186"},
    {189, "172+175+178+179+184+187+188"}, {195, "193+194"}, {196, "190+191+192+195"}, {201, "197..200"},
    {1, "9+15+26+33+41"}, {42, "51+75+89+119+124"}, {126, "130+131+138+141+151+158"},
    {159, "160+166+189+196+201"}, {202, "126+159"}, {125, "1+42"},
});

std::vector<int> rows(const char* text) {
    return formula_terms(text);
}

// Returns a reference to one of its arguments, so callers must pass lists that outlive the call; a
// temporary would leave it dangling.
template <typename T> const T& by_layout(StatementLayout layout, const T& short_form, const T& full, const T& contributory) {
    switch (layout) {
    case StatementLayout::Short: return short_form;
    case StatementLayout::Full: return full;
    case StatementLayout::Contributory: break;
    }
    return contributory;
}

} // namespace

const std::vector<SumFormula>& income_formulas(StatementLayout layout) {
    return by_layout(layout, short_income, full_income, contributory_income);
}

const std::vector<SumFormula>& balance_formulas(StatementLayout layout) {
    return by_layout(layout, short_balance, full_balance, contributory_balance);
}

// Gives null for a row that is not a sum. The pointer leads into the caller's list and is good
// only while that list stays unchanged.
const SumFormula* find_formula(const std::vector<SumFormula>& list, int row) {
    const auto found = std::find_if(list.begin(), list.end(), [row](const SumFormula& f) { return f.row == row; });
    return found == list.end() ? nullptr : &*found;
}

const std::vector<int>& reversed_income_rows(StatementLayout layout) {
    // These are exactly the rows without a formula that enter row 44 with a plus. The list is
    // built on the first call and kept, and so are the other local lists below.
    static const std::vector<int> short_form = rows("1+5+6+7+14+17+19+21+24+26+28+30+37");
    static const std::vector<int> full = rows("1+5+6+7+20+21+26+31+34+35+36+37+39+42+44+46+48+53");
    static const std::vector<int> contributory = rows("32..57");
    return by_layout(layout, short_form, full, contributory);
}

const std::vector<int>& reversed_balance_rows(StatementLayout layout) {
    // In all three layouts these are the rows without a formula under the totals 55, 66 and 202,
    // with one exception each: 71, 83 and 152 are left out.
    static const std::vector<int> short_form =
        rows("57+58+60+61+62+63+65+66+67+69+70+74+75+76+78..83+85..92+94+95+96+99+100+101");
    static const std::vector<int> full =
        rows("69+70+71+73..76+78+79+81+82+86..89+91..100+102..112+114+115+116+118+119");
    static const std::vector<int> contributory = rows(
        "127+128+129+130+132..137+139+140+142..150+153..157+160..165+167..171+173+174+176+177+179..183+185+186+188"
        "+190..194+197..200");
    return by_layout(layout, short_form, full, contributory);
}

const std::vector<int>& adjusted_income_rows(StatementLayout layout) {
    // The short and full lists are their formula tables read backwards, totals before their parts;
    // the contributory one names only two of its four sum rows.
    static const std::vector<int> short_form = rows("45+44+42+39+36+33+32+23+11+8+4+3");
    static const std::vector<int> full = rows("61+60+58+55+52+49+48+33+30+22+19+12+11+8+4+3");
    static const std::vector<int> contributory = rows("31+58");
    return by_layout(layout, short_form, full, contributory);
}

const std::vector<int>& adjusted_balance_rows(StatementLayout layout) {
    // Each of the three lists names every sum row of its balance table, so a formula added there
    // needs its row here as well.
    static const std::vector<int> short_form =
        rows("1+3+23+50+5+15+24+31+37+45+51+55+56+72+97+59+64+68+73+77+84+93+98");
    static const std::vector<int> full = rows("1+3+31+4+13+23+32+39+47+57+62+66+67+84+68+72+77+80+85+90+101+113+117");
    static const std::vector<int> contributory =
        rows("125+202+159+126+42+1+9+15+26+33+41+51+75+58+66+69+74+89+79+83+88+119+96+103+109+118+124+131+138+141"
             "+151+158+166+172+175+178+184+189+187+196+195+201");
    return by_layout(layout, short_form, full, contributory);
}

} // namespace morvel::ledger
