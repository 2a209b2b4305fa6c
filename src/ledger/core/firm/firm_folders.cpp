#include "ledger/core/firm/firm_folders.h"

#include "platform/path_resolver.h"
#include "shared/core/action_error.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace morvel::ledger {

QStringList list_firm_folders(const QString& data_root, const std::function<void()>& between_entries) {
    QStringList firms;
    const QStringList entries = QDir(data_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : entries) {
        if (is_firm_folder(data_root, name)) firms << name;
        if (between_entries) between_entries();
    }
    firms.sort(Qt::CaseInsensitive);
    return firms;
}

QString real_firm_name(const QString& data_root, const QString& firm) {
    if (firm.isEmpty()) return firm;
    const QString found = find_entry(data_root, firm);
    return found.isEmpty() ? firm : QFileInfo(found).fileName();
}

bool cizi_mena(const QString& firm) { return firm.toUpper().startsWith(QLatin1String("CM")); }

} // namespace morvel::ledger
