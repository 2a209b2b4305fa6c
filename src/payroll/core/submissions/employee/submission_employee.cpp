#include "payroll/core/submissions/employee/submission_employee.h"

#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/queries/employee_queries.h"
#include "payroll/core/submissions/statement_lines.h"
#include "platform/store/database.h"

namespace morvel::payroll {

QString SubmissionEmployee::text(const QString& column) const { return card.value(column.toLower()).toString(); }

DateValue SubmissionEmployee::date(const QString& column) const {
    const QVariant v = card.value(column.toLower());
    if (v.isNull()) return DateValue();
    if (v.typeId() == QMetaType::QDate) return DateValue::fromDate(v.toDate());
    return DateValue::fromIso(v.toString());
}

bool SubmissionEmployee::logical(const QString& column) const { return card.value(column.toLower()).toBool(); }

SubmissionEmployee read_submission_employee(store::Database& payroll, int number) {
    store::Query q = payroll.query(QStringLiteral("SELECT * FROM Os_karty WHERE Cislo = ? ORDER BY Pocitadlo"), {number});
    if (!q.next()) throw StatementError(QStringLiteral("Pracovník číslo %1 nemá osobní kartu.").arg(number));
    SubmissionEmployee e;
    e.number = number;
    const store::Record r = q.record();
    for (int i = 0; i < r.count(); ++i) e.card.insert(r.name(i).toLower(), r.value(i));
    const int insurer = e.card.value(QStringLiteral("cislo_zdrav_poj")).toInt();
    if (payroll.tableExists(QStringLiteral("Zdr_poj"))) e.insurer_code = insurer_code(payroll, insurer);
    return e;
}

CsszSettings read_cssz_settings(const QString& payroll_folder) {
    const WageIniSettings ini = read_wage_ini_settings(payroll_folder);
    return {ini.district_code, ini.variable_symbol, ini.notification_email};
}

SubmissionContext submission_context(const QString& payroll_folder, const QString& ledger_folder,
                                     const QString& outputs_folder, int year, const QDateTime& now) {
    SubmissionContext c;
    c.payroll_folder = payroll_folder;
    c.outputs_folder = outputs_folder;
    c.year = year;
    c.now = now;
    store::Database ledger(ledger_folder);
    c.firm = ledger::read_firm_setup(ledger);
    c.cssz = read_cssz_settings(payroll_folder);
    return c;
}

} // namespace morvel::payroll
