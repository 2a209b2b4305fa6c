/*
 * Builds one employee's yearly pension insurance record as XML in windows-1250 and hands it on for
 * filing. write_eldp reads the card and the year's figures from the payroll database,
 * eldp_document turns them into bytes, and file_submission receives those bytes with a log row.
 * eldp_document works on normalised copies of the card and the context and throws StatementError
 * on a fault, so the filing step is reached only with a finished document. The chosen type travels
 * as a list position and becomes a code through eldp_type_code, for the document and the log row
 * alike.
 */
#include "payroll/core/submissions/employee/eldp_file.h"

#include "payroll/core/queries/employee_queries.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/submissions/employee/submission_cssz_values.h"
#include "payroll/core/submissions/employee/submission_employee.h"
#include "payroll/core/submissions/employee/submission_values.h"
#include "payroll/core/submissions/statement_lines.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/xml/xml_structure.h"
#include "shared/core/xml/xml_writer.h"

#include <QRegularExpression>

#include <cmath>

namespace morvel::payroll {

namespace {

// Runs parallel to eldp_type_items: a code belongs to the text at the same position, so both lists
// must change together. Position 3, for instance, is code 51.
const int kEldpCodes[] = {1, 2, 3, 51, 52, 53, 91, 92, 93};

// The anchors make the whole text count, so a blank, a sign or a slash inside it fails. Empty text
// fails too, because the callers ask for at least one digit.
bool all_digits(const QString& text, int least, int most) {
    return QRegularExpression(QStringLiteral("^[0-9]{%1,%2}$").arg(least).arg(most)).match(text).hasMatch();
}

// The record's integer attributes must be numbers, or the administration refuses the file.
void check_eldp_values(const SubmissionEmployee& e, const QString& bno, const SubmissionContext& c) {
    if (!all_digits(c.cssz.district_code, 1, 3))
        throw StatementError(QStringLiteral("Evidenční list potřebuje číslo okresu (OSSZ) v nastavení mezd, záložka ČSSZ."));
    if (!all_digits(c.cssz.variable_symbol, 1, 10))
        throw StatementError(QStringLiteral("Evidenční list potřebuje variabilní symbol zaměstnavatele (číslice) v "
                                            "nastavení mezd, záložka ČSSZ."));
    // bno must arrive with its separators already removed, as eldp_document does; a slash left in
    // it would fail the digit test.
    if (!all_digits(bno, 9, 10))
        throw StatementError(QStringLiteral("Pracovník %1 %2 (č. %3) nemá na kartě rodné číslo o 9 nebo 10 číslicích.")
                                 .arg(e.text(QStringLiteral("Jmeno")).trimmed(), e.text(QStringLiteral("Prijmeni")).trimmed())
                                 .arg(e.number));
}

} // namespace

// The list is built on the first call and shared afterwards, so the returned reference stays valid
// for the callers.
const QStringList& eldp_type_items() {
    static const QStringList items{QStringLiteral("1 - Zaměstnání trvá"),
                                   QStringLiteral("2 - Zaměstnání ukončeno"),
                                   QStringLiteral("3 - zaměstnání ukončeno smrtí"),
                                   QStringLiteral("51 - Opravný - zaměstnání trvá"),
                                   QStringLiteral("52 - Opravný - zaměstnání ukončeno"),
                                   QStringLiteral("53 - Opravný - zaměstnání ukončeno smrtí"),
                                   QStringLiteral("91 - Rekonstruovaný - zaměstnání trvá"),
                                   QStringLiteral("92 - Rekonstruovaný - zaměstnání ukončeno"),
                                   QStringLiteral("93 - Rekonstruovaný - zaměstnání ukončeno smrtí")};
    return items;
}

// A position outside the list is pulled to its nearest end: -1 gives code 1 and 12 gives code 93.
// The bound 8 is the table's last index and has to grow with it.
int eldp_type_code(int item) { return kEldpCodes[std::clamp(item, 0, 8)]; }

EldpYearFigures eldp_year_figures(store::Database& payroll, int employee, int year) {
    EldpYearFigures f;
    // The fraction is cut off toward zero, not rounded: 45210.90 becomes 45210 and -0.90 becomes
    // 0.
    f.base = static_cast<qint64>(std::trunc(pay_list_sum(payroll, employee, 61, 1, 12)));
    // Only the count by periods is given the year. The pay list sum and the compensated days
    // depend on the database alone, so the caller must pass the one that belongs to the same year.
    f.excluded_days = sickness_days_by_periods(payroll, employee, year) + compensated_sickness_days(payroll, employee);
    return f;
}

// Checking takes two rounds, both before the writer exists. settle reports together the faults
// collected while the card and the context were normalised, then check_eldp_values stops at the
// first number that is not usable. Below that point use e and c; the typed_ parameters still hold
// the values as entered.
QByteArray eldp_document(const EldpChoice& choice, const SubmissionEmployee& typed_employee, const EldpYearFigures& figures,
                         const SubmissionContext& typed_context) {
    CsszValues values(QStringLiteral("Evidenční list ELDP"));
    const SubmissionEmployee e = cssz_submission_card(typed_employee, values);
    const SubmissionContext c = cssz_submission_context(typed_context, values);
    values.settle();
    const QString bno = birth_number_without_separators(e.text(QStringLiteral("rc")));
    check_eldp_values(e, bno, c);
    const QDate first(c.year, 1, 1), last(c.year, 12, 31);
    const QDate hired = e.date(QStringLiteral("pomer_od")).date(), left = e.date(QStringLiteral("pomer_do")).date();
    // The period is the part of the year bounded by the employment dates; a date that is missing
    // or lies in another year leaves that edge at 1 January or 31 December. Hired on 15 March with
    // no end gives 15 March to 31 December, 292 days with both ends counted.
    const QDate from = hired.isValid() && hired.year() == c.year ? hired : first;
    const QDate to = left.isValid() && left.year() == c.year ? left : last;
    // This can happen only when both dates fall in the payroll year, since otherwise one edge is
    // the year's own first or last day. Without the stop the day count below would have no
    // meaning.
    if (to < from)
        throw StatementError(QStringLiteral("Pracovní poměr pracovníka č. %1 končí %2, před svým začátkem v roce %3.")
                                 .arg(e.number)
                                 .arg(to.toString(QStringLiteral("d.M.yyyy")))
                                 .arg(c.year));
    const int days = days_inclusive(DateValue::fromDate(from), DateValue::fromDate(to));
    // The year passed here is that of the context's clock, not the payroll year c.year, which may
    // be an earlier one.
    const QDate actual_start =
        card_ddmmyy_date(e.text(QStringLiteral("CSSZ114")), QStringLiteral("Skutečný nástup"), c.today().year());
    // The actual start from the card takes precedence over pomer_od. It also decides whether comp
    // carries today's date in cre, which stays empty without it.
    const QString started = actual_start.isValid() ? iso_day(actual_start) : iso_day(hired);
    const QString created = actual_start.isValid() ? iso_day(c.today()) : QString();
    const StreetAndNumber address = split_street_line(e.text(QStringLiteral("Ulice")));
    const auto t = [&e](const char* column) { return e.text(QLatin1String(column)); };
    const QString base = QString::number(figures.base);

    xml::XmlWriter w(xml::XmlEncoding::Windows1250);
    w.open(QStringLiteral("RELDP"), submission_attributes({{"version", QStringLiteral("2009.1")},
                                                           {"xmlns", QStringLiteral("http://schemas.cssz.cz/ELDP09")}}));
    // typ is padded to two digits, so code 1 is written as 01 and 51 stays as it is. The log row
    // in write_eldp keeps the plain number.
    w.open(QStringLiteral("eldp09"),
           submission_attributes({{"sqnr", QStringLiteral("1")},
                                  {"yer", QString::number(c.year)},
                                  {"typ", QStringLiteral("%1").arg(eldp_type_code(choice.item), 2, 10, QLatin1Char('0'))},
                                  {"dre", iso_day(choice.record_day)},
                                  {"tco", {}},
                                  {"dep", c.cssz.district_code},
                                  {"nam", {}}}),
           QStringLiteral("  "));
    w.open(QStringLiteral("client"), submission_attributes({{"bno", bno}}), QStringLiteral("    "));
    const QString six(6, QLatin1Char(' '));
    w.empty(QStringLiteral("name"), submission_attributes({{"sur", t("Prijmeni")}, {"fir", t("Jmeno")}, {"tit", t("Titul")}}),
            six);
    // pos takes the first five characters of Posta; the trim follows the cut because the cut can
    // leave a blank at the end, as "Brno 2" gives "Brno " and then "Brno".
    w.empty(QStringLiteral("adr"),
            submission_attributes({{"cit", t("Bydliste")},
                                   {"str", address.street},
                                   {"num", address.number},
                                   {"pos", t("Posta").left(5).trimmed()},
                                   {"pnu", digits_of(t("PSC"))},
                                   {"cnt", t("CSSZ101")}}),
            six);
    w.empty(QStringLiteral("birth"),
            submission_attributes({{"dat", e.date(QStringLiteral("narozen")).toIsoDate()},
                                   {"nam", t("Prijmeni_puvodni")},
                                   {"cit", t("Misto_narozeni")}}),
            six);
    w.close(QStringLiteral("    "));
    // The structure takes the sum of the rows' bases as a number; the one row's base is that sum.
    w.open(QStringLiteral("items"),
           submission_attributes({{"coun", QStringLiteral("1")}, {"sdex", {}}, {"sinc", base}, {"sdar", {}}}),
           QStringLiteral("    "));
    // The row is assembled in three steps so that the numbered month attributes land between din
    // and inc.
    xml::XmlAttributes row = submission_attributes({{"row", QStringLiteral("1")},
                                                    {"cod", QStringLiteral("1++")},
                                                    {"sre", e.logical(QStringLiteral("Zam_maleho_rozsahu")) ? QStringLiteral("A")
                                                                                                           : QStringLiteral("N")},
                                                    {"fro", iso_day(from)},
                                                    {"to", iso_day(to)},
                                                    {"din", QString::number(days)}});
    for (int m = 1; m <= 13; ++m) row.append({QStringLiteral("m%1").arg(m), QString()});
    // inc repeats the base given as sinc above, so the two must keep coming from the same string.
    // Zero excluded days are passed as an empty value, not as 0.
    row += submission_attributes({{"inc", base},
                                  {"dex", figures.excluded_days == 0 ? QString() : QString::number(figures.excluded_days)},
                                  {"dar", {}}});
    w.empty(QStringLiteral("t1"), row, QString(7, QLatin1Char(' ')));
    w.close(QStringLiteral("    "));
    w.empty(QStringLiteral("comp"),
            submission_attributes({{"nam", c.firm.adr1},
                                   {"id", c.firm.ico},
                                   {"vs", c.cssz.variable_symbol},
                                   {"cre", created},
                                   {"fro", started}}),
            QStringLiteral("    "));
    // The client and items elements are closed by now, so these two calls end eldp09 and then
    // RELDP before the bytes are taken.
    w.close(QStringLiteral("  "));
    w.close();
    return w.bytes();
}

// The card stays as read here, and the file name is built from it; the normalised copy lives only
// inside eldp_document. The document is composed before the log row, so a StatementError leaves
// nothing passed to file_submission.
FiledSubmission write_eldp(const SubmissionContext& c, int employee, const EldpChoice& choice) {
    store::Database payroll(c.payroll_folder);
    const SubmissionEmployee e = read_submission_employee(payroll, employee);
    const QByteArray bytes = eldp_document(choice, e, eldp_year_figures(payroll, employee, c.year), c);
    SubmissionLogRow row;
    row.employee = e.number;
    row.type = eldp_type_code(choice.item);
    row.valid_on = choice.record_day;
    row.kind = QStringLiteral("ELDP");
    return file_submission(c, submission_file_stem(QStringLiteral("ELDP_"), c.now, e), bytes, {row},
                           {QStringLiteral("ELDP09"), QStringLiteral("eldp09.xsd")});
}

} // namespace morvel::payroll
