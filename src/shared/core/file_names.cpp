#include "shared/core/file_names.h"

#include "platform/path_resolver.h"
#include "shared/core/action_error.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace morvel {

namespace {
bool taken(const QString& folder, const QString& name) { return !find_entry(folder, name).isEmpty(); }
// What no file name of the platforms the files travel to may hold.
bool refused_in_file_name(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c);
}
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


std::optional<QString> safe_file_name(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String(".."))) return std::nullopt;
    if (name.toUtf8().size() > 255) return std::nullopt;
    for (const QChar c : name)
        if (refused_in_file_name(c)) return std::nullopt;
    if (name.endsWith(u'.') || name.endsWith(u' ') || name.startsWith(u' ')) return std::nullopt;
    static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (reserved.match(name).hasMatch()) return std::nullopt;
    return name;
}

QString file_name_part(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) out += refused_in_file_name(c) || c.category() == QChar::Other_Control ? QChar(u'_') : c;
    if (!out.isEmpty() && out.count(u'.') == out.size()) out.fill(u'_');
    return out;
}

QString checked_file_name(const QString& name, const QString& built_from) {
    if (const std::optional<QString> safe = safe_file_name(name)) return *safe;
    throw ActionError(QStringLiteral("%1 „%2“ nelze použít v názvu souboru.").arg(built_from, name));
}

QString ico_for_file_name(const QString& ico) {
    const QString trimmed = ico.trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,8}$"));
    if (!digits.match(trimmed).hasMatch())
        throw ActionError(QStringLiteral("IČO firmy „%1“ nemá 8 číslic, soubor podle něj nelze pojmenovat.").arg(ico));
    return trimmed.rightJustified(8, u'0');
}

} // namespace morvel
