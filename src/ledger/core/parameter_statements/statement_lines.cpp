/*
 * Lays out the older statements as fixed-width text and picks out the totals that go with them.
 * statement_text_lines creates one LineWriter and hands it to the business or the contributory
 * walk, which goes once through the parameter rows, takes the amounts from the computed values and
 * appends finished lines. Columns line up by character counts alone, so labels, names, amounts and
 * rules must keep their widths. The rows have to arrive grouped, balance sheet before income
 * statement before annex, because one index runs through all the loops of a walk.
 */
#include "ledger/core/parameter_statements/statement_lines.h"

#include "ledger/core/parameter_statements/statement_formulas.h"
#include "platform/grouped_number.h"
#include "shared/core/dates.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <QSet>
#include <cmath>

namespace morvel::ledger {

namespace {

// Duplicates collapse. The lists here use + and .. but no minus, because a subtracted row would
// enter the set as a negative number. "1..3+7" gives 1, 2, 3 and 7.
QSet<int> row_set(const char* text) {
    QSet<int> rows;
    for (const int r : formula_terms(text)) rows.insert(r);
    return rows;
}

// The layout of the business forms, short and full.
struct BusinessForm {
    const char* balance_title;
    int balance_title_indent;
    const char* balance_code;
    int first_liability_row;  // liability lines from this row on
    int asset_heading_below;  // the asset heading on the rows before this one
    int last_row;             // no line for rows beyond
    QList<std::pair<int, int>> balance_page_lines;  // row, blanks between "strana n" and "strana n"
    // Rows with something printed around them: a heading above the row, a dashed rule or an empty
    // line below it. Where a row is in both a rule set and the gap set, as short row 22 is, the
    // rule comes first.
    QSet<int> balance_headings, asset_rules, liability_rules, balance_gaps;
    const char* income_title;
    const char* income_code;
    std::pair<int, int> income_page_line;
    QSet<int> income_headings, income_rules, income_gaps;
};

const BusinessForm& business_form(StatementLayout layout) {
    static const BusinessForm short_form{
        "ROZVAHA VE ZKRÁCENÉM ROZSAHU k ", 44, "802095", 55, 54, 101, {{23, 113}, {55, 84}, {84, 84}},
        row_set("1+23+55+84"), row_set("1+2+3+4+12+13+14+22+23+30+36+44+49+50+54"),
        row_set("55+56+58+63+67+70+71+72+76+83+92+96+97+101"), row_set("22+54+83"),
        "VÝKAZ ZISKU A ZTRÁTY K ", "804095", {24, 83}, row_set("1+24"), row_set("1..3+7+10..45"), row_set("23"),
    };
    static const BusinessForm full_form{
        "ROZVAHA V PLNÉM ROZSAHU k ", 47, "801095", 66, 66, 119, {{39, 113}, {66, 84}, {101, 84}},
        row_set("1+39+66+101"), row_set("1+2+3+12+22+30+31+38+46+56+61+65"),
        row_set("66+67+71+76+79+82+83+84+89+100+112+116+119"), row_set("38+65+100"),
        "VÝKAZ ZISKU A ZTRÁTY k ", "803095", {31, 84}, row_set("1+31"),
        row_set("1+2+3+7+10+11+16+17+18+21+25..33+37..61"), row_set("30"),
    };
    // Anything but Short gets the full form, so the contributory layout must not come here;
    // statement_text_lines sends it to its own walk.
    return layout == StatementLayout::Short ? short_form : full_form;
}

// Collects the lines and formats the pieces they are made of. It keeps references to the context
// and the values, so both must outlive it. Business lines are cut at 129 characters, the width of
// the asset table, contributory ones at 99.
class LineWriter {
public:
    LineWriter(const StatementLinesContext& c, const StatementValues& v)
        : c_(c), v_(v), width_(is_business_layout(c.layout) ? 129 : 99) {}

    std::vector<StatementTextLine> lines;
    int row = 0;  // the row being written; title lines keep the one before them

    void add(const QString& page, const QString& text) { lines.push_back({page, row, false, text.left(width_)}); }
    void add_row_line(const QString& page, const QString& text, bool values) {
        lines.push_back({page, row, values, text.left(width_), true});
    }
    void add_all(const QString& page, const QStringList& texts) {
        for (const QString& t : texts) add(page, t);
    }

    QString amount(double value) const {
        // Anything within 0.001 of zero prints as 13 blanks, which keeps the column without
        // showing a zero. A longer number is not cut: rightJustified leaves it whole and the
        // columns after it move right.
        if (std::fabs(value) <= 0.001) return spaces(13);
        return grouped_number(fixed_decimal_text(value, rounding_decimals(c_.rounding))).rightJustified(13, u' ');
    }
    QString unit_line(int width) const {
        // Indexed by the number of the rounding, so the order must follow StatementRounding. The
        // text is decoded before its length is taken, because some Czech letters need more than
        // one byte: "(v celých Kč)" counts 13 characters and gets (129 - 13) / 2 = 58 blanks on a
        // line of 129.
        static const char* const units[] = {"(nezaokrouhleno)", "(v celých Kč)", "(v tisících Kč)",
                                            "(v tisících Kč na 1 des.m.)", "(v tisících Kč na 2 des.m.)"};
        const QString unit = QString::fromUtf8(units[int(c_.rounding)]);
        return spaces((width - int(unit.size())) / 2) + unit;
    }
    // The statements are dated to the last day of the chosen month: June 2001 gives 30 here and
    // "30.6.2001" from date().
    int days() const { return days_in_month(c_.month, c_.year); }
    QString date() const { return QStringLiteral("%1.%2.%3").arg(days()).arg(c_.month).arg(c_.year); }
    QString ico() const { return c_.ico.left(8).leftJustified(8, u' '); }
    QString month2() const { return zero_pad(c_.month, 2); }

    // With a six-character code, a four-digit year and the eight characters of ico() the filled
    // line comes to 41 characters, the length of the dashed rules, so the right edge closes.
    QStringList business_box(int indent, const char* code) const {
        const QString in = spaces(indent);
        return {in + repeat_char(u'-', 41), in + QStringLiteral("|Č.ř.| I K F  |  Rok | Měsíc |  I Č O   |"),
                in + QStringLiteral("|----|--------|------|-------|----------|"),
                in + QStringLiteral("| 01 | %1 | %2 |   %3  | %4 |").arg(QString::fromLatin1(code)).arg(c_.year).arg(month2(), ico()),
                in + repeat_char(u'-', 41)};
    }
    QStringList contributory_box() const {
        const QString in = spaces(43);
        return {in + repeat_char(u'-', 12), in + QStringLiteral("|  I Č O   |"), in + QStringLiteral("|----------|"),
                in + QStringLiteral("| ") + ico() + QStringLiteral(" |"), in + repeat_char(u'-', 12)};
    }

    const StatementLinesContext& c_;
    const StatementValues& v_;

private:
    int width_;
};

// The third argument cuts longer texts, so label and name take exactly 12 and 50 characters.
// row_start is therefore 12 + 2 + 50 + 1 = 65 characters wide, and the amounts after it line up.
QString label_of(const ParameterRow& r) { return r.oznaceni.leftJustified(12, u' ', true); }
QString name_of(const ParameterRow& r) { return r.text.leftJustified(50, u' ', true); }
QString row3r(int row) { return QString::number(row).rightJustified(3, u' '); }
// The page number stands at both the left and the right edge. page_line(2, 113) gives 8 + 113 + 8
// = 129 characters; 84 blanks fit a line of 100 and 83 a line of 99.
QString page_line(int number, int blanks) {
    const QString page = QStringLiteral("strana %1").arg(number);
    return page + spaces(blanks) + page;
}
QString row_start(const ParameterRow& r) { return label_of(r) + QStringLiteral("| ") + name_of(r) + u'|'; }

// Tells whether the amounts on the row's line may be corrected by hand. Annex rows pass at once,
// other rows unless they are sum rows.
bool number_line(const ParameterRow& r, StatementLayout layout) {
    const QChar letter = statement_letter(r.jaky_vykaz);
    return letter == u'P' || !is_sum_row(letter, layout, r.radek);
}

QString business_page(bool balance, int row, StatementLayout layout) {
    if (!balance) return row <= (layout == StatementLayout::Short ? 23 : 30) ? QStringLiteral("V 1") : QStringLiteral("V 2");
    // The last rows of balance pages 1 to 3; later rows go to page 4. Short row 55 is past 22 and
    // 54 but not past 83, so it gets "R 3". The page line rows in business_form must stay one
    // above these bounds, or a page would open under the wrong name.
    const int bounds[2][3] = {{22, 54, 83}, {38, 65, 100}};
    const int* b = bounds[layout == StatementLayout::Short ? 0 : 1];
    int page = 1;
    while (page <= 3 && row > b[page - 1]) ++page;
    return QStringLiteral("R %1").arg(page);
}

// Writes the balance sheet and then the income statement. The first loop ends at the first row
// whose letter is not 'R', and the second takes everything left as income, so the balance rows
// must come first and nothing may follow the income rows.
void business_statements(LineWriter& w, const QList<ParameterRow>& rows) {
    const StatementLayout layout = w.c_.layout;
    const BusinessForm& f = business_form(layout);
    const StatementValues& v = w.v_;
    int i = 0;
    w.add_all(QStringLiteral("R 1"), {QString(), spaces(f.balance_title_indent) + QString::fromUtf8(f.balance_title) + w.date(),
                                      w.unit_line(129), QString()});
    w.add_all(QStringLiteral("R 1"), w.business_box(43, f.balance_code));
    w.add(QStringLiteral("R 1"), QString());
    for (; i < rows.size() && statement_letter(rows[i].jaky_vykaz) == u'R'; ++i) {
        const ParameterRow& r = rows[i];
        // Set before anything is added, so the page line, heading, rule and gap around the row
        // carry its number too.
        const int n = w.row = r.radek;
        const QString page = business_page(true, n, layout);
        // The position in the list gives the page number: entry 0 opens page 2, so in the short
        // form row 23 prints "strana 2" and row 84 "strana 4".
        for (int p = 0; p < f.balance_page_lines.size(); ++p)
            if (f.balance_page_lines[p].first == n) w.add(page, page_line(p + 2, f.balance_page_lines[p].second));
        if (f.balance_headings.contains(n)) {
            // Short rows 1 and 23 are below 54 and get the asset heading with four amount columns;
            // 55 and 84 get the liability heading with two.
            if (n < f.asset_heading_below)
                w.add_all(page, {repeat_char(u'=', 129),
                                 QStringLiteral("            | ") + spaces(50) +
                                     QStringLiteral("|čís.|   B ě ž n é    ú č e t n í   o b d o b í   | Min.úč.období|"),
                                 QStringLiteral("  označení  | ") + spaces(19) + QStringLiteral("A K T I V A") + spaces(20) +
                                     QStringLiteral("|řád.|    Brutto    |    Korekce   |     Netto    |     Netto    |"),
                                 repeat_char(u'=', 129)});
            else
                w.add_all(page, {repeat_char(u'=', 100),
                                 QStringLiteral("  označení  | ") + spaces(19) + QStringLiteral("P A S I V A") + spaces(20) +
                                     QStringLiteral("|č.ř.| běžné úč.obd.|minulé úč.obd.|"),
                                 repeat_char(u'=', 100)});
        }
        // Clamped so that a row number from the table cannot index outside 0 to balance_rows. The
        // conditions below test n itself, so a row below 1 or beyond last_row still gets no row
        // line.
        const auto& c = v.balance[size_t(std::clamp(n, 0, StatementValues::balance_rows))];
        // Assets show gross, correction, their difference and the previous period: 1000 and 200 in
        // columns 1 and 2 print a net of 800. Liabilities have no correction in their table and
        // show columns 1 and 3.
        if (n >= 1 && n < f.first_liability_row)
            w.add_row_line(page, row_start(r) + zero_pad(n, 3) + QStringLiteral(" |") + w.amount(c[1]) + QStringLiteral(" |") +
                            w.amount(c[2]) + QStringLiteral(" |") + w.amount(c[1] - c[2]) + QStringLiteral(" |") + w.amount(c[3]),
                  number_line(r, layout));
        else if (n >= f.first_liability_row && n <= f.last_row)
            w.add_row_line(page, row_start(r) + zero_pad(n, 3) + QStringLiteral(" |") + w.amount(c[1]) + QStringLiteral(" |") +
                            w.amount(c[3]) + QStringLiteral(" |"),
                  number_line(r, layout));
        if (f.asset_rules.contains(n)) w.add(page, repeat_char(u'-', 129));
        if (f.liability_rules.contains(n)) w.add(page, repeat_char(u'-', 99) + u'|');
        if (f.balance_gaps.contains(n)) w.add(page, QString());
    }
    w.add_all(QStringLiteral("V 1"), {QString(), spaces(34) + QString::fromUtf8(f.income_title) + w.date(), w.unit_line(100),
                                      QString()});
    w.add_all(QStringLiteral("V 1"), w.business_box(29, f.income_code));
    w.add(QStringLiteral("V 1"), QString());
    for (; i < rows.size(); ++i) {
        const ParameterRow& r = rows[i];
        const int n = w.row = r.radek;
        const QString page = business_page(false, n, layout);
        if (n == f.income_page_line.first) w.add(page, page_line(2, f.income_page_line.second));
        if (f.income_headings.contains(n))
            w.add_all(page, {repeat_char(u'=', 100),
                             QStringLiteral("            | ") + spaces(50) + QStringLiteral("|čís.| skutečnost v účetním období |"),
                             QStringLiteral("  označení  | ") + spaces(50) + QStringLiteral("|řád.|  sledovaném  |    minulém   |"),
                             repeat_char(u'=', 100)});
        const double c1 = v.value(u'V', n, 1), c2 = v.value(u'V', n, 2);
        // A blank and two digits take the three places that the balance sheet gives to its row
        // number, so both statements share the same columns.
        w.add_row_line(page, row_start(r) + u' ' + zero_pad(n, 2) + QStringLiteral(" |") + w.amount(c1) + QStringLiteral(" |") +
                        w.amount(c2) + QStringLiteral(" |"),
              number_line(r, layout));
        if (f.income_rules.contains(n)) w.add(page, repeat_char(u'-', 99) + u'|');
        if (f.income_gaps.contains(n)) w.add(page, QString());
    }
}

// A chapter title printed above the given row. The number is the one shown on the form and starts
// again at 1 for rows 43, 127 and 160, so the row, not the number, identifies a chapter.
struct Chapter {
    int row;
    int number;
    const char* title;
};

const Chapter contributory_chapters[] = {
    {2, 1, "DLOUHODOBÝ NEHMOTNÝ MAJETEK"},
    {10, 2, "OPRÁVKY K DLOUHODOBÉMU NEHMOTNÉMU MAJETKU"},
    {16, 3, "DLOUHODOBÝ HMOTNÝ MAJETEK"},
    {27, 4, "OPRÁVKY K DLOUHODOBÉMU HMOTNÉMU MAJETKU"},
    {34, 5, "DLOUHODOBÝ FINANČNÍ MAJETEK"},
    {43, 1, "ZÁSOBY"},
    {52, 2, "POHLEDÁVKY"},
    {76, 3, "FINANČNÍ MAJETEK"},
    {90, 4, "ÚČTY ROZPOČTOVÉHO HOSPODAŘENÍ"},
    {120, 5, "PŘECHODNÉ ÚČTY AKTIVNÍ"},
    {127, 1, "MAJETKOVÉ FONDY"},
    {132, 2, "FINANČNÍ A PENĚŽNÍ FONDY"},
    {139, 3, "ZVLÁŠTNÍ FONDY ORGANIZAČNÍCH SLOŽEK STÁTU"},
    {142, 4, "ZDROJE KRYTÍ PROSTŘEDKŮ ROZPOČTOVÉHO HOSPODAŘENÍ"},
    {152, 5, "VÝSLEDEK HOSPODAŘENÍ"},
    {160, 1, "REZERVY"},
    {161, 2, "DLOUHODOBÉ ZÁVAZKY"},
    {167, 3, "KRÁTKODOBÉ ZÁVAZKY"},
    {190, 4, "BANKOVNÍ VÝPOMOCI A PŮJČKY"},
    {197, 5, "PŘECHODNÉ ÚČTY PASIVNÍ"},
};

QString contributory_page(QChar statement, int row) {
    if (statement == u'V') return row <= 31 ? QStringLiteral("V 1") : QStringLiteral("V 2");
    if (statement == u'P') return row <= 29 ? QStringLiteral("P 1") : QStringLiteral("P 2");
    // The last rows of balance pages 1 to 4. Row 126 is past 33, 83 and 125 but not past 166, so
    // it lands on "R 4"; rows above 166 land on "R 5".
    const int bounds[] = {33, 83, 125, 166};
    int page = 1;
    while (page <= 4 && row > bounds[page - 1]) ++page;
    return QStringLiteral("R %1").arg(page);
}

// Writes balance sheet, income statement and annex. The first two loops stop at the first row with
// another letter and the last takes all that remain as annex, so a row out of order would push
// later rows into the wrong statement.
void contributory_statements(LineWriter& w, const QList<ParameterRow>& rows) {
    const StatementLayout layout = StatementLayout::Contributory;
    const StatementValues& v = w.v_;
    static const QSet<int> crossed = row_set("91+92+97..103+110..118+142..149+152");
    static const QSet<int> balance_rules = row_set(
        "1+8+9+14+15+25+26+32+33+40+41+42+50+51+74+75+82+83+88+89+118+119+123+124+125+126+130+131+137+138+140+141"
        "+150+151+157+158+159+160+165+166+188+189+195+196+200+201+202");
    static const QSet<int> income_rules = row_set("30+31+57+58+61+62");
    static const QSet<int> annex_rules = row_set("19+29+49+54");
    // Stands for an amount with the bars on both sides, 2 + 13 + 2 = 17 characters, so a crossed
    // column is as wide as a printed one.
    const QString x = QStringLiteral(" |      x       |");
    const QStringList balance_heading{
        repeat_char(u'=', 99),
        QStringLiteral("  označení  | ") + spaces(50) + QStringLiteral("|č.ř.|  stav k 1.1. | stav k ") + zero_pad(w.days(), 2) +
            u'.' + w.month2() + u'.',
        repeat_char(u'=', 99)};
    const QStringList income_heading{
        repeat_char(u'=', 99),
        QStringLiteral("  označení  | ") + spaces(50) + QStringLiteral("|č.ř.|hlavní činnost|hospod.činnost|"),
        repeat_char(u'=', 99)};
    const QStringList annex_heading{
        repeat_char(u'=', 99),
        QStringLiteral("            |                    Název údaje                    |č.ř.|  Stav k 1.1. | Stav k ") +
            QString::number(w.days()) + u'.' + w.month2() + QStringLiteral(". |"),
        repeat_char(u'=', 99)};
    const QString unit = w.unit_line(99);
    int i = 0;

    w.add_all(QStringLiteral("R 1"), {QString(),
                                      spaces(32) + QStringLiteral("ROZVAHA ORGANIZAČNÍCH SLOŽEK STÁTU,") + spaces(20) +
                                          QStringLiteral("Úč OÚPO 3-02"),
                                      spaces(36) + QStringLiteral("ÚZEMNÍCH SAMOSTATNÝCH CELKŮ"),
                                      spaces(36) + QStringLiteral("A PŘÍSPĚVKOVÝCH ORGANIZACÍ"),
                                      spaces(39) + QStringLiteral("sestavená k ") + w.date(), unit, QString()});
    w.add_all(QStringLiteral("R 1"), w.contributory_box());
    for (; i < rows.size() && statement_letter(rows[i].jaky_vykaz) == u'R'; ++i) {
        const ParameterRow& r = rows[i];
        const int n = w.row = r.radek;
        const QString page = contributory_page(u'R', n);
        // Each start row is one past a bound in contributory_page, so the page line and the
        // heading open the same page that the row itself is filed under.
        const int pages[][2] = {{34, 2}, {84, 3}, {126, 4}, {167, 5}};
        for (const auto& p : pages)
            if (p[0] == n) w.add(page, page_line(p[1], 83));
        if (n == 1 || n == 34 || n == 84 || n == 126 || n == 167) w.add_all(page, balance_heading);
        // Chapter titles come after the page line and heading but before the row, so a chapter
        // that begins with a page, as at row 34, stands under the table heading.
        for (const Chapter& chapter : contributory_chapters)
            if (chapter.row == n)
                w.add(page, spaces(9) + QString::number(chapter.number) + QStringLiteral(". | ") +
                                QString::fromUtf8(chapter.title).leftJustified(50, u' ') +
                                QStringLiteral("|    |              |              |"));
        const double c1 = v.value(u'R', n, 1), c2 = v.value(u'R', n, 2);
        QString line = row_start(r) + row3r(n);
        // Row 154 is the one balance row crossed in the second column. Its line comes to 65 + 3 +
        // 15 + 17 = 100 characters, so the cut at 99 takes the closing bar and it ends open like
        // the others.
        if (crossed.contains(n))
            line += x + w.amount(c2);
        else if (n == 154)
            line += QStringLiteral(" |") + w.amount(c1) + QStringLiteral(" |      x       |");
        else
            line += QStringLiteral(" |") + w.amount(c1) + QStringLiteral(" |") + w.amount(c2);
        w.add_row_line(page, line, number_line(r, layout));
        if (balance_rules.contains(n)) w.add(page, repeat_char(u'-', 99));
    }
    w.add_all(QStringLiteral("V 1"),
              {QString(), spaces(39) + QStringLiteral("VÝKAZ ZISKU A ZTRÁTY") + spaces(28) + QStringLiteral("Úč OÚPO 4-02"),
               spaces(36) + QStringLiteral("organizačních složek státu,"), spaces(36) + QStringLiteral("Územních samosprávných celků"),
               spaces(37) + QStringLiteral("a příspěvkových organizací"), spaces(39) + QStringLiteral("sestavený k ") + w.date(),
               unit, QString()});
    w.add_all(QStringLiteral("V 1"), w.contributory_box());
    for (; i < rows.size() && statement_letter(rows[i].jaky_vykaz) == u'V'; ++i) {
        const ParameterRow& r = rows[i];
        const int n = w.row = r.radek;
        const QString page = contributory_page(u'V', n);
        if (n == 32) w.add(page, page_line(2, 83));
        if (n == 1 || n == 32) w.add_all(page, income_heading);
        w.add_row_line(page, row_start(r) + row3r(n) + QStringLiteral(" |") + w.amount(v.value(u'V', n, 1)) + QStringLiteral(" |") +
                        w.amount(v.value(u'V', n, 2)),
              number_line(r, layout));
        if (income_rules.contains(n)) w.add(page, repeat_char(u'-', 99));
    }
    w.add_all(QStringLiteral("P 1"), {QString(), spaces(32) + QStringLiteral("PŘÍLOHA organizačních složek státu"),
                                      spaces(32) + QStringLiteral("   územních samosprávných celků"),
                                      spaces(32) + QStringLiteral("    a příspěvkových organizací"),
                                      spaces(39) + QStringLiteral("sestavená k ") + w.date(), unit, QString()});
    w.add_all(QStringLiteral("P 1"), w.contributory_box());
    w.add(QStringLiteral("P 1"), QString());
    for (; i < rows.size(); ++i) {
        const ParameterRow& r = rows[i];
        const int n = w.row = r.radek;
        const QString page = contributory_page(u'P', n);
        if (n == 30) w.add(page, page_line(2, 83));
        if (n == 1 || n == 30) w.add_all(page, annex_heading);
        const double c1 = v.value(u'P', n, 1), c2 = v.value(u'P', n, 2);
        // Annex rows below 20 show an x under the state at 1 January and print the second amount
        // alone.
        const QString line = n < 20 ? row_start(r) + row3r(n) + x + w.amount(c2)
                                    : row_start(r) + row3r(n) + QStringLiteral(" |") + w.amount(c1) + QStringLiteral(" |") +
                                          w.amount(c2);
        w.add_row_line(page, line, true);
        if (annex_rules.contains(n)) w.add(page, repeat_char(u'-', 99));
    }
}

} // namespace

std::vector<StatementTextLine> statement_text_lines(const QList<ParameterRow>& rows, const StatementValues& values,
                                                    const StatementLinesContext& context) {
    LineWriter w(context, values);
    if (is_business_layout(context.layout))
        business_statements(w, rows);
    else
        contributory_statements(w, rows);
    // lines is a member, not a local variable, so a plain return would copy it. The move hands
    // over the buffer, and w is not used afterwards.
    return std::move(w.lines);
}

// Reads sum rows, so the values must have been computed for the same layout. Business assets are
// row 1 gross less correction, and liabilities are the first liability row, 55 or 66. The
// contributory result adds both columns of row 62, main and economic activity.
StatementTotals statement_totals(const StatementValues& v, StatementLayout layout) {
    StatementTotals t;
    switch (layout) {
    case StatementLayout::Short:
        t = {v.balance[1][1] - v.balance[1][2], v.balance[55][1], v.income[44][1]};
        break;
    case StatementLayout::Full:
        t = {v.balance[1][1] - v.balance[1][2], v.balance[66][1], v.income[60][1]};
        break;
    case StatementLayout::Contributory:
        t = {v.balance[125][2], v.balance[202][2], v.income[62][1] + v.income[62][2]};
        break;
    }
    // The amounts are doubles, so totals that agree on paper can differ by a tiny remainder; the
    // tolerance keeps that from counting as a disagreement.
    t.disagree = std::fabs(t.assets - t.liabilities) >= 0.001;
    return t;
}

// Unlike LineWriter::amount this neither blanks an amount near zero nor pads the text to a column.
QString statement_total_text(double amount, StatementRounding rounding) {
    return grouped_number(fixed_decimal_text(amount, rounding_decimals(rounding))) +
           (in_thousands(rounding) ? QStringLiteral(" tis.Kč") : QStringLiteral(" Kč"));
}

} // namespace morvel::ledger
