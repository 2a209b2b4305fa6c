/*
 * Computes the social insurance figures of a month from its pay list and writes them as the
 * PVPOJ2013 or PVPOJ2015 XML document. The figures travel as text, because the user may change
 * them between pvpoj2013_fields and the document functions. Each document therefore first checks
 * settings and figures together through settled, and only then writes. Totals are computed from
 * the checked text, not from the pay list again.
 */
#include "payroll/core/submissions/pvpoj2013.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/submissions/statement_sums.h"
#include "platform/store/database.h"
#include "payroll/core/submissions/statement_values.h"
#include "shared/core/xml/xml_writer.h"

namespace morvel::payroll {

namespace {

// Drives the checking in settled through the member pointers. The last two rows are false because
// the 2015 document has no wage compensation; a figure added to the structure is not checked until
// it has a row here.
const std::array<Pvpoj2013Figure, 8> kFigures{{
    {"scPojBezZaklad", "Úhrn vyměřovacích základů bez důchodového spoření", &Pvpoj2013Fields::without_base, true},
    {"scPojBezCastka", "Pojistné bez důchodového spoření", &Pvpoj2013Fields::without_premium, true},
    {"scPojSZaklad", "Úhrn vyměřovacích základů s důchodovým spořením", &Pvpoj2013Fields::with_base, true},
    {"scPojSCastka", "Pojistné s důchodovým spořením", &Pvpoj2013Fields::with_premium, true},
    {"scPojZamteleZaklad", "Pojistné za zaměstnavatele: základ", &Pvpoj2013Fields::employer_base, true},
    {"scPojZamteleCastka", "Pojistné za zaměstnavatele", &Pvpoj2013Fields::employer_premium, true},
    {"scNahradaNeschop", "Úhrn zúčtov. náhrad mzdy", &Pvpoj2013Fields::compensation, false},
    {"scNahradaNeschopPolovina", "1/2 náhrad mzdy", &Pvpoj2013Fields::compensation_half, false},
}};

// For checked text only: toLongLong returns 0 for anything it cannot read, which would silently
// lower a total.
qint64 amount(const QString& checked) { return checked.toLongLong(); }

// Adds the premiums alone, not their bases: 650, 0 and 2500 give 3150.
qint64 premium_total(const Pvpoj2013Fields& f) {
    return amount(f.without_premium) + amount(f.with_premium) + amount(f.employer_premium);
}

// The settings and the typed figures of the generation, each checked; StatementError on any fault.
std::pair<StatementSettings, Pvpoj2013Fields> settled(const StatementSettings& typed, const Pvpoj2013Fields& typed_fields,
                                                      bool year_2015, const QString& form) {
    // One collector takes the faults of the settings and of the figures, so both are examined
    // before anything is refused.
    CsszValues values(form);
    const StatementSettings s = cssz_statement_settings(typed, values);
    // Starting from the typed values keeps those that are not checked: the employee count, and for
    // 2015 the two compensation figures.
    Pvpoj2013Fields f = typed_fields;
    for (const Pvpoj2013Figure& figure : kFigures)
        if (figure.year_2015 || !year_2015)
            f.*(figure.value) = values.take(typed_fields.*(figure.value),
                                            statement_amount(QString::fromUtf8(figure.label), QLatin1String(figure.edit)), {});
    // The total is tested only when nothing has failed so far, since a sum over a faulty figure
    // would mean nothing.
    if (values.faults().isEmpty()) check_statement_total(premium_total(f), values);
    // Must come before the return: this is where collected faults refuse the document.
    values.settle();
    return {s, f};
}

// TOTAL gives 0 when no row matches, where SUM would give null. The table name is put in with arg
// because SQL cannot bind a name as a parameter. A column listed twice is added twice.
double compensation_sum(store::Database& payroll, int month, const std::array<int, 4>& columns) {
    double sum = 0;
    for (const int column : columns)
        if (column != 0)
            sum += payroll.scalar(QStringLiteral("SELECT TOTAL(Hodnota) FROM %1 WHERE Modul = 5 AND Sloupec = ?")
                                      .arg(pay_list_name(month)),
                                  {column})
                       .toDouble();
    return sum;
}

void premiums(xml::XmlWriter& w, const Pvpoj2013Fields& f, qint64 total) {
    w.open(QStringLiteral("pojistne"));
    w.element(QStringLiteral("uhrnVymerovacichZakladuPbezDS"), f.without_base);
    w.element(QStringLiteral("uhrnPojistnehoPbezDS"), f.without_premium);
    w.element(QStringLiteral("uhrnVymerovacichZakladuPsDS"), f.with_base);
    w.element(QStringLiteral("uhrnPojistnehoPsDS"), f.with_premium);
    w.element(QStringLiteral("uhrnVymerovacichZakladu"), f.employer_base);
    w.element(QStringLiteral("uhrnPojistneho"), f.employer_premium);
    w.element(QStringLiteral("pojistneCelkem"), total);
    w.close();
}

} // namespace

const std::array<Pvpoj2013Figure, 8>& pvpoj2013_figures() { return kFigures; }

Pvpoj2013Fields pvpoj2013_fields(store::Database& payroll, int month, int year, const CompensationRule& rule) {
    Pvpoj2013Fields f;
    // Each sum is rounded up to whole crowns once, after adding, not row by row.
    const auto sum = [&](int module, const char* kinds) {
        return up(pay_list_sum(payroll, month, module, {QString::fromLatin1(kinds)}));
    };
    f.employees = QString::number(insured_employee_count(payroll, month, year));
    f.without_base = QString::number(sum(61, "1234"));
    f.without_premium = QString::number(sum(7, "1234"));
    f.with_base = QString::number(sum(61, "5"));
    f.with_premium = QString::number(sum(7, "5"));
    // Summed afresh over all five kinds instead of adding the two rounded bases, which could
    // differ: 1000.4 and 2000.4 give 3001 here, but 1001 + 2001 = 3002.
    const qint64 employer_base = sum(61, "12345");
    f.employer_base = QString::number(employer_base);
    // Taken from the rounded base and rounded up again: 10001 gives 2500.25, so 2501.
    f.employer_premium = QString::number(up(employer_base * 25.0 / 100));
    // Rate code 1 counts in 2010 only; in 2012 it gives a compensation of "0", while code 2 sums
    // the columns in either year.
    const bool summed = year == 2010 || rule.rate_code == 2;
    f.compensation = QString::number(summed ? up(compensation_sum(payroll, month, rule.columns)) : 0);
    f.compensation_half = compensation_half(f.compensation);
    return f;
}

// The zeros fill the members by position, the employee count and the eight figures; a new member
// needs one more.
Pvpoj2013Fields pvpoj2013_zeros() {
    const QString zero = QStringLiteral("0");
    return {zero, zero, zero, zero, zero, zero, zero, zero, zero};
}

// Halves the text as it stands, so it also serves an overwritten figure: "1001" gives 500.5, so
// "501", and "12,5" gives an empty string.
QString compensation_half(const QString& compensation) {
    bool ok = false;
    const qint64 value = compensation.trimmed().toLongLong(&ok);
    return ok ? QString::number(up(value * 0.5)) : QString();
}

// The calls on lines and on w write to the same document, so their sequence is the sequence of the
// elements and must be kept.
QByteArray pvpoj2013_document(const StatementSettings& typed, const Pvpoj2013Fields& typed_fields, int month, int year,
                              int rate_code, const QDate& today) {
    const auto [s, f] = settled(typed, typed_fields, false, QStringLiteral("Přehled PVPOJ2013"));
    const qint64 total = premium_total(f);
    // The half is read as typed, not derived again from the compensation, so a user's correction
    // of it reaches the difference below.
    const qint64 half = amount(f.compensation_half);
    xml::XmlWriter w;
    StatementLines lines(w, s, false);
    w.open(QStringLiteral("pvpoj"), {{QStringLiteral("xmlns"), QStringLiteral("http://schemas.cssz.cz/POJ/PVPOJ2013")}});
    w.open(QStringLiteral("prehled"), {{QStringLiteral("typPrehledu"), QStringLiteral("N")},
                                       {QStringLiteral("verze"), QStringLiteral("2013.0")},
                                       {QStringLiteral("corrIDStorna"), QString()}});
    lines.district();
    lines.period(month, year);
    lines.employer(rate_code);
    premiums(w, f, total);
    w.open(QStringLiteral("nahradyMzdy"));
    w.element(QStringLiteral("uhrnZuctovanychNahrad"), f.compensation);
    w.element(QStringLiteral("polovinaZuctovanychNahrad"), f.compensation_half);
    w.close();
    // With premiums of 3150 and a half of 501 this is 2649. It goes below zero when the half
    // exceeds the premiums.
    w.element(QStringLiteral("rozdilPojistneNahrady"), total - half);
    lines.bank_account();
    lines.filling_person(false, today);
    w.element(QStringLiteral("poznamka"), QString());
    w.close();
    w.close();
    return w.bytes();
}

// Differs from the 2013 document in having no compensation block and no difference, so the total
// premium stands alone. The compensation fields passed in are neither checked nor written.
QByteArray pvpoj2015_document(const StatementSettings& typed, const Pvpoj2013Fields& typed_fields, int month, int year,
                              const QDate& today) {
    const auto [s, f] = settled(typed, typed_fields, true, QStringLiteral("Přehled PVPOJ2015"));
    const qint64 total = premium_total(f);
    xml::XmlWriter w;
    StatementLines lines(w, s, false);
    w.open(QStringLiteral("pvpoj"), {{QStringLiteral("xmlns"), QStringLiteral("http://schemas.cssz.cz/POJ/PVPOJ2015")}});
    w.open(QStringLiteral("prehled"), {{QStringLiteral("typPrehledu"), QStringLiteral("N")},
                                       {QStringLiteral("verze"), QStringLiteral("2015.0")}});
    lines.district();
    lines.period(month, year);
    lines.employer();
    premiums(w, f, total);
    lines.bank_account();
    lines.filling_person(true);
    w.element(QStringLiteral("datumVyplneni"), statement_day(today));
    w.element(QStringLiteral("poznamka"), QString());
    w.close();
    w.close();
    return w.bytes();
}

// The time to the second keeps files made on the same day apart; the 2015 name has only the day
// and repeats within it.
QString pvpoj2013_file_name(const QDateTime& now) {
    return QStringLiteral("PVPOJ_%1.xml").arg(now.toString(QStringLiteral("yyyyMMdd_HHmmss")));
}

QString pvpoj2015_file_name(const QDate& today) { return QStringLiteral("PPVPOJ_%1.xml").arg(short_day(today)); }

} // namespace morvel::payroll
