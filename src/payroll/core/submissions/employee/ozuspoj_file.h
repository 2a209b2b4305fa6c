#pragma once
#include "payroll/core/submissions/employee/submission_file.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace morvel::payroll {

struct SubmissionContext;
struct SubmissionEmployee;

// The office, the employer's variable symbol and the contact person of the premium-discount
// notice, remembered in section CSSZ of Nastaveni.ini (Kod, VS, Jmeno, Prijmeni, Telefon, Email).
struct DiscountNoticeContact {
    QString office_code;
    QString variable_symbol;
    QString first_name;
    QString surname;
    QString phone;
    QString email = QStringLiteral("@");
    friend bool operator==(const DiscountNoticeContact&, const DiscountNoticeContact&) = default;
};
DiscountNoticeContact read_discount_notice_contact(const QString& payroll_folder);
void write_discount_notice_contact(const QString& payroll_folder, const DiscountNoticeContact& contact);

// The notice of intent to claim the discount on premium for the employee from `from` (OZUSPOJ23),
// checked first against what the administration takes: a value it would refuse raises
// StatementError naming the window's field.
QByteArray ozuspoj_document(const DiscountNoticeContact& contact, const QDate& from, const SubmissionEmployee& e,
                            const SubmissionContext& c);

FiledSubmission write_ozuspoj(const SubmissionContext& c, int employee, const DiscountNoticeContact& contact,
                              const QDate& from);

} // namespace morvel::payroll
