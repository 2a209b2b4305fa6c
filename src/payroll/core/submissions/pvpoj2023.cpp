#include "payroll/core/submissions/pvpoj2023.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/submissions/statement_sums.h"
#include "platform/store/database.h"
#include "shared/core/decimal_rounding.h"
#include "payroll/core/submissions/statement_values.h"
#include "shared/core/xml/xml_writer.h"

namespace morvel::payroll {

namespace {

qint64 whole_number(const QString& text, const QString& edit, const QString& label) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok) throw StatementError(QStringLiteral("%1 musí být celé číslo.").arg(label), edit);
    return value;
}

int quarantined_employees(store::Database& payroll, int month) {
    return payroll.scalar(QStringLiteral("SELECT COUNT(DISTINCT Cislo_pracovnika) FROM %1 WHERE Modul = 4")
                              .arg(pay_list_name(month)))
        .toInt();
}

} // namespace

double employer_rate_2016_to_2024(int month, int year, double record_rate, double proc_soc2) {
    return year > 2019 || (year == 2019 && month >= 7) ? proc_soc2 : record_rate;
}

Pvpoj2023Fields pvpoj2023_fields(store::Database& payroll, int month, double employer_rate) {
    const RowKinds kinds_1_to_4{QStringLiteral("1234")};
    Pvpoj2023Fields f;
    f.base = QString::number(up(pay_list_sum(payroll, month, 61, kinds_1_to_4)));
    f.employee_premium = QString::number(up(pay_list_sum(payroll, month, 7, kinds_1_to_4)));
    const qint64 employer_base = up(pay_list_sum(payroll, month, 61, {QStringLiteral("12345")}));
    f.employer_premium = QString::number(up(employer_base * employer_rate / 100));
    f.quarantine_count = QString::number(quarantined_employees(payroll, month));
    f.quarantine_total = shortest_decimal_text(pay_list_sum(payroll, month, 4)).replace(QLatin1Char('.'), QLatin1Char(','));
    const qint64 discount_base = up(pay_list_sum(payroll, month, 70));
    f.discount_rows = payroll.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Modul = 70").arg(pay_list_name(month)))
                          .toString();
    f.discount_base = QString::number(discount_base);
    f.discount = QString::number(up(discount_base * 5.0 / 100));
    return f;
}

Pvpoj2023Fields pvpoj2023_zeros() {
    const QString zero = QStringLiteral("0");
    return {zero, zero, zero, zero, zero, zero, zero, zero};
}

QByteArray pvpoj2023_document(const StatementSettings& typed, const Pvpoj2023Fields& f, int month, int year,
                              const QDate& today) {
    const StatementSettings s = settled_statement_settings(typed, QStringLiteral("Přehled PVPOJ2023"));
    const qint64 total = whole_number(f.employee_premium, QStringLiteral("scPojZamce"), QStringLiteral("Pojistné za zaměstnance")) +
                         whole_number(f.employer_premium, QStringLiteral("scPojZamtele"),
                                      QStringLiteral("Pojistné za zaměstnavatele"));
    xml::XmlWriter w;
    StatementLines lines(w, s, false);
    w.open(QStringLiteral("pvpoj"), {{QStringLiteral("xmlns"), QStringLiteral("http://schemas.cssz.cz/POJ/PVPOJ2023")}});
    w.empty(QStringLiteral("VENDOR"), {{QStringLiteral("productName"), QStringLiteral("Morvel")},
                                       {QStringLiteral("productVersion"), QStringLiteral("7.294")}});
    w.empty(QStringLiteral("SENDER"), cssz_sender(s.email, {{QStringLiteral("ISDSreport"), QStringLiteral("3")},
                                                             {QStringLiteral("VerzeProtokolu"), QStringLiteral("1.0")}}));
    w.open(QStringLiteral("prehled"), {{QStringLiteral("verze"), QStringLiteral("2023.0")},
                                       {QStringLiteral("typPrehledu"), QStringLiteral("N")}});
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

QString pvpoj2023_file_name(const QDate& today) {
    return QStringLiteral("Přehled o výši pojistného %1.xml").arg(short_day(today));
}

} // namespace morvel::payroll
