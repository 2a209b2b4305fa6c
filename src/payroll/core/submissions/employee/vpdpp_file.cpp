#include "payroll/core/submissions/employee/vpdpp_file.h"
#include "shared/core/file_names.h"

#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/submissions/employee/submission_cssz_values.h"
#include "payroll/core/submissions/employee/submission_employee.h"
#include "payroll/core/submissions/employee/submission_values.h"
#include "payroll/core/submissions/statement_lines.h"
#include "platform/store/database.h"
#include "shared/core/xml/xml_structure.h"
#include "shared/core/xml/xml_writer.h"

#include <cmath>

namespace morvel::payroll {

const QStringList& vpdpp_action_items() {
    static const QStringList items{QStringLiteral("Výkaz příjmů"), QStringLiteral("Nástup DPP s výkazem příjmů"),
                                   QStringLiteral("Skončení DPP s výkazem"), QStringLiteral("Oprava"),
                                   QStringLiteral("Storno")};
    return items;
}

QString vpdpp_income_text(double income) {
    QString text = QString::number(std::round(income * 100) / 100, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

double vpdpp_month_income(store::Database& payroll, int employee, int month) {
    const QString table = pay_list_table(month);
    return payroll
        .scalar(QStringLiteral("SELECT SUM(Hodnota) FROM %1 WHERE Modul = 6 AND Cislo_pracovnika = ?").arg(table), {employee})
        .toDouble();
}

QString vpdpp_file_stem(const VpdppChoice& choice, const SubmissionEmployee& first) {
    if (choice.marked) return QStringLiteral("VPDPP_více_záznamů");
    return QStringLiteral("VPDPP_%1_").arg(first.number) + file_name_part(first.text(QStringLiteral("Prijmeni")));
}

QByteArray vpdpp_document(const VpdppChoice& choice, const QList<SubmissionEmployee>& typed_employees,
                          const QList<double>& incomes, const SubmissionContext& typed_context) {
    CsszValues values(QStringLiteral("Výkaz VPDPP"));
    const SubmissionContext c = cssz_submission_context(typed_context, values);
    QList<SubmissionEmployee> employees;
    for (const SubmissionEmployee& e : typed_employees) employees << cssz_submission_card(e, values);
    values.settle();
    const QString in(2, QLatin1Char(' '));
    xml::XmlWriter w;
    w.open(QStringLiteral("podaniVpdpp"), submission_attributes({{"xmlns", QStringLiteral("http://schemas.cssz.cz/VPDPP/2024")},
                                                                 {"partialAccept", QStringLiteral("A")}}));
    w.empty(QStringLiteral("VENDOR"), submission_attributes({{"productName", QStringLiteral("Morvel")},
                                                             {"productVersion", QStringLiteral("7.310")}}));
    w.empty(QStringLiteral("SENDER"), cssz_sender(c.cssz.notification_email, submission_attributes({{"ISDSreport", QStringLiteral("3")}})));
    for (qsizetype i = 0; i < employees.size(); ++i) {
        const SubmissionEmployee& e = employees.at(i);
        const auto t = [&e](const char* column) { return e.text(QLatin1String(column)); };
        w.open(QStringLiteral("formularVpdpp"), submission_attributes({{"poradoveCislo", QString::number(i + 1)}}));
        w.open(QStringLiteral("hlavicka"));
        w.element(QStringLiteral("obdobiMesic"), QStringLiteral("%1").arg(choice.month, 2, 10, QLatin1Char('0')), in);
        w.element(QStringLiteral("obdobiRok"), QString::number(c.year), in);
        w.element(QStringLiteral("kodOssz"), c.cssz.district_code, in);
        w.close();
        w.open(QStringLiteral("zamestnavatel"));
        w.element(QStringLiteral("nazev"), c.firm.adr1, in);
        w.element(QStringLiteral("ico"), c.firm.ico, in);
        w.element(QStringLiteral("vs"), c.cssz.variable_symbol, in);
        w.close();
        w.open(QStringLiteral("zamestnanec"));
        w.element(QStringLiteral("prijmeni"), t("Prijmeni"), in);
        w.element(QStringLiteral("jmeno"), t("Jmeno"), in);
        w.element(QStringLiteral("rodneCislo"), birth_number_without_separators(t("rc")), in);
        w.element(QStringLiteral("datumNarozeni"), e.date(QStringLiteral("narozen")).toIsoDate(), in);
        w.element(QStringLiteral("mistoNarozeni"), t("Misto_narozeni"), in);
        w.element(QStringLiteral("pohlavi"), submission_sex(e).replace(QStringLiteral("Ž"), QStringLiteral("Z")), in);
        w.element(QStringLiteral("kodZdravotniPojistovny"), e.insurer_code, in);
        w.element(QStringLiteral("statniObcanstvi"), t("CSSZ105"), in);
        w.close();
        w.open(QStringLiteral("vykazPrijmu"));
        w.element(QStringLiteral("akce"), QString::number(choice.action_item + 1), in);
        w.element(QStringLiteral("zamestnaniOd"), e.date(QStringLiteral("pomer_od")).toIsoDate(), in);
        w.element(QStringLiteral("kodDpp"), t("Cssz_druh_cinnosti"), in);
        w.element(QStringLiteral("prijmyZuctovane"), vpdpp_income_text(incomes.value(i)), in);
        w.close();
        w.close();
    }
    w.close();
    return w.bytes();
}

FiledSubmission write_vpdpp(const SubmissionContext& c, const QList<int>& numbers, const VpdppChoice& choice) {
    if (numbers.isEmpty())
        throw StatementError(choice.marked ? QStringLiteral("Není označen žádný pracovník. Označte pracovníky v seznamu "
                                                            "mezerníkem, nebo zvolte Aktuální záznam.")
                                           : QStringLiteral("Seznam nemá aktuálního pracovníka."));
    store::Database payroll(c.payroll_folder);
    if (!payroll.tableExists(pay_list_table(choice.month)))
        throw StatementError(missing_pay_list_text(choice.month, c.year), QStringLiteral("scMesicDpp"));
    QList<SubmissionEmployee> employees;
    QList<double> incomes;
    for (const int number : numbers) {
        SubmissionEmployee e = read_submission_employee(payroll, number);
        if (e.date(QStringLiteral("narozen")).isNull())
            throw StatementError(QStringLiteral("Pracovník %1 %2 (č. %3) nemá na kartě datum narození.")
                                     .arg(e.text(QStringLiteral("Jmeno")).trimmed(), e.text(QStringLiteral("Prijmeni")).trimmed())
                                     .arg(number));
        incomes << vpdpp_month_income(payroll, number, choice.month);
        employees << std::move(e);
    }
    const QByteArray bytes = vpdpp_document(choice, employees, incomes, c);
    QList<SubmissionLogRow> rows;
    for (const SubmissionEmployee& e : employees) {
        SubmissionLogRow row;
        row.employee = e.number;
        row.valid_on = c.today();
        row.kind = QStringLiteral("VPDPP");
        rows << row;
    }
    return file_submission(c, vpdpp_file_stem(choice, employees.first()), bytes, rows,
                           {QStringLiteral("VPDPP"), QStringLiteral("vpdpp2024.xsd")});
}

} // namespace morvel::payroll
