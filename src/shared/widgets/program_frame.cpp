#include "shared/widgets/program_frame.h"

#include "shared/widgets/message_window.h"

#include "shared/widgets/help_window.h"
#include "shared/widgets/keyboard_rules.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QWidget>
#include <exception>

namespace morvel {

namespace {
QString& title_storage() {
    static QString title;
    return title;
}
} // namespace

QString start_refusal_text(bool icon_cleanup_hint) {
    QString text = QStringLiteral("Aplikace může být spuštěna pouze z hlavní nabídky Morvel.\n"
                                  "Klepněte na ploše na ikonu s popisem Morvel.");
    if (icon_cleanup_hint)
        text += QStringLiteral("\nOstatní ikony vztahující se k Morvelu můžete z plochy smazat.");
    return text;
}

bool is_started_from_menu(const QStringList& arguments) {
    return arguments.size() >= 2 && arguments.at(1) == QLatin1String("menu");
}

void install_program_keys() {
    install_keyboard_rules();
    install_help_key();
}

const QString& program_title() { return title_storage(); }

QString module_display_name(const QString& title) {
    QString name = title;
    if (name.startsWith(QLatin1String("Morvel ")))
        name.remove(0, 7);
    return name;
}
void set_program_title(const QString& title) { title_storage() = title; }

void show_error_window(const QString& text) {
    QMessageBox box(QMessageBox::Critical, program_title(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorWindow"));
    box.exec();
}

bool notify_guarded(QApplication& app, QObject* receiver, QEvent* event) {
    try {
        return app.QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        show_error_window(QString::fromUtf8(error.what()));
    } catch (...) {
        show_error_window(QStringLiteral("Neočekávaná chyba."));
    }
    return false;
}

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {
    install_widget_dialogs();
}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    return notify_guarded(*this, receiver, event);
}

int run_program(int argc, char** argv, const ProgramInfo& def,
                const std::function<std::unique_ptr<QWidget>()>& make_main_window) {
    ProgramApplication app(argc, argv);
    return run_program_in(app, app.arguments(), def, make_main_window);
}

int run_program_in(QApplication& app, const QStringList& arguments, const ProgramInfo& def,
                   const std::function<std::unique_ptr<QWidget>()>& make_main_window) {
    if (!is_started_from_menu(arguments)) {
        QMessageBox::warning(nullptr, start_refusal_caption(), start_refusal_text(def.icon_cleanup_hint));
        return 1;
    }
    apply_czech_formats();
    install_program_keys();
    set_program_title(def.title);
    QApplication::setApplicationName(def.title);
    // The window manager shows "<caption> — <display name>": one form in every program.
    QApplication::setApplicationDisplayName(module_display_name(def.title));
    std::unique_ptr<QWidget> main_window;
    try {
        main_window = make_main_window();
    } catch (const std::exception& error) {
        show_error_window(QString::fromUtf8(error.what()));
        return 1;
    }
    main_window->show();
    return app.exec();
}

QString not_available_text() { return QStringLiteral("Tato funkce zatím není k dispozici."); }

void show_not_available(QWidget* parent) {
    QMessageBox::information(parent, program_title(), not_available_text());
}

} // namespace morvel
