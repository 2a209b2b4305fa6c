#include "shared/widgets/help_window.h"

#include "shared/widgets/form_style.h"
#include "shared/widgets/help_topics.h"
#include "shared/core/ini_access.h"
#include "shared/core/module_state.h"

#include <QAction>
#include <QApplication>
#include <QFileSystemWatcher>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace morvel {

namespace {

QString help_folder() { return module_state().install_root + QStringLiteral("/_napoveda"); }

QPointer<HelpWindow>& help_window() {
    static QPointer<HelpWindow> window;
    return window;
}

} // namespace

QString help_page_path(const QString& install_root, const QString& topic) {
    const QString folder = install_root + QStringLiteral("/_napoveda/");
    if (topic.trimmed().isEmpty())
        return folder + QStringLiteral("none.html");
    QString page = topic;
    page.replace(QLatin1Char('\\'), QLatin1Char('/'));  // topics may name a sub-folder as "ma\zuctovani"
    return folder + page + QStringLiteral(".html");
}

QString page_file_of_location(const QString& location) {
    QString path = location;
    path.remove(QStringLiteral("file:///"), Qt::CaseInsensitive);
    const qsizetype hash = path.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        path.truncate(hash);
    if (location.startsWith(QLatin1String("file:///"), Qt::CaseInsensitive) && !path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));  // native absolute paths on this system begin with "/"
    return path;
}

std::optional<ExternalCommand> help_editor_command(const QString& setting, const QString& page_file) {
    QStringList parts = QProcess::splitCommand(setting);
    if (parts.isEmpty())
        return std::nullopt;
    ExternalCommand command{parts.takeFirst(), {}};
    bool placed = false;
    for (const QString& part : parts) {
        if (part.contains(QLatin1String("%f"))) {
            command.arguments << QString(part).replace(QLatin1String("%f"), page_file);
            placed = true;
        } else {
            command.arguments << part;
        }
    }
    if (!placed)
        command.arguments << page_file;
    return command;
}

QString help_editor_setting() {
    return read_ini_string(module_state().morvel_ini_path(), QStringLiteral("Napoveda"), QStringLiteral("Editor"),
                           QString());
}

namespace {

// Program (its main window's class; blank for the shared windows) -> form name -> topic.
QHash<QString, QHash<QString, QString>>& registered_topics() {
    static QHash<QString, QHash<QString, QString>> topics{
        {QString(),
         {{QStringLiteral("TFAdresy"), QStringLiteral("pr_adresar")},
          {QStringLiteral("TFAdresyDet"), QStringLiteral("pr_adresar")},
          {QStringLiteral("TForm138"), QStringLiteral("pr_adresar")},
          {QStringLiteral("TFNeplatnaIco"), QStringLiteral("pr_adresar")},
          {QStringLiteral("TFAres"), QStringLiteral("pr_adresar")},
          {QStringLiteral("TFUsrPrev"), QStringLiteral("pr_nahled")},
          {QStringLiteral("TFSkupiny"), QStringLiteral("pr")},
          {QStringLiteral("TFNapoveda"), QStringLiteral("pr")}}}};
    return topics;
}

QString registered_topic(const QWidget* window) {
    const QWidget* root = window;
    while (root->parentWidget()) root = root->parentWidget();
    const auto& topics = registered_topics();
    const QString program = QString::fromLatin1(root->metaObject()->className());
    if (const auto it = topics.find(program); it != topics.end())
        if (const auto topic = it->find(window->objectName()); topic != it->end()) return *topic;
    return topics.value(QString()).value(window->objectName());
}

} // namespace

void register_help_topics(const QString& main_window_class, std::initializer_list<HelpTopicOfForm> topics) {
    QHash<QString, QString>& program = registered_topics()[main_window_class];
    for (const HelpTopicOfForm& t : topics) program.insert(QString::fromLatin1(t.form), QString::fromLatin1(t.topic));
}

QString help_topic_of(const QWidget* window) {
    for (; window; window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        const QString own = window->property("helpFile").toString();
        if (!own.isEmpty()) return own;
        const QString registered = registered_topic(window);
        if (!registered.isEmpty()) return registered;
        if (!QString::fromLatin1(window->metaObject()->className()).startsWith(QLatin1Char('Q'))) return {};
    }
    return {};
}

void set_help_topic(QWidget* window, const QString& topic) { window->setProperty("helpFile", topic); }

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFNapoveda"));
    setWindowTitle(QStringLiteral("Nápověda"));
    resize(1227, 834);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnTlacitka"));
    auto* buttons = new QHBoxLayout(bar);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("WebBrowser1"));
    browser_->setOpenLinks(true);
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setSizeGripEnabled(false);

    const auto add_button = [&](const char* name, const QString& caption, auto handler) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
        auto* button = new QPushButton(caption, bar);
        button->setObjectName(QStringLiteral("bt") + QLatin1String(name).mid(2));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
        connect(action, &QAction::visibleChanged, button, [button, action] { button->setVisible(action->isVisible()); });
        buttons->addWidget(button);
        return action;
    };
    const auto spacer = [&] { buttons->addSpacing(50); };
    add_button("acDomu", QStringLiteral("Domů"), [this] { go_to(QStringLiteral("index.html")); });
    QAction* back = add_button("acZpatky", QStringLiteral("<---"), [this] { browser_->backward(); });
    back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace));
    back->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    spacer();
    add_button("acNahled", QStringLiteral("Náhled"), [this] { preview(); });
    spacer();
    add_button("acPr", QStringLiteral("Program"), [this] { go_to(QStringLiteral("pr.html")); });
    spacer();
    const std::pair<const char*, const char*> modules[] = {
        {"acUc", "uc"}, {"acMz", "mz"}, {"acMa", "ma"}, {"acFa", "fa"}, {"acZa", "za"}, {"acZv", "zv"}, {"acOb", "ob"}};
    const QString captions[] = {QStringLiteral("Účetnictví"), QStringLiteral("Mzdy"),    QStringLiteral("Majetek"),
                                QStringLiteral("Faktury"),    QStringLiteral("Zásoby"), QStringLiteral("Zvířata"),
                                QStringLiteral("Obslužné")};
    for (int i = 0; i < 7; ++i) {
        const QString page = QLatin1String(modules[i].second) + QStringLiteral(".html");
        add_button(modules[i].first, captions[i], [this, page] { go_to(page); });
    }
    buttons->addStretch();
    add_button("acUpravit", QStringLiteral("Upravit"), [this] { edit_page(help_editor_setting()); });

    auto* close = new QAction(QStringLiteral("Zpět"), this);
    close->setObjectName(QStringLiteral("acZpet"));
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, &QDialog::reject);
    addAction(close);

    layout->addWidget(bar);
    layout->addWidget(browser_, 1);
    layout->addWidget(status_);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::page_loaded);

    // The page is reloaded when the outside editor saves it.
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { browser_->reload(); });
    style_form(this);
}

void HelpWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QAction* edit = findChild<QAction*>(QStringLiteral("acUpravit")))
        edit->setVisible(module_state().developer_mode);
    browser_->setSource(QUrl::fromLocalFile(soubor_napovedy));
    browser_->clearHistory();  // going back never leaves the page the window opened on
    page_loaded();
}

void HelpWindow::go_to(const QString& file_name) {
    browser_->setSource(QUrl::fromLocalFile(help_folder() + QLatin1Char('/') + file_name));
}

void HelpWindow::page_loaded() {
    QString name = browser_->documentTitle();
    if (name.isEmpty())
        name = browser_->source().fileName();
    name.remove(QStringLiteral(".html"));
    status_->showMessage(QStringLiteral(" ") + name +
                         QStringLiteral("   |   Nápovědu si můžete vytisknout tlačítkem Náhled."));
    if (!watcher_->files().isEmpty())
        watcher_->removePaths(watcher_->files());
    const QString file = browser_->source().toLocalFile();
    if (!file.isEmpty())
        watcher_->addPath(file);
}

void HelpWindow::preview() {
    if (browser_->document()->isEmpty())
        return;
    QPrinter printer;
    QPrintPreviewDialog dialog(&printer, this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, browser_, [this](QPrinter* target) { browser_->print(target); });
    dialog.exec();
}

void HelpWindow::edit_page(const QString& editor_setting) {
    const QString file = page_file_of_location(browser_->source().toString());
    const auto command = help_editor_command(editor_setting, file);
    if (!command) {
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("Editor nápovědy není nastaven (Morvel.ini, sekce Napoveda, "
                                                "klíč Editor)."));
        return;
    }
    if (!QProcess::startDetached(command->program, command->arguments))
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Editor nápovědy nelze spustit: %1").arg(command->program));
}

void show_help(const QString& topic) {
    if (!help_window())
        help_window() = new HelpWindow(QApplication::activeWindow());
    HelpWindow* window = help_window();
    if (window->isVisible() && QApplication::activeWindow() == window)
        return;
    window->soubor_napovedy = help_page_path(module_state().install_root, topic);
    window->exec();
}

HelpWindow* help_window_instance() { return help_window().data(); }

namespace {

// The program-wide F1 key.
class HelpKeyHook : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return false;
        QWidget* active = QApplication::activeWindow();
        if (!active || !watched->isWidgetType())
            return false;
        show_help(help_topic_of(active));
        return true;
    }
};

} // namespace

void install_help_key() {
    static QPointer<HelpKeyHook> hook;
    if (!hook) {
        hook = new HelpKeyHook(qApp);
        qApp->installEventFilter(hook);
    }
}

} // namespace morvel
