/*
 * Starts the fixed-assets program in one of two ways. When the sole argument is the password
 * option, two masked prompts take a new transfer password, and the program ends without building
 * the main window. Otherwise run_program gets a factory that shows the splash text before it
 * constructs the window.
 */
#include "assets/core/transfer/transfer_password.h"
#include "assets/main_window/asset_main_window.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/program_frame.h"

#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QMessageBox>

using namespace morvel;

namespace {

// "Daz --nastav-heslo-prevodu": the administrator sets the transfer password (empty removes it).
int set_password(int argc, char** argv) {
    // This branch never reaches run_program, so it makes its own application object; the dialogs
    // and applicationDirPath below need one.
    QApplication app(argc, argv);
    const QString title = QStringLiteral("Heslo převodu DAZ do DHIM");
    bool ok = false;
    const QString first = QInputDialog::getText(nullptr, title, QStringLiteral("Nové heslo (prázdné = bez hesla):"),
                                                QLineEdit::Password, QString(), &ok);
    if (!ok) return 1;
    const QString second = QInputDialog::getText(nullptr, title, QStringLiteral("Heslo znovu:"), QLineEdit::Password, QString(), &ok);
    if (!ok) return 1;
    if (first != second) {
        QMessageBox::warning(nullptr, title, QStringLiteral("Hesla se neshodují, nic nebylo změněno."));
        return 1;
    }
    // cleanPath folds the "..": a program in D:/M/bin writes to D:/M/Morvel.ini.
    assets::set_transfer_password(QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Morvel.ini")),
                                  first);
    QMessageBox::information(nullptr, title, QStringLiteral("Heslo bylo uloženo."));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && QString::fromLocal8Bit(argv[1]) == assets::set_transfer_password_option()) return set_password(argc, argv);
    return run_program(argc, argv, ProgramInfo{QStringLiteral("Morvel Majetek"), true}, [] {
        show_splash(QStringLiteral("Spouštím Majetek..."));
        return std::make_unique<assets::AssetMainWindow>();
    });
}
