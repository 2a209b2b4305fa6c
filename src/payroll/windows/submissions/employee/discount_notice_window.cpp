#include "payroll/windows/submissions/employee/discount_notice_window.h"

#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/window_parts.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/kv_edit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace morvel::payroll {

DiscountNoticeWindow::DiscountNoticeWindow(EmployeeSubmissionSource source, QWidget* parent)
    : EmployeeSubmissionWindow(QStringLiteral("TForm139"),
                               QStringLiteral("Oznámení záměru uplatňovat slevu na pojistném za zaměstnance"),
                               QStringLiteral("acVytvorit"), QStringLiteral("Vytvořit"), std::move(source), parent) {
    auto* top = new QFormLayout;
    from_ = new DateField(this);
    from_->setMaximumWidth(120);
    from_->setObjectName(QStringLiteral("scUplatnovatOd"));
    from_->setDate(DateValue::today());
    top->addRow(QStringLiteral("Uplatňovat ode dne"), from_);
    body()->addLayout(top);
    const auto group = [this](const char* caption) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), this);
        body()->addWidget(box);
        return new QFormLayout(box);
    };
    QFormLayout* office = group("OSSZ");
    code_ = optional_integer_edit(this, QStringLiteral("scKod"), 3);
    symbol_ = optional_integer_edit(this, QStringLiteral("scVS"), 10);
    office->addRow(QStringLiteral("Kód"), code_);
    office->addRow(QStringLiteral("VS"), symbol_);
    QFormLayout* contact = group("Kontakt");
    first_name_ = typed_edit(this, QStringLiteral("scJmeno"), EditType::etString, 100);
    surname_ = typed_edit(this, QStringLiteral("scPrijmeni"), EditType::etString, 100);
    phone_ = typed_edit(this, QStringLiteral("scTelefon"), EditType::etString, 33);
    email_ = typed_edit(this, QStringLiteral("scEmail"), EditType::etString, 250);
    code_->setMaximumWidth(120);
    symbol_->setMaximumWidth(120);
    for (TkvEdit* e : {first_name_, surname_, phone_, email_}) e->setMaximumWidth(360);
    contact->addRow(QStringLiteral("Jméno"), first_name_);
    contact->addRow(QStringLiteral("Příjmení"), surname_);
    contact->addRow(QStringLiteral("Telefon"), phone_);
    contact->addRow(QStringLiteral("Email"), email_);
}

void DiscountNoticeWindow::showEvent(QShowEvent* event) {
    payroll_folder_ = source().session().payroll_folder;
    const DiscountNoticeContact kept = read_discount_notice_contact(payroll_folder_);
    shown_ = kept;
    code_->setText(kept.office_code);
    symbol_->setText(kept.variable_symbol);
    first_name_->setText(kept.first_name);
    surname_->setText(kept.surname);
    phone_->setText(kept.phone);
    email_->setText(kept.email);
    EmployeeSubmissionWindow::showEvent(event);
}

void DiscountNoticeWindow::hideEvent(QHideEvent* event) {
    const DiscountNoticeContact typed = entered();
    if (!payroll_folder_.isEmpty() && typed != shown_) {
        try {
            write_discount_notice_contact(payroll_folder_, typed);
            shown_ = typed;
        } catch (const std::exception& e) {
            payroll_messages().error(QString::fromUtf8(e.what()));
        }
    }
    EmployeeSubmissionWindow::hideEvent(event);
}

DiscountNoticeContact DiscountNoticeWindow::entered() const {
    return {code_->text().trimmed(), symbol_->text().trimmed(), first_name_->text(), surname_->text(), phone_->text(),
            email_->text().trimmed()};
}

FiledSubmission DiscountNoticeWindow::write(const SubmissionContext& context, int employee) {
    if (from_->date().isNull()) {
        write_discount_notice_contact(context.payroll_folder, entered());
        throw StatementError(QStringLiteral("Zadejte datum Uplatňovat ode dne."), QStringLiteral("scUplatnovatOd"));
    }
    return write_ozuspoj(context, employee, entered(), from_->date().date());
}

QString DiscountNoticeWindow::doneText(const QString& folder) const {
    return QStringLiteral("Soubor byl uložen do složky ") + folder;
}

} // namespace morvel::payroll
