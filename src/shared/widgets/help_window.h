#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

class QFileSystemWatcher;
class QStatusBar;
class QTextBrowser;

namespace morvel {

// Help page of a topic: install_root/_napoveda/<topic>.html; a blank topic gives none.html.
// The topic is tested for blankness trimmed but goes into the path as given.
QString help_page_path(const QString& install_root, const QString& topic);

// The page file behind a location the browser shows: without "file://" and the fragment.
QString page_file_of_location(const QString& location);

// An outside program with its arguments, started without a shell.
struct ExternalCommand {
    QString program;
    QStringList arguments;
};
// The help editor from its setting (a program and arguments, split like a command line; "%f"
// stands for the page file, else the page file is the last argument). Nothing when the setting
// is blank.
std::optional<ExternalCommand> help_editor_command(const QString& setting, const QString& page_file);
// The setting: Morvel.ini, section "Napoveda", key "Editor".
QString help_editor_setting();

// The help window (object name TFNapoveda), made on first use and kept.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    QString soubor_napovedy;  // the page shown when the window opens

    QTextBrowser* browser() const { return browser_; }
    QStatusBar* status_bar() const { return status_; }
    // Opens the page on the page file of the displayed location in the configured editor.
    void edit_page(const QString& editor_setting);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void go_to(const QString& file_name);
    void page_loaded();
    void preview();
    QTextBrowser* browser_;
    QStatusBar* status_;
    QFileSystemWatcher* watcher_;
};

// Opens the help window modally on the topic's page; does nothing when it is already active.
void show_help(const QString& topic);
// The help window, or null before the first show_help.
HelpWindow* help_window_instance();

// Installs the F1 key for the whole program: it opens the page of the active window's topic
// (help_topic_of).
void install_help_key();

// The topic of a window: its "helpFile" property; else the topic its program registered for its
// form name, or the shared windows' topic (address book, preview); a toolkit dialog without one
// (a question, a small value dialog) shows its owner's page.
QString help_topic_of(const QWidget* window);
void set_help_topic(QWidget* window, const QString& topic);

} // namespace morvel
