#include "payroll/windows/payments/bank_connection_dialog.h"

#include "shared/widgets/account_edit_check.h"
#include "payroll/core/payments/bank_connections.h"
#include "payroll/windows/code_lists/dialog_fields.h"
#include "payroll/windows/fixed/bank_archive_box.h"
#include "shared/core/action_error.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/help_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const char* const variable_marks[][2] = {{"IČO", "dosadí se IČO organizace"},
                                          {"dd", "dosadí se den zpracování"},
                                          {"mm", "dosadí se měsíc zpracování"},
                                          {"rr, rrrr", "dosadí se rok zpracování"},
                                          {"MM", "dosadí se měsíc zpracování + 1"}};

QGroupBox* marks_note(QWidget* parent) {
    auto* notes = new QGroupBox(QStringLiteral("Poznámky"), parent);
    auto* grid = new QGridLayout(notes);
    grid->addWidget(new QLabel(QStringLiteral("Ve variabilním symbolu:"), notes), 0, 0, 1, 2);
    int row = 1;
    for (const auto& mark : variable_marks) {
        grid->addWidget(new QLabel(QString::fromUtf8(mark[0]), notes), row, 0);
        grid->addWidget(new QLabel(QString::fromUtf8(mark[1]), notes), row++, 1);
    }
    auto* no_account =
        new QLabel(QStringLiteral("Napíšete-li do účtu NE, nebude se tato položka na bankovním příkazu uvádět."), notes);
    no_account->setWordWrap(true);
    grid->addWidget(no_account, row, 0, 1, 2);
    return notes;
}

} // namespace

BankConnectionDialog::BankConnectionDialog(Kind kind, QWidget* parent)
    : DetailDialog(kind == Kind::Insurer ? QStringLiteral("TForm39") : QStringLiteral("TForm40"),
                   kind == Kind::Insurer ? QStringLiteral("Bankovní spojení pro zdravotní pojišťovny")
                                         : QStringLiteral("Bankovní spojení pro odeslání platby"),
                   parent) {
    set_help_topic(this, QStringLiteral("mz_bankovni_spojeni"));
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("lbNadpis"));
    form()->addWidget(heading_, 0, 0, 1, 2);
    auto* connection = new QGroupBox(QStringLiteral("Bankovní spojení"), this);
    auto* grid = new QGridLayout(connection);
    if (kind == Kind::Deduction) {
        note_ = new QLabel(connection);
        note_->setObjectName(QStringLiteral("lbPoznamka"));
        grid->addWidget(note_, 0, 0, 1, 2);
    }
    account_ = add_text_field(grid, connection, QStringLiteral("DBEdit1"), QStringLiteral("Bankovní účet"), 20, 1);
    code_ = add_number_field(grid, connection, QStringLiteral("DBEdit2"), QStringLiteral("Kód banky"), 4, 2);
    variable_ = add_text_field(grid, connection, QStringLiteral("DBEdit3"), QStringLiteral("Variabilní symbol"), 10, 3);
    constant_ = add_number_field(grid, connection, QStringLiteral("DBEdit4"), QStringLiteral("Konstantní symbol"), 4, 4);
    specific_ = add_text_field(grid, connection, QStringLiteral("DBEdit5"), QStringLiteral("Specifický symbol"), 10, 5);
    form()->addWidget(connection, 1, 0);
    if (kind == Kind::Insurer) {
        form()->addWidget(marks_note(this), 1, 1);
    } else {
        archive_ = new BankArchiveBox(
            {QStringLiteral("Dočasný archiv"), QStringLiteral("bankovní účet          kód  variabilní konst. specifický"),
             QStringLiteral("Button3"), QStringLiteral("Uložit"), QStringLiteral("Button4"), QStringLiteral("Dosadit"),
             QStringLiteral("Button5"), QStringLiteral("Smazat vše")},
            [this] { return typed(); }, [this](const BankDetails& d) { put(d); }, this);
        form()->addWidget(archive_, 1, 1);
    }
}

BankDetails BankConnectionDialog::typed() const {
    return {account_->text().trimmed(), code_->text(), variable_->text().trimmed(), constant_->text(),
            specific_->text().trimmed()};
}

void BankConnectionDialog::put(const BankDetails& d) {
    account_->setText(d.account);
    code_->setText(d.bank_code);
    variable_->setText(d.variable_symbol);
    constant_->setText(d.constant_symbol);
    specific_->setText(d.specific_symbol);
}

bool BankConnectionDialog::edit(const QString& heading, const QString& note, const BankDetails& connection,
                                const std::function<void(const BankDetails&)>& save) {
    heading_->setText(heading);
    if (note_) note_->setText(note);
    put(connection);
    save_ = save;
    account_->setFocus();
    return exec() == QDialog::Accepted;
}

bool BankConnectionDialog::confirm_save() {
    const BankDetails connection = typed();
    if (!bank_details_complete(connection)) return !refuse_with(bank_connection_refused, account_);
    if (!typed_account_kept(account_, QStringLiteral("Bankovní účet"))) return false;
    try {
        if (save_) save_(connection);
    } catch (const ActionError& e) {
        inform_user(e.message());
        return false;
    }
    return true;
}

} // namespace morvel::payroll
