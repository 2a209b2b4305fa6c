#include "shared/core/bank_files/bank_folders.h"

#include "platform/path_resolver.h"
#include "shared/core/ini_access.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::bank_files {

namespace {

const QString section = QStringLiteral("banka");

// Found however its name is cased in the firm's folder.
QString settings_file(const QString& firm_folder) {
    return resolve_path(QDir(firm_folder).filePath(QStringLiteral("Data.ini")));
}

} // namespace

QString firm_folder_of(const QString& module_folder) {
    return QDir::cleanPath(QDir(module_folder).absoluteFilePath(QStringLiteral("..")));
}

QString stored_bank_folder(const QString& firm_folder, const QString& folder) {
    const QString typed = folder.trimmed();
    if (typed.isEmpty() || firm_folder.isEmpty()) return typed;
    const QString absolute = QDir::cleanPath(QDir(firm_folder).absoluteFilePath(QDir::fromNativeSeparators(typed)));
    const QString relative = QDir(firm_folder).relativeFilePath(absolute);
    if (relative == QLatin1String(".")) return QStringLiteral(".");
    if (relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative)) return absolute;
    return relative;
}

QString bank_folder_in_use(const QString& firm_folder, const QString& stored) {
    const QString text = stored.trimmed();
    if (text.isEmpty() || QDir::isAbsolutePath(text) || firm_folder.isEmpty()) return text;
    return QDir::cleanPath(QDir(firm_folder).absoluteFilePath(QDir::fromNativeSeparators(text)));
}

QString read_bank_folder(const QString& firm_folder, const QString& key, const QString& record_field) {
    const QString kept = read_ini_string(settings_file(firm_folder), section, key, QString());
    return bank_folder_in_use(firm_folder, kept.isEmpty() ? record_field : kept);
}

QString keep_bank_folder(const QString& firm_folder, const QString& key, const QString& folder, int room) {
    const QString stored = stored_bank_folder(firm_folder, folder);
    const QString file = settings_file(firm_folder);
    if (stored != read_ini_string(file, section, key, QString())) write_ini_string(file, section, key, stored);
    return stored.size() <= room ? stored : QString();
}

void carry_bank_folder(const QString& firm_folder, const QString& next_firm_folder, const QString& key) {
    const QString stored = read_ini_string(settings_file(firm_folder), section, key, QString());
    if (!stored.isEmpty()) write_ini_string(settings_file(next_firm_folder), section, key, stored);
}

} // namespace morvel::bank_files
