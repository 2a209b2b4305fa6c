#include "launcher/main_window/main_window.h"

#include "launcher/windows/backup_window.h"
#include "launcher/windows/clickable_label.h"
#include "launcher/main_window/launcher_help_topics.h"
#include "launcher/core/programs/module_programs.h"
#include "launcher/windows/settings_window.h"
#include "launcher/core/users/user_restriction.h"
#include "platform/private_files.h"
#include "shared/core/desktop_open.h"
#include "shared/core/module_state.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/message_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace morvel::launcher {

namespace {

QToolButton* menu_button(QWidget* parent, QAction* action, QStyle::StandardPixmap icon) {
    action->setIcon(parent->style()->standardIcon(icon));
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("bt") + action->objectName().mid(2));
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setIconSize(QSize(24, 24));
    return button;
}

void show_notice(QWidget* parent, const QString& text) {
    if (!text.isEmpty()) QMessageBox::warning(parent, QStringLiteral("Morvel"), text);
}

} // namespace

MainWindow::MainWindow(LauncherContext context, QWidget* parent)
    : QMainWindow(parent), context_(std::move(context)), password_(context_.ask_password) {
    setObjectName(QStringLiteral("TFHlavni"));
    register_launcher_help_topics(QString::fromLatin1(metaObject()->className()));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    set_help_topic(this, QStringLiteral("index"));
    show_splash(QStringLiteral("Spouštím Vorn..."));

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout;
    auto* category = new QLabel(QStringLiteral("Moduly"), central);
    category->setObjectName(QStringLiteral("lbModuly"));
    column->addWidget(category);
    for (const ModuleProgram& program : module_programs()) {
        QAction* action = add_action(program.action, program.caption);
        const QString path = program.relative_path;
        connect(action, &QAction::triggered, this, [this, path] { show_notice(this, run_module(path)); });
        column->addWidget(menu_button(central, action, QStyle::SP_DesktopIcon));
    }
    column->addSpacing(12);
    column->addWidget(menu_button(central, add_action(QStringLiteral("acNastaveniProgramu"), QStringLiteral("Nastavení")),
                                  QStyle::SP_FileDialogDetailedView));
    column->addWidget(menu_button(central, add_action(QStringLiteral("acZalohovat"), QStringLiteral("Zálohování")),
                                  QStyle::SP_DialogSaveButton));
    column->addWidget(menu_button(central,
                                  add_action(QStringLiteral("acVzdalenaPomoc"), QStringLiteral("Vzdálená pomoc")),
                                  QStyle::SP_DriveNetIcon));
    column->addWidget(menu_button(central, add_action(QStringLiteral("acNapoveda"), QStringLiteral("Nápověda")),
                                  QStyle::SP_DialogHelpButton));
    column->addStretch(1);
    QAction* close_action = add_action(QStringLiteral("acKonec"), QStringLiteral("konec"));
    close_action->setShortcut(Qt::Key_Escape);
    column->addWidget(menu_button(central, close_action, QStyle::SP_DialogCloseButton));

    connect(action(QStringLiteral("acNastaveniProgramu")), &QAction::triggered, this, &MainWindow::open_settings);
    connect(action(QStringLiteral("acZalohovat")), &QAction::triggered, this, &MainWindow::open_backup);
    connect(action(QStringLiteral("acVzdalenaPomoc")), &QAction::triggered, this, &MainWindow::remote_help);
    connect(action(QStringLiteral("acNapoveda")), &QAction::triggered, this,
            [] { show_help(QStringLiteral("index")); });
    connect(close_action, &QAction::triggered, this, &QWidget::close);

    pages_ = new QTabWidget(central);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    scInfo_ = new QPlainTextEdit(pages_);
    scInfo_->setObjectName(QStringLiteral("scInfo"));
    scInfo_->setReadOnly(true);
    scInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pages_->addTab(scInfo_, QStringLiteral("Aktuální sdělení"));
    pages_->hide();

    lbVerze_ = new ClickableLabel(QStringLiteral("Zjišťuji dostupnost nové verze..."), central);
    lbVerze_->setObjectName(QStringLiteral("lbVerze"));
    connect(lbVerze_, &ClickableLabel::clicked, this, &MainWindow::version_clicked);

    auto* top = new QHBoxLayout;
    top->addLayout(column);
    top->addWidget(pages_, 1);
    auto* outer = new QVBoxLayout(central);
    outer->addLayout(top, 1);
    outer->addWidget(lbVerze_);
    // The line keeps its room while hidden and the window asks for all of it at once: a window
    // manager may hold the window at the height first asked for, which left the line a sliver.
    QSizePolicy status_policy = lbVerze_->sizePolicy();
    status_policy.setRetainSizeWhenHidden(true);
    lbVerze_->setSizePolicy(status_policy);
    setCentralWidget(central);
    resize(640, std::max(480, minimumSizeHint().height()));

    for (QAction* each : std::as_const(actions_))
        each->setEnabled(!action_disabled(context_.disabled_actions, each->objectName()));

    timer_.setObjectName(QStringLiteral("Timer1"));
    timer_.setInterval(900000);
    connect(&timer_, &QTimer::timeout, this, &MainWindow::run_version_check);
    connect(&checker_, &UpdateChecker::version_replied, this, &MainWindow::apply_version);
    connect(&checker_, &UpdateChecker::news_replied, this, &MainWindow::apply_news);
    scInfo_->clear();
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::add_action(const QString& name, const QString& caption) {
    auto* created = new QAction(caption, this);
    created->setObjectName(name);
    addAction(created);
    actions_.insert(name, created);
    return created;
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!started_) start_up();
}

void MainWindow::start_up() {
    started_ = true;
    setWindowTitle(QStringLiteral("Morvel verze %1").arg(kBuildNumber));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    make_private_folder(context_.paths.default_backup_root());  // a failure is no matter
    settings_ = load_launcher_settings(context_.paths);
    try {
        save_last_backup(context_.paths.ini_path(), settings_.last_backup);
    } catch (const std::exception& error) {
        show_notice(this, QString::fromUtf8(error.what()));
    }
    publish_state();
    checker_.set_server(settings_.update_server, settings_.update_ca_file);
    refresh_backup_action();
    hide_splash();
    focus_first_module();
    run_version_check();
    timer_.start();
}

void MainWindow::focus_first_module() {
    for (const ModuleProgram& program : module_programs()) {
        auto* button = findChild<QToolButton*>(QStringLiteral("bt") + program.action.mid(2));
        if (button && button->isEnabled()) return button->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::publish_state() {
    ModuleState& state = module_state();
    state.install_root = context_.paths.install_root;
    state.templates_folder = context_.paths.install_root + QStringLiteral("/sablony");
    state.data_root = settings_.data_root;
    state.outputs_folder = settings_.outputs_folder;
    state.developer_mode = settings_.developer_mode;
    state.backup_root = settings_.backup_root;
}

BackupWindow* MainWindow::backup_window() {
    if (!backup_window_) backup_window_ = new BackupWindow(context_.paths.ini_path(), settings_, password_, this);
    return backup_window_;
}

SettingsWindow* MainWindow::settings_window() {
    if (!settings_window_) settings_window_ = new SettingsWindow(this);
    return settings_window_;
}

void MainWindow::refresh_backup_action() {
    const int changed = backup_window()->zjisti_datove_slozky();
    const bool allowed = !action_disabled(context_.disabled_actions, QStringLiteral("acZalohovat"));
    action(QStringLiteral("acZalohovat"))->setEnabled(allowed && changed > 0);
}

QString MainWindow::run_module(const QString& relative_path) {
    hide();
    const ModuleRun run = run_module_program(module_program_path(context_.paths.install_root, relative_path), context_.signed_in_user);
    show();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    raise();
    activateWindow();
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    show();
    pages_->setCurrentIndex(0);
    if (pages_->isVisible()) scInfo_->setFocus();
    refresh_backup_action();
    return run.message;
}

void MainWindow::open_settings() {
    SettingsWindow* window = settings_window();
    window->fill(settings_, password_.known());
    if (window->exec() != QDialog::Accepted) return;
    show_notice(this, apply_settings_window());
}

QString MainWindow::apply_settings_window() {
    SettingsWindow* window = settings_window();
    settings_ = window->entered(settings_);
    save_program_settings(context_.paths.ini_path(), settings_);
    save_service_settings(context_.paths.ini_path(), settings_);
    publish_state();
    const bool new_server = checker_.server() != settings_.update_server.trimmed();
    checker_.set_server(settings_.update_server, settings_.update_ca_file);
    if (new_server) run_version_check();
    if (const std::optional<QString> password = window->changed_password(); password && !password_.store(*password))
        return QStringLiteral("Heslo záloh nelze uložit do klíčenky, platí jen do ukončení programu.");
    return {};
}

void MainWindow::open_backup() {
    backup_window()->exec();
    refresh_backup_action();
}

void MainWindow::remote_help() { show_notice(this, start_detached_program(settings_.remote_help)); }

void MainWindow::closeEvent(QCloseEvent* event) {
    const bool allowed = !action_disabled(context_.disabled_actions, QStringLiteral("acZalohovat"));
    if (started_ && allowed && read_ask_at_close(context_.paths.ini_path()) &&
        backup_window()->zjisti_datove_slozky() > 0)
        backup_window()->exec();
    timer_.stop();
    event->accept();
}

void MainWindow::run_version_check() {
    // Without a server address there is no check, so the label has nothing to say.
    const bool checking = checker_.check();
    lbVerze_->setVisible(checking && !version_hidden_);
}

void MainWindow::apply_version(const std::optional<int>& build) {
    const VersionVerdict verdict = judge_version(build, checker_.server(), kBuildNumber);
    if (verdict.hide) version_hidden_ = true;
    lbVerze_->setVisible(!version_hidden_);
    lbVerze_->setText(verdict.caption);
    QFont font = lbVerze_->font();
    font.setUnderline(verdict.newer);
    lbVerze_->setFont(font);
    lbVerze_->setStyleSheet(verdict.newer ? QStringLiteral("color: red;") : QStringLiteral("color: green;"));
    lbVerze_->setCursor(verdict.newer ? Qt::PointingHandCursor : Qt::ArrowCursor);
    soubor_ke_stazeni_ = verdict.download_url;
}

void MainWindow::apply_news(const QString& text) {
    pages_->setVisible(!text.isEmpty());
    if (text.startsWith(QLatin1Char('!'))) scInfo_->setStyleSheet(QStringLiteral("color: red;"));
    if (!text.isEmpty()) scInfo_->setPlainText(text);
}

void MainWindow::version_clicked() {
    if (lbVerze_->cursor().shape() == Qt::PointingHandCursor && !soubor_ke_stazeni_.isEmpty())
        shell_open(soubor_ke_stazeni_);
}

} // namespace morvel::launcher
