#include "shared/core/firm_folders.h"

#include "platform/path_resolver.h"
#include "shared/core/action_error.h"
#include "shared/core/dates.h"

#include <QDir>
#include <QFileInfo>

namespace morvel {

namespace {

bool holds_setup(const QString& firm_folder, const QString& module) {
    return QFileInfo(resolve_path(firm_folder + QLatin1Char('/') + module + QStringLiteral("/Setup.Db"))).isFile();
}

} // namespace

bool is_firm_folder_name(const QString& name) {
    if (name.size() <= 2 || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return false;
    auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    return digit(name.at(name.size() - 2)) && digit(name.at(name.size() - 1));
}

std::optional<int> firm_folder_year(const QString& name) {
    auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (name.size() < 2 || !digit(name.at(name.size() - 2)) || !digit(name.at(name.size() - 1))) return std::nullopt;
    return 2000 + name.right(2).toInt();
}

int firm_year(const QString& firm) {
    if (firm.isEmpty()) return 2000;
    if (const std::optional<int> year = firm_folder_year(firm)) return *year;
    throw ActionError(QStringLiteral("Ze složky firmy „%1“ nelze odvodit účetní rok: její název nekončí dvěma číslicemi.")
                          .arg(firm));
}

bool is_firm_folder(const QString& data_root, const QString& name) {
    if (!is_firm_folder_name(name)) return false;
    const QString folder = data_root + QLatin1Char('/') + name;
    if (!QFileInfo(folder).isDir()) return false;
    return holds_setup(folder, QStringLiteral("Ucet")) || holds_setup(folder, QStringLiteral("Firma"));
}

QString founding_folder(const QString& data_root, const QString& name) {
    return QDir(data_root).filePath(QLatin1Char('.') + name + QStringLiteral(".zakladani"));
}

QString next_year_firm_folder(const QString& data_root, const QString& firm) {
    const QString next = next_year_firm(firm);
    if (!is_firm_folder_name(firm) || !is_firm_folder_name(next))
        throw ActionError(QStringLiteral("Ze složky firmy „%1“ nelze odvodit složku příštího roku.").arg(firm));
    return QDir(data_root).filePath(next);
}

QString next_year_firm_folder_shown(const QString& data_root, const QString& firm) {
    try {
        return QDir::toNativeSeparators(next_year_firm_folder(data_root, firm));
    } catch (const ActionError&) {
        return {};
    }
}

} // namespace morvel
