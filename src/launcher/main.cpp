#include "launcher/core/programs/instance_lock.h"
#include "launcher/main_window/main_window.h"
#include "launcher/windows/password_setup.h"
#include "launcher/windows/sign_in_questions.h"
#include "launcher/core/users/user_restriction.h"
#include "shared/core/module_startup.h"
#include "shared/widgets/program_frame.h"

#include <QDir>
#include <QMessageBox>

using namespace morvel;
using namespace morvel::launcher;

int main(int argc, char** argv) {
    ProgramApplication app(argc, argv);
    set_program_title(QStringLiteral("Morvel"));
    QApplication::setApplicationName(QStringLiteral("Morvel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Morvel"));

    InstanceLock lock;
    if (!lock.acquire()) {
        QMessageBox::warning(nullptr, already_running_caption(), already_running_text());
        return 0;
    }
    apply_czech_formats();
    install_program_keys();

    const LauncherPaths paths{QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..")),
                              QDir::homePath()};
    apply_data_sharing_setting(paths.ini_path());
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--nastav-heslo"))
        return set_password_interactively(paths.ini_path(), arguments[2]);

    try {
        const SignIn signed_in = sign_in(paths.ini_path(), ask_user_name, ask_user_password);
        if (!signed_in.accepted) {
            QMessageBox::warning(nullptr, QStringLiteral("Morvel"), refused_user_text());
            return 1;
        }
        MainWindow window({paths, signed_in.disabled_actions, ask_archive_password, signed_in.user});
        window.show();
        return app.exec();
    } catch (const std::exception& error) {
        show_error_window(QString::fromUtf8(error.what()));
        return 1;
    }
}
