// "Úroky z prodlení" of the main menu: only with the main computer's journal there.
#include "invoicing/core/invoicing_session.h"
#include "invoicing/windows/interest/interest_windows.h"
#include "invoicing/windows/invoicing_windows.h"
#include "platform/path_resolver.h"
#include "shared/core/user_dialogs.h"

#include <QDir>

namespace morvel::invoicing {

void open_interest_run(QWidget* owner, InvoicingSession& session) {
    const QString folder = session.mainComputerFolder;
    if (find_entry(folder, QStringLiteral("Uctovano.db")).isEmpty()) {
        warn_user(QStringLiteral("Soubor \"") + QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("Uctovano.db"))) +
                  QStringLiteral("\" nebyl nalezen - nelze pokračovat."));
        return;
    }
    auto* window = owner->findChild<InterestRunWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new InterestRunWindow(session, owner);
        window->setWindowFlag(Qt::Window, true);
    }
    window->run();
}

} // namespace morvel::invoicing
