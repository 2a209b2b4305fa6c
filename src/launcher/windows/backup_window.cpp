#include "launcher/windows/backup_window.h"

#include "launcher/core/backup/archive_password.h"
#include "launcher/core/backup/backup_run.h"
#include "launcher/windows/clickable_label.h"
#include "launcher/core/backup/firm_scan.h"
#include "platform/private_files.h"
#include "shared/core/action_error.h"
#include "shared/widgets/form_style.h"
#include "shared/core/ini_access.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace morvel::launcher {

BackupWindow::BackupWindow(const QString& ini_path, LauncherSettings& settings, ArchivePassword& password,
                           QWidget* parent)
    : QDialog(parent), ini_path_(ini_path), settings_(settings), password_(password) {
    setObjectName(QStringLiteral("TForm158"));
    setWindowTitle(QStringLiteral("Zálohování dat"));

    acZalohovat_ = new QAction(QStringLiteral("Zálohovat"), this);
    acZalohovat_->setObjectName(QStringLiteral("acZalohovat"));
    auto* acZmenicCil = new QAction(QStringLiteral("..."), this);
    acZmenicCil->setObjectName(QStringLiteral("acZmenicCil"));
    acZmenicCil->setIconText(acZmenicCil->text());  // a button's text would otherwise lose the trailing dots
    auto* acStorno = new QAction(QStringLiteral("Storno"), this);
    acStorno->setObjectName(QStringLiteral("acStorno"));
    acStorno->setShortcut(Qt::Key_Escape);
    addAction(acStorno);

    scBackupRoot_ = new ClickableLabel(this);
    scBackupRoot_->setObjectName(QStringLiteral("scBackupRoot"));
    QFont underlined = scBackupRoot_->font();
    underlined.setUnderline(true);
    scBackupRoot_->setFont(underlined);
    scBackupRoot_->setCursor(Qt::PointingHandCursor);
    auto* change = new QToolButton(this);
    change->setObjectName(QStringLiteral("btZmenicCil"));
    change->setDefaultAction(acZmenicCil);

    warning_ = new QLabel(QStringLiteral("Cíl není dostupný!"), this);
    warning_->setObjectName(QStringLiteral("lbNedostupny"));
    warning_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    create_button_ = new QPushButton(QStringLiteral("&Vytvořit složku"), this);
    create_button_->setObjectName(QStringLiteral("btVytvorit"));
    create_button_->setToolTip(QStringLiteral("Založí chybějící složku záloh"));
    connect(create_button_, &QPushButton::clicked, this, [this] {
        if (!create_target())
            QMessageBox::critical(this, windowTitle(), QStringLiteral("Složku %1 nelze vytvořit.")
                                                           .arg(QDir::toNativeSeparators(settings_.backup_root)));
    });

    list_ = new QPlainTextEdit(this);
    list_->setObjectName(QStringLiteral("scFirmy"));
    list_->setReadOnly(true);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    ask_at_close_ = new QCheckBox(QStringLiteral("Zobrazovat tento dialog při ukončení programu"), this);
    ask_at_close_->setObjectName(QStringLiteral("cbDotaz"));

    backup_button_ = new QPushButton(this);
    backup_button_->setObjectName(QStringLiteral("btZalohovat"));
    backup_button_->setText(acZalohovat_->text());
    connect(backup_button_, &QPushButton::clicked, acZalohovat_, &QAction::trigger);
    connect(acZalohovat_, &QAction::changed, this, [this] { backup_button_->setEnabled(acZalohovat_->isEnabled()); });

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setMaximumHeight(8);
    progress_->setTextVisible(false);
    progress_->setRange(0, 100);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Kam zálohovat"), this), 0, 0);
    grid->addWidget(scBackupRoot_, 0, 1);
    grid->addWidget(change, 0, 2);
    auto* warning_row = new QHBoxLayout;
    warning_row->addWidget(warning_);
    warning_row->addWidget(create_button_);
    warning_row->addStretch();
    grid->addLayout(warning_row, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Změněné firmy"), this), 2, 0, Qt::AlignTop);
    grid->addWidget(list_, 2, 1, 1, 2);
    grid->addWidget(ask_at_close_, 3, 0, 1, 2);
    grid->addWidget(backup_button_, 3, 2);
    grid->addWidget(progress_, 4, 0, 1, 3);
    resize(520, 340);

    timer_.setObjectName(QStringLiteral("Timer1"));
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &BackupWindow::check_target);
    connect(acZmenicCil, &QAction::triggered, this, &BackupWindow::choose_target);
    connect(scBackupRoot_, &ClickableLabel::clicked, acZmenicCil, &QAction::trigger);
    connect(acStorno, &QAction::triggered, this, &QDialog::reject);
    connect(acZalohovat_, &QAction::triggered, this, [this] {
        const QString error = run_backup();
        if (!error.isEmpty()) QMessageBox::critical(this, windowTitle(), error);
    });
}

int BackupWindow::zjisti_datove_slozky() {
    firms_ = changed_firms(settings_.data_root, settings_.last_backup);
    list_->setPlainText(firms_.join(QLatin1Char('\n')));
    return int(firms_.size());
}

void BackupWindow::show_root() { scBackupRoot_->setText(QDir::toNativeSeparators(settings_.backup_root)); }

void BackupWindow::check_target() {
    const bool available = backup_target_available(settings_.backup_root);
    acZalohovat_->setEnabled(available);
    warning_->setVisible(!available);
    // A missing folder can be made here; a file of that name, or no name at all, cannot.
    create_button_->setVisible(!available && !settings_.backup_root.isEmpty() &&
                               !QFileInfo::exists(settings_.backup_root));
}

bool BackupWindow::create_target() {
    if (settings_.backup_root.isEmpty() || !make_private_folder(settings_.backup_root)) return false;
    check_target();
    if (acZalohovat_->isEnabled() && isVisible()) backup_button_->setFocus();
    return true;
}

void BackupWindow::showEvent(QShowEvent* event) {
    style_form(this);
    ask_at_close_->setChecked(read_ask_at_close(ini_path_));
    timer_.start();
    progress_->hide();
    QPalette grey = list_->palette();
    grey.setColor(QPalette::Base, palette().color(QPalette::Button));
    list_->setPalette(grey);
    show_root();
    zjisti_datove_slozky();
    check_target();
    if (acZalohovat_->isEnabled()) backup_button_->setFocus();
    QDialog::showEvent(event);
}

void BackupWindow::done(int result) {
    timer_.stop();
    try {
        save_ask_at_close(ini_path_, ask_at_close_->isChecked());
    } catch (const std::exception& error) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
    }
    QDialog::done(result);
}

void BackupWindow::choose_target() {
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Kam zálohovat"),
                                                             settings_.backup_root);
    if (!folder.isEmpty()) set_backup_root(folder);
}

void BackupWindow::set_backup_root(const QString& folder) {
    settings_.backup_root = without_trailing_delimiter(folder);
    show_root();
    check_target();
    if (acZalohovat_->isEnabled() && isVisible()) backup_button_->setFocus();
}

QString BackupWindow::run_backup() {
    if (!backup_target_available(settings_.backup_root)) return QStringLiteral("Cíl není dostupný!");
    password_note_.clear();
    const ArchivePassword::ForBackup asked =
        firms_.isEmpty() ? ArchivePassword::ForBackup{QString(), QString()} : password_.for_backup();
    if (!asked.password) return asked.message;
    const QString* password = &*asked.password;
    password_note_ = asked.message;
    setEnabled(false);
    progress_->setValue(0);
    progress_->show();
    QString error;
    try {
        const BackupRun run = back_up_firms(settings_.data_root, settings_.backup_root, firms_, *password,
                                            [this](int, int percent) {
                                                progress_->setValue(percent);
                                                QApplication::processEvents();
                                            });
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime finished = now.addMSecs(-now.time().msec());
        save_backup_run(ini_path_, finished, settings_.backup_root);
        settings_.last_backup = finished;
        if (!run.left_out_links_line.isEmpty())
            password_note_ +=
                (password_note_.isEmpty() ? QString() : QStringLiteral("\n\n")) + run.left_out_links_line;
        firms_.clear();
        list_->clear();
    } catch (const ActionError& failure) {
        error = failure.message();
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    progress_->hide();
    setEnabled(true);
    if (error.isEmpty() && isVisible()) {
        if (!password_note_.isEmpty()) QMessageBox::information(this, windowTitle(), password_note_);
        accept();
    }
    return error;
}

} // namespace morvel::launcher
