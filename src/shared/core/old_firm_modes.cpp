#include "shared/core/old_firm_modes.h"

#include "platform/private_files.h"
#include "shared/core/user_dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace morvel {

void make_old_firm_private(const QString& firm_folder) {
    if (firm_folder.isEmpty() || !QFileInfo(firm_folder).isDir()) return;
    if (make_tree_private(firm_folder) == 0) return;
    const QString who = data_sharing() == DataSharing::Group ? QStringLiteral("jen vlastník a jeho skupina")
                                                             : QStringLiteral("jen jejich vlastník");
    inform_user(QStringLiteral("Soubory firmy %1 byly přístupné i jiným uživatelům počítače; nyní k nim má přístup %2.")
                    .arg(QFileInfo(QDir::cleanPath(firm_folder)).fileName(), who));
}

} // namespace morvel
