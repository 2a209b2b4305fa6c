#include "shared/core/file_names.h"

#include "platform/path_resolver.h"

#include <QFileInfo>

namespace morvel {

namespace {
bool taken(const QString& folder, const QString& name) { return !find_entry(folder, name).isEmpty(); }
} // namespace

QString unique_file_name(const QString& path) {
    const QFileInfo info(path);
    const QString folder = resolve_path(info.path());
    if (!taken(folder, info.fileName())) return path;
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString prefix = path.left(path.size() - name.size());
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1(%2)%3").arg(stem).arg(n).arg(extension);
        if (!taken(folder, candidate)) return prefix + candidate;
    }
}

} // namespace morvel
