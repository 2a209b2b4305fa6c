#include "launcher/windows/settings_window.h"

#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace morvel::launcher {

namespace {

QLineEdit* named_edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QPushButton* action_button(QWidget* parent, QAction* action, const char* name) {
    auto* button = new QPushButton(action->text(), parent);
    button->setObjectName(QLatin1String(name));
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

QAction* named_action(QWidget* parent, const QString& text, const char* name) {
    auto* action = new QAction(text, parent);
    action->setObjectName(QLatin1String(name));
    parent->addAction(action);
    return action;
}

} // namespace

SettingsWindow::SettingsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TNastaveniProgramu"));
    setWindowTitle(QStringLiteral("Nastavení programu"));
    set_help_topic(this, QStringLiteral("pr_nastaveni"));

    scDataRoot_ = named_edit(this, "scDataRoot");
    scDirVystupy_ = named_edit(this, "scDirVystupy");
    scDeveloper_ = new QCheckBox(QStringLiteral("Vývojářský režim"), this);
    scDeveloper_->setObjectName(QStringLiteral("scDeveloper"));
    scHesloZaloh_ = named_edit(this, "scHesloZaloh");
    scHesloZaloh_->setEchoMode(QLineEdit::Password);
    scHesloZalohZnovu_ = named_edit(this, "scHesloZalohZnovu");
    scHesloZalohZnovu_->setEchoMode(QLineEdit::Password);
    scServer_ = named_edit(this, "scServer");
    scServer_->setPlaceholderText(QStringLiteral("https://… (prázdné = nezjišťovat)"));
    scVzdalenaPomoc_ = named_edit(this, "scVzdalenaPomoc");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Umístění datových souborů (kořenová složka)"), scDataRoot_);
    form->addRow(QStringLiteral("Složka pro výstupy"), scDirVystupy_);
    form->addRow(QString(), scDeveloper_);
    form->addRow(QStringLiteral("Heslo záloh"), scHesloZaloh_);
    form->addRow(QStringLiteral("Heslo záloh znovu"), scHesloZalohZnovu_);
    form->addRow(QStringLiteral("Server aktualizací"), scServer_);
    form->addRow(QStringLiteral("Program vzdálené pomoci"), scVzdalenaPomoc_);

    scChyby_ = new QPlainTextEdit(this);
    scChyby_->setObjectName(QStringLiteral("scChyby"));
    scChyby_->setReadOnly(true);
    scChyby_->setMaximumHeight(48);

    auto* acNapoveda = named_action(this, QStringLiteral("Nápověda"), "acNapoveda");
    auto* acUlozit = named_action(this, QStringLiteral("Uložit"), "acUlozit");
    auto* acStorno = named_action(this, QStringLiteral("Storno"), "acStorno");
    acStorno->setShortcut(Qt::Key_Escape);
    connect(acNapoveda, &QAction::triggered, this, [] { show_help(QStringLiteral("pr_nastaveni")); });
    connect(acUlozit, &QAction::triggered, this, &QDialog::accept);
    connect(acStorno, &QAction::triggered, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(scChyby_, 1);
    buttons->addWidget(action_button(this, acNapoveda, "btNapoveda"));
    buttons->addWidget(action_button(this, acUlozit, "btUlozit"));
    buttons->addWidget(action_button(this, acStorno, "btStorno"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(620, 260);

    connect(scDataRoot_, &QLineEdit::textChanged, this, &SettingsWindow::check_settings);
    connect(scDirVystupy_, &QLineEdit::textChanged, this, &SettingsWindow::check_settings);
}

void SettingsWindow::fill(const LauncherSettings& settings, const std::optional<QString>& archive_password) {
    scDataRoot_->setText(settings.data_root);
    scDirVystupy_->setText(settings.outputs_folder);
    scDeveloper_->setChecked(settings.developer_mode);
    shown_password_ = archive_password;
    scHesloZaloh_->setText(archive_password.value_or(QString()));
    scHesloZalohZnovu_->setText(archive_password.value_or(QString()));
    scHesloZaloh_->setPlaceholderText(archive_password ? QString() : QStringLiteral("zeptá se při zálohování"));
    scServer_->setText(settings.update_server);
    scVzdalenaPomoc_->setText(settings.remote_help);
    check_settings();
}

LauncherSettings SettingsWindow::entered(const LauncherSettings& base) const {
    LauncherSettings result = base;
    result.data_root = without_trailing_delimiter(scDataRoot_->text());
    result.outputs_folder = without_trailing_delimiter(scDirVystupy_->text());
    result.developer_mode = scDeveloper_->isChecked();
    result.update_server = scServer_->text().trimmed();
    result.remote_help = scVzdalenaPomoc_->text().trimmed();
    return result;
}

std::optional<QString> SettingsWindow::changed_password() const {
    const QString typed = scHesloZaloh_->text();
    if (typed.isEmpty() || typed == shown_password_.value_or(QString())) return std::nullopt;
    if (typed != scHesloZalohZnovu_->text()) return std::nullopt;
    return typed;
}

void SettingsWindow::accept() {
    if (scHesloZaloh_->text() != scHesloZalohZnovu_->text()) {
        scChyby_->setPlainText(QStringLiteral("Hesla záloh se neshodují. Zadejte heslo v obou polích stejně."));
        scChyby_->setVisible(true);
        scHesloZalohZnovu_->setFocus();
        scHesloZalohZnovu_->selectAll();
        return;
    }
    QDialog::accept();
}

void SettingsWindow::check_settings() {
    const QStringList faults = check_data_root(scDataRoot_->text());
    scChyby_->setPlainText(faults.join(QLatin1Char('\n')));
    scChyby_->moveCursor(QTextCursor::Start);
    scChyby_->setVisible(!faults.isEmpty());
}

void SettingsWindow::showEvent(QShowEvent* event) {
    style_form(this);
    check_settings();
    QDialog::showEvent(event);
}

} // namespace morvel::launcher
