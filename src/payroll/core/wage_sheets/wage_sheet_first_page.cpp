#include "payroll/core/wage_sheets/wage_sheet_first_page.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/netpay/whole_crowns.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "payroll/core/statutory/child_tax_credit.h"
#include "platform/grouped_number.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::payroll {

namespace {

constexpr double kWidth = 277;

// Layouts of the first page.
enum FirstPageLayout {
    LWhole,
    LHeading,
    LSection,
    LFirm,
    LPersonal,
    LTax,
    LTaxSpans,
    LChild,
    LChildCaption,
    LBenefit,
    LBenefitSpans,
    LBenefitTotal,
};

constexpr double kTaxCell = 14.4;
constexpr double kTaxFirst = 9;
double tax_x(int column) { return kTaxFirst + kTaxCell * column; }  // the 17 amount columns from 0

// Benefit cells: month, kind, document, period, daily average, four periods of three, paid, days.
const double kBenefitWidths[] = {8, 14, 12, 24, 14, 8, 12, 14, 8, 12, 14, 8, 12, 14, 8, 12, 14, 18, 10, 10};
constexpr int kBenefitCells = 20;
double benefit_x(int cell) {
    double x = 0;
    for (int i = 0; i < cell; ++i) x += kBenefitWidths[i];
    return x;
}
constexpr int kPeriodFirst = 5;  // the first period's "počet" cell

SheetForm make_form() {
    SheetForm f;
    f.name = QStringLiteral("QuickRep1");
    f.title = QStringLiteral("mzdový list 1");
    f.landscape = true;
    f.width = kWidth;
    f.line_height = 3.6;
    f.font_size = 6.5;
    f.footer_expression = QStringLiteral("'Vytištěno ' + vytisteno");
    f.variables = {QStringLiteral("vytisteno")};
    const Qt::Alignment R = Qt::AlignRight;
    f.layouts.resize(LBenefitTotal + 1);
    f.layouts[LWhole] = {{0, kWidth}};
    f.layouts[LHeading] = {{0, 110, Qt::AlignLeft, true, 11}, {110, kWidth - 110, Qt::AlignLeft, true, 11}};
    f.layouts[LSection] = {{0, kWidth, Qt::AlignLeft, true, 8}};
    f.layouts[LFirm] = {{0, 150}, {150, kWidth - 150, R}};
    f.layouts[LPersonal] = {{0, 40}, {40, 100, Qt::AlignLeft, true}, {150, 45}, {195, 82, Qt::AlignLeft, true}};
    SheetLayout tax{{0, kTaxFirst}};
    for (int c = 0; c < 17; ++c) tax.push_back({tax_x(c), kTaxCell - 0.6, R});
    tax.push_back({tax_x(17) + 1, 12});
    f.layouts[LTax] = tax;
    f.layouts[LTaxSpans] = {{tax_x(2), 2 * kTaxCell, Qt::AlignHCenter}, {tax_x(4), 2 * kTaxCell, Qt::AlignHCenter},
                            {tax_x(16), kTaxCell - 0.6, R}};
    SheetLayout child{{0, 75}, {75, 25}};
    for (int m = 0; m < 12; ++m) child.push_back({100 + 14.75 * m, 14.2, R});
    f.layouts[LChild] = child;
    f.layouts[LChildCaption] = {{0, 75}, {75, 25}, {100, kWidth - 100, Qt::AlignHCenter}};
    SheetLayout benefit;
    for (int c = 0; c < kBenefitCells; ++c)
        benefit.push_back({benefit_x(c), kBenefitWidths[c] - 0.6, c == 1 || c == 3 ? Qt::AlignLeft : R});
    f.layouts[LBenefit] = benefit;
    auto period = [](int p) { return benefit_x(kPeriodFirst + 3 * p); };
    f.layouts[LBenefitSpans] = {{0, period(1)},
                                {period(1), 34, Qt::AlignHCenter},
                                {period(2), 34, Qt::AlignHCenter},
                                {period(3), 34, Qt::AlignHCenter},
                                {benefit_x(2), kBenefitWidths[2], R},
                                {benefit_x(3), kBenefitWidths[3], Qt::AlignHCenter},
                                {benefit_x(4), kBenefitWidths[4], R},
                                {period(0), 34, Qt::AlignHCenter},
                                {period(1), 34, Qt::AlignHCenter},
                                {period(2), 34, Qt::AlignHCenter},
                                {period(3), 34, Qt::AlignHCenter},
                                {benefit_x(17), kBenefitWidths[17], R},
                                {benefit_x(18), kBenefitWidths[18] + kBenefitWidths[19], Qt::AlignHCenter}};
    f.layouts[LBenefitTotal] = {{0, 60}, {60, 40, R}, {100, 20, R}, {120, 20, R}};
    return f;
}

bool zero(double x) { return std::fabs(x) <= 0.001; }

QString whole(qint64 x) { return grouped_number(QString::number(x)); }

// The totals' form: "...  " for nothing.
QString total_text(qint64 x) { return x == 0 ? QStringLiteral("...  ") : whole(x); }

QString name_line(const WageSheetRow& r) {
    QString line = r.surname.trimmed() + QStringLiteral("  ") + r.first_name.trimmed();
    if (!r.title.trimmed().isEmpty()) line += QStringLiteral(",  ") + r.title.trimmed();
    return line;
}

QString month_word(int month) { return month_name(month, 2000).section(QLatin1Char(' '), 0, 0); }

int digits_or_zero(const QString& text) { return str_to_int_or_zero(text.trimmed()); }

bool all_of(const QString& text, int from, int to, bool (*ok)(QChar)) {
    for (int i = from; i <= to; ++i)
        if (i > text.size() || !ok(text[i - 1])) return false;
    return true;
}
bool digit(QChar c) { return c.isDigit() && c.unicode() < 128; }
bool digit_or_space(QChar c) { return digit(c) || c == QLatin1Char(' '); }

class FirstPage {
public:
    FirstPage(const WageSheetTable& table, int year, const ledger::FirmSetup& firm)
        : table_(table), year_(year), firm_(firm), lines_(wage_sheet_first_page_form()) {}

    SheetLines build() {
        const auto& rows = table_.rows;
        for (size_t i = 0; i < rows.size();) {
            const int employee = rows[i].employee;
            employeeHeading(rows[i]);
            while (i < rows.size() && rows[i].employee == employee) {
                const WageSheetKind kind = rows[i].kind;
                size_t end = i;
                while (end < rows.size() && rows[end].employee == employee && rows[end].kind == kind) ++end;
                section(kind, i, end);
                i = end;
            }
        }
        return lines_;
    }

private:
    void employeeHeading(const WageSheetRow& first) {
        if (lines_.lines() > 0) lines_.newPage();
        const WageSheetRow* card = first.kind == WageSheetKind::Card ? &first : nullptr;
        WageSheetRow empty;
        const WageSheetRow& c = card ? *card : empty;
        lines_.add(LHeading, {QStringLiteral("M Z D O V Ý   L I S T   1"), name_line(first)});
        lines_.blank();
        lines_.add(LFirm, {firm_.adr1, QStringLiteral("Rok: %1").arg(year_)});
        lines_.add(LFirm, {firm_.adr2, QStringLiteral("IČ ") + firm_.ico});
        lines_.add(LFirm, {firm_.adr3});
        lines_.blank();
        const QString name = card ? name_line(c) : QString();
        lines_.add(LPersonal, {QStringLiteral("číslo pracovníka"), QString::number(first.employee), QStringLiteral("Rodné číslo"), c.birth_number});
        lines_.add(LPersonal, {QStringLiteral("Dřívější příjmení:"), c.former_surname, QStringLiteral("Datum narození"), c.born.toText()});
        lines_.add(LPersonal, {QStringLiteral("příjmení, jméno, titul"), name, QStringLiteral("Místo narození"), c.birthplace});
        lines_.add(LPersonal, {QString(), c.street, QStringLiteral("Pohlaví"), c.sex});
        lines_.add(LPersonal, {QString(), c.town, QStringLiteral("Rodinný stav"), c.marital_status});
        lines_.add(LPersonal, {QString(), c.postcode, QStringLiteral("Začátek pracovního poměru"), c.employed_from});
        lines_.add(LPersonal, {QString(), QString(), QStringLiteral("Konec pracovního poměru"), c.employed_to});
        lines_.blank();
    }

    void section(WageSheetKind kind, size_t from, size_t to) {
        switch (kind) {
        case WageSheetKind::Card: break;
        case WageSheetKind::Tax: taxSection(from, to); break;
        case WageSheetKind::Child: childSection(from, to); break;
        case WageSheetKind::Benefit: benefitSection(from, to); break;
        case WageSheetKind::Note: noteSection(from, to); break;
        }
    }

    // ---- tax recapitulation
    static QString amountCell(double x, bool dots_for_zero) {
        const QString text = sheet_number(x);
        return dots_for_zero && text == QLatin1String("0") ? QStringLiteral("...   ") : text;
    }

    void taxSection(size_t from, size_t to) {
        lines_.add(LSection, {QStringLiteral("DAŇOVÁ  REKAPITULACE")});
        lines_.add(LTaxSpans, {QStringLiteral("sociální pojištění"), QStringLiteral("zdravotní pojištění"), QStringLiteral("záloha")});
        lines_.add(LTax, {QStringLiteral("měsíc"), QStringLiteral("hrubá"), QStringLiteral("Nepeněžní"), QStringLiteral("základ"),
                          QStringLiteral("koruny"), QStringLiteral("základ"), QStringLiteral("koruny"), QStringLiteral("Dílčí"),
                          QStringLiteral("Pojistné"), QStringLiteral("Solid."), QStringLiteral("Mzda"), QStringLiteral("Daň před"),
                          QStringLiteral("Sleva"), QStringLiteral("Sleva"), QStringLiteral("Sleva"), QStringLiteral("Sleva"),
                          QStringLiteral("Daňový"), QStringLiteral("na daň"), QStringLiteral("Druh")});
        lines_.add(LTax, {QString(), QStringLiteral("mzda"), QStringLiteral("plnění"), QString(), QString(), QString(), QString(),
                          QStringLiteral("základ"), QStringLiteral("zam..ele"), QStringLiteral("základ"), QStringLiteral("zaokr."),
                          QStringLiteral("slevou"), QStringLiteral("poplatník"), QStringLiteral("invalid."), QStringLiteral("student"),
                          QStringLiteral("děti"), QStringLiteral("bonus"), QStringLiteral("po slevě"), QStringLiteral("daně")});
        lines_.rule();
        std::array<qint64, TaxAmounts> totals{};
        for (size_t i = from; i < to; ++i) {
            const WageSheetRow& r = table_.rows[i];
            std::array<qint64, TaxAmounts> rounded{};
            for (int a = 0; a < TaxAmounts; ++a) {
                rounded[size_t(a)] = qint64(crowns_half_even(r.tax[size_t(a)]));
                totals[size_t(a)] += rounded[size_t(a)];
            }
            const int solidarity = solidarity_excess(year_, int(rounded[TaxGross] + rounded[TaxInKind]));
            QStringList cells{QString::number(r.month)};
            for (int a = TaxGross; a <= TaxEmployerPremiums; ++a) cells << amountCell(r.tax[size_t(a)], false);
            cells << whole(solidarity);
            cells << amountCell(r.tax[TaxRoundedWage], false) << amountCell(r.tax[TaxBeforeCredits], true)
                  << amountCell(r.tax[TaxCreditTaxpayer], true) << amountCell(r.tax[TaxCreditDisability], false)
                  << amountCell(r.tax[TaxCreditStudent], false) << amountCell(r.tax[TaxCreditChildren], false)
                  << amountCell(r.tax[TaxBonus], true) << amountCell(r.tax[TaxAfterCredits], false) << r.tax_kind;
            lines_.add(LTax, cells);
        }
        lines_.rule();
        QStringList sums{QStringLiteral("sou-")};
        for (int a = TaxGross; a <= TaxEmployerPremiums; ++a) sums << total_text(totals[size_t(a)]);
        sums << QString();
        for (int a = TaxRoundedWage; a < TaxAmounts; ++a) sums << total_text(totals[size_t(a)]);
        sums << QString();
        lines_.add(LTax, sums);
        lines_.add(LTax, {QStringLiteral("čet:")});
        lines_.blank();
    }

    // ---- children
    void childSection(size_t from, size_t to) {
        lines_.add(LSection, {QStringLiteral("DĚTI  UPLATŇOVANÉ  PŘI  VÝPOČTU  DAŇOVÉHO  ZVÝHODNĚNÍ")});
        lines_.add(LChildCaption,
                   {QStringLiteral("příjmení, jméno a bydliště dítěte"), QStringLiteral("rodné číslo dítěte"),
                    QStringLiteral("d  a  ň  o  v  é      z  v  ý  h  o  d  n  ě  n  í      p  o  d  l  e      m  ě  s  í  c  ů")});
        QStringList months{QString(), QString()};
        for (int m = 1; m <= 12; ++m) months << month_word(m);
        lines_.add(LChild, months);
        lines_.rule();
        std::array<qint64, 12> totals{};
        int number = 0;
        for (size_t i = from; i < to; ++i) {
            const WageSheetRow& r = table_.rows[i];
            const QString& id = r.child_identity;
            QStringList cells{QStringLiteral("%1. ").arg(++number) + trim_side(2, id.mid(0, 30)) + QLatin1Char(' ') +
                                  trim_side(2, id.mid(30, 20)),
                              id.mid(80, 13).trimmed()};
            const std::array<int, 12> amounts = child_month_amounts(r.child_amounts);
            for (int m = 0; m < 12; ++m) {
                totals[size_t(m)] += amounts[size_t(m)];
                cells << (amounts[size_t(m)] == 0 ? QStringLiteral("...  ") : whole(amounts[size_t(m)]));
            }
            lines_.add(LChild, cells);
            lines_.add(LChild, {QStringLiteral("     ") + trim_side(2, id.mid(50, 30))});
        }
        lines_.rule();
        QStringList sums{QStringLiteral("Děti uplatňované při výpočtu daňového zvýhodnění celkem:"), QString()};
        for (qint64 t : totals) sums << total_text(t);
        lines_.add(LChild, sums);
        lines_.blank();
    }

    // ---- benefits
    struct BenefitTotals {
        double paid = 0;
        qint64 calendar_days = 0;
        double days_not_worked = 0;
    };

    void benefitSection(size_t from, size_t to) {
        lines_.add(LSection, {QStringLiteral("VYPLACENÉ  SOCIÁLNÍ  DÁVKY")});
        lines_.add(LBenefitSpans, {QStringLiteral("Pro nemocenské dávky zahájené v roce 2007 platí:"), QStringLiteral("1. až 3. den"),
                                   QStringLiteral("4. až 14. den"), QStringLiteral("další dny")});
        lines_.add(LBenefitSpans, {QString(), QString(), QString(), QString(), QStringLiteral("doklad"),
                                   QStringLiteral("neschopnost trvala"), QStringLiteral("denní"), QStringLiteral("1.-3. den"),
                                   QStringLiteral("4.  až  30.  den"), QStringLiteral("31.  až  60.  den"), QStringLiteral("další  dny"),
                                   QStringLiteral("celkem"), QStringLiteral("celkem dny")});
        QStringList captions{QStringLiteral("měsíc"), QString(), QStringLiteral("číslo"), QStringLiteral("od  -  do"), QStringLiteral("průměr")};
        for (int p = 0; p < 4; ++p) captions << QStringLiteral("počet") << QStringLiteral("Kč na den") << QStringLiteral("celkem Kč");
        captions << QStringLiteral("proplaceno") << QStringLiteral("kal.  -") << QStringLiteral("prac.");
        lines_.add(LBenefit, captions);
        lines_.rule();
        BenefitTotals sickness, care, maternity;
        for (size_t i = from; i < to; ++i) {
            const WageSheetRow& r = table_.rows[i];
            const QString& t = r.benefit_text;
            if (is_sickness_or_care_text(t)) {
                const bool sick = t.startsWith(QLatin1Char('N'));
                QStringList cells{QString::number(r.month), sick ? QStringLiteral("nemoc") : QStringLiteral("OCR"), t.mid(1, 4).trimmed(),
                                  t.mid(5, 2) + QLatin1Char('.') + t.mid(7, 2) + QStringLiteral(". - ") + t.mid(9, 2) +
                                      QLatin1Char('.') + t.mid(11, 2) + QLatin1Char('.'),
                                  t.mid(13, 9).trimmed()};
                // Days and rate of each period: 23-25 with 29-34, 26-28 with 35-40, 41-43 with 44-49, 50-52 with 53-58.
                const int day_at[4] = {23, 26, 41, 50}, day_len[4] = {3, 3, 3, 3};
                const int rate_at[4] = {29, 35, 44, 53}, rate_len[4] = {6, 6, 6, 6};
                qint64 days_sum = 0;
                for (int p = 0; p < 4; ++p) {
                    const int days = digits_or_zero(t.mid(day_at[p] - 1, day_len[p]));
                    if (days == 0) {
                        cells << QStringLiteral("..") << QStringLiteral("...") << QStringLiteral("...");
                        continue;
                    }
                    const int rate = digits_or_zero(t.mid(rate_at[p] - 1, rate_len[p]));
                    cells << whole(days) << whole(rate) << whole(qint64(days) * rate);
                    days_sum += days;
                }
                cells << format_grouped(r.benefit_amount) << whole(days_sum) << general_amount(r.days_not_worked);
                lines_.add(LBenefit, cells);
                BenefitTotals& k = sick ? sickness : care;
                k.paid += r.benefit_amount;
                k.calendar_days += days_sum;
                k.days_not_worked += r.days_not_worked;
            } else if (is_maternity_text(t)) {
                const int days = digits_or_zero(t.mid(5, 3));
                QStringList cells{QString::number(r.month), QStringLiteral("pen. pomoc"), t.mid(1, 4).trimmed()};
                for (int c = 3; c < 17; ++c) cells << QString();
                cells << format_grouped(r.benefit_amount) << whole(days) << general_amount(r.days_not_worked);
                lines_.add(LBenefit, cells);
                maternity.paid += r.benefit_amount;
                maternity.calendar_days += days;
                maternity.days_not_worked += r.days_not_worked;
            }
        }
        lines_.rule();
        lines_.add(LSection, {QStringLiteral("Vyplacené  sociální  dávky  celkem:")});
        auto total = [&](const QString& caption, const BenefitTotals& k) {
            lines_.add(LBenefitTotal, {caption, format_grouped(k.paid) + QStringLiteral(" Kč"), whole(k.calendar_days),
                                       general_amount(k.days_not_worked)});
        };
        total(QStringLiteral("NEMOC:"), sickness);
        total(QStringLiteral("O Č R :"), care);
        total(QStringLiteral("peněžitá  pomoc:"), maternity);
        lines_.blank();
    }

    // ---- note
    void noteSection(size_t from, size_t to) {
        lines_.add(LSection, {QStringLiteral("POZNÁMKA")});
        for (size_t i = from; i < to; ++i) {
            QString note = table_.rows[i].note;
            note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            for (const QString& line : note.split(QLatin1Char('\n'))) lines_.add(LWhole, {line});
        }
        lines_.rule();
    }

    const WageSheetTable& table_;
    int year_;
    const ledger::FirmSetup& firm_;
    SheetLines lines_;
};

} // namespace

const SheetForm& wage_sheet_first_page_form() {
    static const SheetForm form = make_form();
    return form;
}

SheetLines wage_sheet_first_page(const WageSheetTable& table, int year, const ledger::FirmSetup& firm) {
    return FirstPage(table, year, firm).build();
}

report::DataSources wage_sheet_sources(const SheetLines& lines, const QDateTime& printed) {
    report::DataSources sources;
    sources.add(QStringLiteral("radky"), lines.dataset());
    sources.set(QStringLiteral("vytisteno"), printed.toString(QStringLiteral("d.M.yyyy  hh:mm")));
    return sources;
}

bool is_sickness_or_care_text(const QString& t) {
    if (t.size() < 40) return false;
    if (t[0] != QLatin1Char('N') && t[0] != QLatin1Char('O')) return false;
    return all_of(t, 2, 5, digit_or_space) && all_of(t, 6, 13, digit) && all_of(t, 14, 18, digit_or_space) &&
           all_of(t, 19, 19, digit) && (t[19] == QLatin1Char(',') || t[19] == QLatin1Char('.')) && all_of(t, 21, 40, digit);
}

bool is_maternity_text(const QString& t) {
    return t.size() >= 8 && t[0] == QLatin1Char('P') && all_of(t, 2, 5, digit_or_space) && all_of(t, 6, 8, digit);
}

QString sheet_number(double x) {
    if (zero(x - std::round(x))) return grouped_number(QString::number(qint64(std::llround(x))));
    return format_grouped(x);
}

} // namespace morvel::payroll
