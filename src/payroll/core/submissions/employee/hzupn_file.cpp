/*
 * Composes the employer's report on the end of an incapacity and files it in two separate steps.
 * compose_hzupn reads the employee and keeps the card together with the finished bytes in an
 * HzupnReport; write_hzupn later passes on those same bytes without reading the database or
 * building the XML again. A card changed between the two steps therefore shows up only after
 * composing anew.
 */
#include "payroll/core/submissions/employee/hzupn_file.h"

#include "payroll/core/submissions/employee/submission_cssz_values.h"
#include "payroll/core/submissions/employee/submission_values.h"
#include "platform/store/database.h"
#include "shared/core/xml/xml_structure.h"
#include "shared/core/xml/xml_writer.h"

namespace morvel::payroll {

// Faults in the card or the context surface at settle, before any XML is begun, so a caller gets
// either the whole document or a StatementError. The A and N answers are fixed here and do not
// depend on the employee.
QByteArray hzupn_document(const SubmissionEmployee& typed_employee, const SubmissionContext& typed_context) {
    CsszValues values(QStringLiteral("Hlášení HZUPN"));
    const SubmissionEmployee e = cssz_submission_card(typed_employee, values);
    const SubmissionContext c = cssz_submission_context(typed_context, values, false);
    values.settle();
    const QString in(2, QLatin1Char(' '));
    xml::XmlWriter w;
    w.open(QStringLiteral("PodaniHZUPN"), submission_attributes({{"xmlns", QStringLiteral("http://schemas.cssz.cz/nem/HZUPN20")},
                                                                 {"version", QStringLiteral("2020.0")},
                                                                 {"partialAccept", QStringLiteral("A")}}));
    w.element_with_attributes(QStringLiteral("VENDOR"), submission_attributes({{"productName", QStringLiteral("FormApps Server")},
                                                                               {"productVersion", QStringLiteral("1.4.0")}}),
                              QString());
    w.element_with_attributes(QStringLiteral("SENDER"), cssz_sender(c.cssz.notification_email, submission_attributes({{"ISDSreport", QStringLiteral("3")}})),
                              QString());
    w.open(QStringLiteral("FormularHZUPN"), submission_attributes({{"poradoveCislo", QStringLiteral("1")}}));
    w.open(QStringLiteral("dokument"));
    w.element(QStringLiteral("hlasZamest"), QStringLiteral("A"), in);
    w.element(QStringLiteral("hlasOsoby"), QStringLiteral("N"), in);
    w.element(QStringLiteral("cisloPotvrzeni"), QString(), in);
    w.element(QStringLiteral("kodOSSZ"), c.cssz.district_code, in);
    // The day of issue is fixed when the document is composed and does not move if the report is
    // filed later.
    w.element(QStringLiteral("datumVystaveni"), iso_day(c.today()), in);
    w.element(QStringLiteral("opravnePodani"), QStringLiteral("N"), in);
    w.close();
    w.open(QStringLiteral("pojistenec"));
    w.element(QStringLiteral("jmeno"), e.text(QStringLiteral("Jmeno")), in);
    w.element(QStringLiteral("prijmeni"), e.text(QStringLiteral("Prijmeni")), in);
    w.element(QStringLiteral("titul"), e.text(QStringLiteral("Titul")), in);
    w.element(QStringLiteral("rodCislo"), digits_of(e.text(QStringLiteral("rc"))), in);
    w.element(QStringLiteral("datumNar"), e.date(QStringLiteral("narozen")).toIsoDate(), in);
    w.close();
    w.open(QStringLiteral("zamestnani"));
    w.element(QStringLiteral("nazevZamestnavatel"), c.firm.adr1, in);
    w.element(QStringLiteral("ICZamestnavatel"), c.firm.ico, in);
    w.element(QStringLiteral("variabilniSymbol"), c.cssz.variable_symbol, in);
    w.close();
    w.open(QStringLiteral("potvrzeniZamestnavatele"));
    w.element(QStringLiteral("navratDoPrace"), QStringLiteral("A"), in);
    w.close();
    // potvrzeniZamestnavatele is already closed; these two calls end FormularHZUPN and
    // PodaniHZUPN.
    w.close();
    w.close();
    return w.bytes();
}

// The document is built from the card stored in the report, so the number and name used for filing
// belong to the same reading as the bytes. A StatementError from hzupn_document leaves the caller
// with no report.
HzupnReport compose_hzupn(const SubmissionContext& c, int employee) {
    store::Database payroll(c.payroll_folder);
    HzupnReport report{read_submission_employee(payroll, employee), {}};
    report.bytes = hzupn_document(report.employee, c);
    return report;
}

// valid_on and the time in the file name come from the context given here, while the day inside
// the bytes came from the one given to compose_hzupn. The two days agree only if both contexts
// stand on the same day.
FiledSubmission write_hzupn(const SubmissionContext& c, const HzupnReport& report) {
    SubmissionLogRow row;
    row.employee = report.employee.number;
    row.valid_on = c.today();
    row.kind = QStringLiteral("HZUPN");
    return file_submission(c, submission_file_stem(QStringLiteral("HZUPN_"), c.now, report.employee), report.bytes, {row},
                           {QStringLiteral("HZUPN20"), QStringLiteral("hzupn20.xsd")});
}

} // namespace morvel::payroll
