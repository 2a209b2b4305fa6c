/*
 * Prepares the insurance figures of a month for the PVPOJ2023 statement and writes them as XML.
 * The figures start from the pay list, or from zeros, and pass through the window as text. On
 * writing, the settings and the overwritable figures are checked with one shared collector, and
 * settle must run before the first element is written. The discount figures skip that check and go
 * out as given.
 */
#include "payroll/core/submissions/pvpoj2023.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/submissions/statement_sums.h"
#include "platform/store/database.h"
#include "shared/core/decimal_rounding.h"
#include "payroll/core/submissions/statement_values.h"
#include "shared/core/xml/xml_writer.h"

namespace morvel::payroll {

namespace {

// The figures the user may overwrite, each checked to what its element takes; the discount is the
// pay list's own.
Pvpoj2023Fields checked_figures(const Pvpoj2023Fields& typed, CsszValues& v) {
    // The copy carries the three discount fields through unchanged; each checked figure then
    // replaces its typed text.
    Pvpoj2023Fields f = typed;
    f.base = v.take(typed.base, statement_amount(QStringLiteral("Úhrn vyměřovacích základů"), QStringLiteral("scUhrnVymZakl")), {});
    f.employee_premium =
        v.take(typed.employee_premium, statement_amount(QStringLiteral("Pojistné za zaměstnance"), QStringLiteral("scPojZamce")), {});
    f.employer_premium = v.take(typed.employer_premium,
                                statement_amount(QStringLiteral("Pojistné za zaměstnavatele"), QStringLiteral("scPojZamtele")), {});
    f.quarantine_count = v.take(typed.quarantine_count,
                                statement_amount(QStringLiteral("Počet zaměstnanců odečty"), QStringLiteral("scKarantenaPocet"), 6),
                                {});
    // The one figure that may have a fraction, hence a decimal instead of a whole amount. It is
    // required, so a month without such contributions needs "0", not a blank.
    f.quarantine_total = v.take(typed.quarantine_total,
                                {.label = QStringLiteral("úhrn karanténních příspěvků"), .kind = CsszKind::Decimal,
                                 .max_length = 15, .required = true, .drop_blanks = true,
                                 .key = QStringLiteral("scKarantenaSoucet")},
                                {});
    // The collector already holds the faults of the settings, so a fault there also skips this
    // test of the total.
    if (v.faults().isEmpty()) check_statement_total(f.employee_premium.toLongLong() + f.employer_premium.toLongLong(), v);
    return f;
}

// DISTINCT counts a person with several rows of module 4 once.
int quarantined_employees(store::Database& payroll, int month) {
    return payroll.scalar(QStringLiteral("SELECT COUNT(DISTINCT Cislo_pracovnika) FROM %1 WHERE Modul = 4")
                              .arg(pay_list_name(month)))
        .toInt();
}

} // namespace

// The change falls within a year, so the month matters for 2019 alone: June 2019 gives
// record_rate, July 2019 and all of 2020 give proc_soc2.
double employer_rate_2016_to_2024(int month, int year, double record_rate, double proc_soc2) {
    return year > 2019 || (year == 2019 && month >= 7) ? proc_soc2 : record_rate;
}

// Amounts are rounded up to whole crowns, except the quarantine total, which keeps its fraction.
Pvpoj2023Fields pvpoj2023_fields(store::Database& payroll, int month, double employer_rate) {
    const RowKinds kinds_1_to_4{QStringLiteral("1234")};
    Pvpoj2023Fields f;
    f.base = QString::number(up(pay_list_sum(payroll, month, 61, kinds_1_to_4)));
    f.employee_premium = QString::number(up(pay_list_sum(payroll, month, 7, kinds_1_to_4)));
    // Includes kind 5, which the base shown leaves out, so the employer's premium cannot be
    // recomputed from that field. With 100000 for kinds 1 to 4, 20000 for kind 5 and a rate of 25,
    // it is 30000, not 25000.
    const qint64 employer_base = up(pay_list_sum(payroll, month, 61, {QStringLiteral("12345")}));
    f.employer_premium = QString::number(up(employer_base * employer_rate / 100));
    f.quarantine_count = QString::number(quarantined_employees(payroll, month));
    // The sum 1234.5 becomes "1234,5", the form the user sees and the check of the decimal takes.
    f.quarantine_total = shortest_decimal_text(pay_list_sum(payroll, month, 4)).replace(QLatin1Char('.'), QLatin1Char(','));
    const qint64 discount_base = up(pay_list_sum(payroll, month, 70));
    f.discount_rows = payroll.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Modul = 70").arg(pay_list_name(month)))
                          .toString();
    f.discount_base = QString::number(discount_base);
    // Five per cent of the base already rounded: 10001 gives 500.05, so 501.
    f.discount = QString::number(up(discount_base * 5.0 / 100));
    return f;
}

// Filled by position, one zero for each member, so the structure and this list must grow together.
Pvpoj2023Fields pvpoj2023_zeros() {
    const QString zero = QStringLiteral("0");
    return {zero, zero, zero, zero, zero, zero, zero, zero};
}

QByteArray pvpoj2023_document(const StatementSettings& typed, const Pvpoj2023Fields& typed_fields, int month, int year,
                              const QDate& today) {
    CsszValues values(QStringLiteral("Přehled PVPOJ2023"));
    const StatementSettings s = cssz_statement_settings(typed, values);
    const Pvpoj2023Fields f = checked_figures(typed_fields, values);
    values.settle();
    // Computed after settle, when both texts are known to be whole amounts. The discount and the
    // quarantine total are not subtracted; they are reported in blocks of their own.
    const qint64 total = f.employee_premium.toLongLong() + f.employer_premium.toLongLong();
    xml::XmlWriter w;
    StatementLines lines(w, s, false);
    w.open(QStringLiteral("pvpoj"), {{QStringLiteral("xmlns"), QStringLiteral("http://schemas.cssz.cz/POJ/PVPOJ2023")}});
    w.empty(QStringLiteral("VENDOR"), {{QStringLiteral("productName"), QStringLiteral("Morvel")},
                                       {QStringLiteral("productVersion"), QStringLiteral("7.294")}});
    w.empty(QStringLiteral("SENDER"), cssz_sender(s.email, {{QStringLiteral("ISDSreport"), QStringLiteral("3")},
                                                             {QStringLiteral("VerzeProtokolu"), QStringLiteral("1.0")}}));
    w.open(QStringLiteral("prehled"), {{QStringLiteral("verze"), QStringLiteral("2023.0")},
                                       {QStringLiteral("typPrehledu"), QStringLiteral("N")}});
    // These calls write into w between its own elements, so moving one moves its part of the
    // document.
    lines.district();
    lines.period(month, year);
    lines.employer();
    w.open(QStringLiteral("pojistne"));
    w.element(QStringLiteral("uhrnVymerovacichZakladuBezni"), f.base);
    w.element(QStringLiteral("pojistneZamestnance"), f.employee_premium);
    w.element(QStringLiteral("pojistneZamestnavateleBezni"), f.employer_premium);
    w.element(QStringLiteral("pojistneCelkem"), total);
    w.close();
    w.open(QStringLiteral("sleva"));
    w.element(QStringLiteral("pocetZamestnancu"), f.discount_rows);
    w.element(QStringLiteral("uhrnVymerovacichZakladu"), f.discount_base);
    w.element(QStringLiteral("pojistneSleva"), f.discount);
    w.close();
    w.open(QStringLiteral("odecty"));
    w.element(QStringLiteral("pocetZamestnancu"), f.quarantine_count);
    w.element(QStringLiteral("uhrnOdecitanychKarantennichPrispevku"), f.quarantine_total);
    w.close();
    lines.bank_account();
    lines.filling_person(true);
    w.element(QStringLiteral("datumVyplneni"), statement_day(today));
    w.close();
    w.close();
    return w.bytes();
}

// The name carries the day alone, so a second statement made on the same day gets the same name.
QString pvpoj2023_file_name(const QDate& today) {
    return QStringLiteral("Přehled o výši pojistného %1.xml").arg(short_day(today));
}

} // namespace morvel::payroll
