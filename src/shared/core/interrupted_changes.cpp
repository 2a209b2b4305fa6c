#include "shared/core/interrupted_changes.h"

#include "platform/store/folder_change.h"

#include <QDir>
#include <QFileInfo>

namespace morvel {

void finish_interrupted_firm_changes(const QString& firm_folder) {
    const QDir firm(firm_folder);
    if (!firm.exists()) return;
    store::finish_interrupted_change(firm.absolutePath());
    for (const QFileInfo& module : firm.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        store::finish_interrupted_change(module.absoluteFilePath());
}

} // namespace morvel
