#include "payroll/core/submissions/employee/ozuspoj_file.h"

#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/submissions/employee/submission_cssz_values.h"
#include "payroll/core/submissions/employee/submission_employee.h"
#include "payroll/core/submissions/employee/submission_values.h"
#include "payroll/core/submissions/statement_lines.h"
#include "platform/ini_file.h"
#include "platform/store/database.h"
#include "shared/core/xml/xml_structure.h"
#include "shared/core/xml/xml_writer.h"

#include <QRegularExpression>

namespace morvel::payroll {

namespace {

const QString kCssz = QStringLiteral("CSSZ");

bool matches(const QString& pattern, const QString& text) {
    return QRegularExpression(QStringLiteral("^(?:%1)$").arg(pattern)).match(text).hasMatch();
}

void check_discount_notice(const DiscountNoticeContact& contact, const SubmissionEmployee& e, const QString& rc,
                           const SubmissionContext& c) {
    if (!matches(QStringLiteral("[1-9][0-9]{2}"), contact.office_code))
        throw StatementError(QStringLiteral("Kód OSSZ musí být číslo od 100 do 999."), QStringLiteral("scKod"));
    if (!matches(QStringLiteral("[0-9]{10}"), contact.variable_symbol))
        throw StatementError(QStringLiteral("Variabilní symbol zaměstnavatele musí mít právě 10 číslic."), QStringLiteral("scVS"));
    if (c.firm.adr1.trimmed().isEmpty())
        throw StatementError(QStringLiteral("Firma nemá vyplněný název (Adr1), oznámení ho musí uvést."));
    const QString who = QStringLiteral("%1 %2 (č. %3)")
                            .arg(e.text(QStringLiteral("Jmeno")).trimmed(), e.text(QStringLiteral("Prijmeni")).trimmed())
                            .arg(e.number);
    if (e.date(QStringLiteral("narozen")).isNull())
        throw StatementError(QStringLiteral("Pracovník %1 nemá na kartě datum narození.").arg(who));
    if (!rc.isEmpty() && !matches(QStringLiteral("[0-9]{9,10}"), rc))
        throw StatementError(QStringLiteral("Pracovník %1 má na kartě rodné číslo „%2“, které nemá 9 ani 10 číslic.").arg(who, rc));
    if (contact.phone.size() > 33)
        throw StatementError(QStringLiteral("Telefon smí mít v oznámení nejvýše 33 znaků."), QStringLiteral("scTelefon"));
}

} // namespace

DiscountNoticeContact read_discount_notice_contact(const QString& payroll_folder) {
    const IniDocument ini = IniDocument::load(statutory_file_path(payroll_folder));
    DiscountNoticeContact c;
    c.office_code = ini.value(kCssz, QStringLiteral("Kod"), QString());
    c.variable_symbol = ini.value(kCssz, QStringLiteral("VS"), QString());
    c.first_name = ini.value(kCssz, QStringLiteral("Jmeno"), QString());
    c.surname = ini.value(kCssz, QStringLiteral("Prijmeni"), QString());
    c.phone = ini.value(kCssz, QStringLiteral("Telefon"), QString());
    c.email = ini.value(kCssz, QStringLiteral("Email"), QStringLiteral("@"));
    return c;
}

void write_discount_notice_contact(const QString& payroll_folder, const DiscountNoticeContact& contact) {
    update_ini(statutory_file_path(payroll_folder), [&](IniDocument& doc) {
        doc.set_value(kCssz, QStringLiteral("Kod"), contact.office_code);
        doc.set_value(kCssz, QStringLiteral("VS"), contact.variable_symbol);
        doc.set_value(kCssz, QStringLiteral("Jmeno"), contact.first_name);
        doc.set_value(kCssz, QStringLiteral("Prijmeni"), contact.surname);
        doc.set_value(kCssz, QStringLiteral("Telefon"), contact.phone);
        doc.set_value(kCssz, QStringLiteral("Email"), contact.email);
        return true;
    });
}

QByteArray ozuspoj_document(const DiscountNoticeContact& typed_contact, const QDate& from,
                            const SubmissionEmployee& typed_employee, const SubmissionContext& typed_context) {
    CsszValues values(QStringLiteral("Oznámení OZUSPOJ23"));
    const SubmissionEmployee e = cssz_submission_card(typed_employee, values);
    // The notice's office and symbol are its own, typed in its window.
    SubmissionContext own = typed_context;
    own.cssz.district_code = typed_contact.office_code;
    own.cssz.variable_symbol = typed_contact.variable_symbol;
    const SubmissionContext c = cssz_submission_context(own, values);
    DiscountNoticeContact contact = typed_contact;
    contact.office_code = c.cssz.district_code;
    contact.variable_symbol = c.cssz.variable_symbol;
    const QString filler = QStringLiteral("vyplňující osoby");
    contact.first_name = values.take(typed_contact.first_name,
                                     {.label = QStringLiteral("jméno"), .kind = CsszKind::Name, .max_length = 100,
                                      .key = QStringLiteral("scJmeno")},
                                     filler);
    contact.surname = values.take(typed_contact.surname,
                                  {.label = QStringLiteral("příjmení"), .kind = CsszKind::Name, .max_length = 100,
                                   .key = QStringLiteral("scPrijmeni")},
                                  filler);
    contact.phone = values.take(typed_contact.phone,
                                {.label = QStringLiteral("telefon"), .kind = CsszKind::Phone, .max_length = 33,
                                 .key = QStringLiteral("scTelefon")},
                                filler);
    contact.email = values.take(typed_contact.email,
                                {.label = QStringLiteral("e-mail"), .kind = CsszKind::Email, .max_length = 250,
                                 .key = QStringLiteral("scEmail")},
                                filler);
    values.settle();
    const QString rc = birth_number_without_separators(e.text(QStringLiteral("rc"))).trimmed();
    check_discount_notice(contact, e, rc, c);
    xml::XmlWriter w;
    w.open(QStringLiteral("podaniOzuspoj"), submission_attributes({{"xmlns", QStringLiteral("http://schemas.cssz.cz/POJ/OZUSPOJ23")},
                                                                   {"partialAccept", QStringLiteral("A")}}));
    w.empty(QStringLiteral("VENDOR"), submission_attributes({{"productName", QStringLiteral("FormApps Server")},
                                                             {"productVersion", QStringLiteral("1.4.0")}}));
    w.empty(QStringLiteral("SENDER"),
            submission_attributes({{"ISDSreport", QStringLiteral("3")}, {"VerzeProtokolu", QStringLiteral("1.0")}}));
    w.open(QStringLiteral("formularOzuspoj"));
    w.open(QStringLiteral("zamer"));
    w.element(QStringLiteral("typPodani"), QStringLiteral("1"));
    w.element(QStringLiteral("kodOSSZ"), contact.office_code);
    w.element(QStringLiteral("datumOd"), iso_day(from));
    w.close();
    w.open(QStringLiteral("zamestnavatel"));
    w.element(QStringLiteral("vs"), contact.variable_symbol);
    w.element(QStringLiteral("IC"), c.firm.ico);
    w.element(QStringLiteral("nazev"), c.firm.adr1);
    w.close();
    w.open(QStringLiteral("zamestnanec"));
    w.element(QStringLiteral("jmeno"), e.text(QStringLiteral("Jmeno")));
    w.element(QStringLiteral("prijmeni"), e.text(QStringLiteral("Prijmeni")));
    w.element(QStringLiteral("datumNarozeni"), e.date(QStringLiteral("narozen")).toIsoDate());
    // The structure refuses an empty birth number but lets the element out.
    if (!rc.isEmpty()) w.element(QStringLiteral("rodneCislo"), rc);
    w.close();
    w.open(QStringLiteral("pracovnik"));
    w.element(QStringLiteral("jmeno"), contact.first_name);
    w.element(QStringLiteral("prijmeni"), contact.surname);
    w.element(QStringLiteral("telefon"), contact.phone);
    w.element(QStringLiteral("email"), contact.email);
    w.close();
    w.close();
    w.close();
    return w.bytes();
}

FiledSubmission write_ozuspoj(const SubmissionContext& c, int employee, const DiscountNoticeContact& contact,
                              const QDate& from) {
    write_discount_notice_contact(c.payroll_folder, contact);
    store::Database payroll(c.payroll_folder);
    const SubmissionEmployee e = read_submission_employee(payroll, employee);
    const QByteArray bytes = ozuspoj_document(contact, from, e, c);
    SubmissionLogRow row;
    row.employee = e.number;
    row.type = 3;
    row.valid_on = c.today();
    row.kind = QStringLiteral("OZUSPOJ23");
    return file_submission(c, submission_file_stem(QStringLiteral("OZUSPOJ23_"), c.now, e), bytes, {row},
                           {QStringLiteral("OZUSPOJ23"), QStringLiteral("ozuspoj23.xsd")});
}

} // namespace morvel::payroll
