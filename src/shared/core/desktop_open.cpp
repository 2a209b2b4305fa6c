#include "shared/core/desktop_open.h"

#include "platform/path_resolver.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>

namespace morvel {

QUrl desktop_url(const QString& target) {
    const QString text = target.trimmed();
    static const QRegularExpression scheme(QStringLiteral("^(https?|ftp|mailto|file):"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (scheme.match(text).hasMatch()) return QUrl(text);
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) return QUrl(QStringLiteral("http://") + text);
    return QUrl::fromLocalFile(resolve_path(text));
}

void shell_open(const QString& target) {
    if (target.trimmed().isEmpty()) return;
    QDesktopServices::openUrl(desktop_url(target));
}

void open_folder(const QString& folder) {
    const QString real = resolve_path(folder);
    if (!real.isEmpty() && QFileInfo(real).isDir()) QDesktopServices::openUrl(QUrl::fromLocalFile(real));
}

} // namespace morvel
