#include "livestock/windows/settings_window.h"

#include "livestock/core/firm/livestock_firm_opening.h"
#include "livestock/windows/labelled_field.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/program_frame.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace morvel::livestock {

QString settings_refusal(const QString& gain, const QString& increase, const QString& drive) {
    if (gain.trimmed().isEmpty()) return QStringLiteral("Nezadali jste pohyb pro účtování přírůstku.");
    if (increase.trimmed().isEmpty()) return QStringLiteral("Nezadali jste pohyb pro účtování povýšení hodnoty.");
    if (drive.trimmed().isEmpty()) return QStringLiteral("Nezadali jste šachtu, kde je vedeno účetnictví.");
    return {};
}

namespace {

} // namespace

SettingsWindow::SettingsWindow(LivestockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm33"));
    set_help_topic(this, QStringLiteral("zv_nastaveni"));
    auto* grid = new QGridLayout(this);
    gain_ = labelled_field(grid, this, QStringLiteral("Edit1"), QStringLiteral("Číslo pohybu pro účtování přírůstku"), 0);
    attach_integer_filter(gain_, minus_never, 2);
    increase_ = labelled_field(grid, this, QStringLiteral("Edit2"),
                               QStringLiteral("Číslo pohybu pro účtování povýšené hodnoty"), 1);
    attach_integer_filter(increase_, minus_never, 2);
    drive_ = labelled_field(grid, this, QStringLiteral("Edit3"), QStringLiteral("Účetnictví se vede na jednotce"), 2);
    drive_->setMaxLength(1);
    connect(drive_, &QLineEdit::textEdited, drive_, [this](const QString& text) {
        if (text != text.toUpper()) drive_->setText(text.toUpper());
    });
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Uložit"), this);
    save->setObjectName(QStringLiteral("btUlozit"));
    // The window's own action: a button's shortcut does not reach it from the fields.
    auto* save_action = new QAction(QStringLiteral("Uložit"), this);
    save_action->setObjectName(QStringLiteral("acUlozit"));
    save_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    addAction(save_action);
    connect(save_action, &QAction::triggered, this, &SettingsWindow::save);
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(back);
    grid->addLayout(buttons, 3, 0, 1, 2);
    connect(save, &QPushButton::clicked, this, &SettingsWindow::save);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

int SettingsWindow::editSettings() {
    setWindowTitle(session_.caption(QStringLiteral("Nastavení")));
    gain_->setText(QString::number(session_.control.gain_movement));
    increase_->setText(QString::number(session_.control.increase_movement));
    drive_->setText(session_.control.ledger_drive);
    gain_->setFocus();
    gain_->selectAll();
    guard_.remember();
    return exec();
}

void SettingsWindow::save() {
    const QString refusal = settings_refusal(gain_->text(), increase_->text(), drive_->text());
    if (!refusal.isEmpty()) {
        inform_user(refusal);
        (gain_->text().trimmed().isEmpty() ? gain_ : increase_->text().trimmed().isEmpty() ? increase_ : drive_)->setFocus();
        return;
    }
    session_.control.gain_movement = static_cast<std::int16_t>(gain_->text().toInt());
    session_.control.increase_movement = static_cast<std::int16_t>(increase_->text().toInt());
    session_.control.ledger_drive = drive_->text().toUpper();
    try {
        save_livestock_control(session_, module_state().install_root);
    } catch (const std::exception& error) {
        // The record in memory already holds the new values; the window stays open.
        show_error_window(QString::fromUtf8(error.what()));
        return;
    }
    accept();
}

void SettingsWindow::reject() {
    if (guard_.may_close()) QDialog::reject();
}

} // namespace morvel::livestock
