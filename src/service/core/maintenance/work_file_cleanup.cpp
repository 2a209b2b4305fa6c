#include "service/core/maintenance/work_file_cleanup.h"

#include "platform/path_resolver.h"
#include "shared/core/firm_folders.h"
#include "shared/core/work_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morvel::service {

namespace {

bool is_latin_capital(QChar c) {
    return c >= u'A' && c <= u'Z';
}

bool is_ascii_digit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Module folders of a firm in the order they are cleaned.
const QStringList& cleaned_modules() {
    static const QStringList modules{"Ucet", "Zudodo", "Inv_maj", "Vuradur", "Mzdy", "Zodoziv"};
    return modules;
}

// Program folders of the install root in the order they are cleaned.
const QStringList& cleaned_program_folders() {
    static const QStringList folders{"Vuradur", "Firma", "Inv_maj", "Wagedir", "Vorn", "Ucet", "Zudodo", "Zodoziv"};
    return folders;
}

QString deletion_line(const QString& folder, const QString& name) {
    return QStringLiteral("Mažu:  %1/%2").arg(folder, name);
}

// Plain files of the folder (links included, never followed), in the file system's order.
QStringList folder_files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
}

// A table or one of its side files (index, validity, memo, rollback journal): what the rule may
// delete without asking. A text or XML file of the same shape of name is a user's.
bool is_table_or_side_file(const QString& file_name) {
    if (file_name.endsWith(QLatin1String("-journal"), Qt::CaseInsensitive)) return true;
    const QString extension = QFileInfo(file_name).suffix().toLower();
    static const QStringList sides{"db", "px", "mb", "val", "tv", "fam"};
    if (sides.contains(extension)) return true;
    // Secondary indexes: ".x02", ".y0a", ".xg0" (hexadecimal numbers, "g" for a composite one).
    const auto hex = [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); };
    return extension.size() == 3 && (extension[0] == u'x' || extension[0] == u'y') &&
           (hex(extension[1]) || extension[1] == u'g') && hex(extension[2]);
}

} // namespace

bool is_run_work_file(const QString& file_name) {
    const qsizetype dot = file_name.indexOf(u'.');
    if (dot < 0 || file_name == QLatin1String(".") || file_name == QLatin1String("..")) return false;
    QString base = file_name.left(dot).toUpper();
    if (base.size() < 2 || base.size() > 8) return false;
    if (base.startsWith(QLatin1String("SL"))) return false;
    if (!is_latin_capital(base.front()) || !is_ascii_digit(base.back())) return false;
    for (int i = 0; i < 3 && !base.isEmpty() && is_latin_capital(base.front()); ++i) base.remove(0, 1);
    if (base.size() < 3) return false;
    for (const QChar c : base)
        if (!is_ascii_digit(c)) return false;
    return true;
}

bool is_program_work_file(const QString& file_name) {
    return file_name.startsWith(QLatin1String("_Q"), Qt::CaseInsensitive) ||
           file_name.startsWith(QLatin1String("DEL"), Qt::CaseInsensitive);
}

QStringList firms_to_clean(const QString& data_root) {
    QStringList firms;
    for (const QString& name : QDir(data_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (!is_firm_folder_name(name)) continue;
        const QString ledger = find_entry(QDir(data_root).filePath(name), QStringLiteral("Ucet"));
        if (!ledger.isEmpty() && !find_entry(ledger, QStringLiteral("Setup.Db")).isEmpty()) firms << name;
    }
    return firms;
}

QStringList clean_work_files(const QString& data_root, const QString& install_root,
                             const std::function<void(const QString& line)>& listed,
                             const std::function<void()>& tick,
                             const std::function<bool(const QStringList& paths)>& also_delete) {
    QStringList lines;
    const auto remove = [&](const QString& folder, const QString& name) {
        const QString line = deletion_line(folder, name);
        lines << line;
        if (listed) listed(line);
        QFile::remove(QDir(folder).filePath(name));
    };
    QStringList others;  // matching the rule but no table: deleted only when the user agrees
    for (const QString& firm : firms_to_clean(data_root)) {
        const QString firm_folder = QDir(data_root).filePath(firm);
        for (const QString& module : cleaned_modules()) {
            const QString folder = find_entry(firm_folder, module);
            if (folder.isEmpty()) continue;
            const QString module_name = QFileInfo(folder).fileName();
            // The modules' own work names are swept with the rest.
            for (const QString& name : folder_files(folder)) {
                if (!is_work_file(module_name, name) && !is_run_work_file(name)) continue;
                if (is_work_file(module_name, name) || is_table_or_side_file(name)) remove(folder, name);
                else others << QDir(folder).filePath(name);
            }
        }
        if (tick) tick();
    }
    if (!others.isEmpty() && also_delete && also_delete(others))
        for (const QString& path : std::as_const(others)) remove(QFileInfo(path).path(), QFileInfo(path).fileName());
    for (const QString& program : cleaned_program_folders()) {
        const QString folder = find_entry(install_root, program);
        if (folder.isEmpty()) continue;
        for (const QString& name : folder_files(folder))
            if (is_program_work_file(name)) remove(folder, name);
    }
    return lines;
}

QString cleanup_result_text(int count) {
    if (count <= 0) return QStringLiteral("Nebyl  nalezen  žádný  soubor k  výmazu.");
    if (count == 1) return QStringLiteral("Byl  vymazán  1  soubor.");
    if (count <= 4) return QStringLiteral("Byly  vymazány  %1  soubory.").arg(count);
    return QStringLiteral("Bylo  vymazáno  %1  souborů.").arg(count);
}

} // namespace morvel::service
