#include "shared/core/file_copy.h"

#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/save_file.h"
#include "platform/wildcard.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace morvel {

namespace {

struct CopyItem {
    QString from;
    QString to;
};

struct CopyPlan {
    std::vector<CopyItem> files;
    QStringList folders;  // to create, parents first
    qint64 total_bytes = 0;
    QString error;
};

QString target_file(const QString& folder, const QString& name) {
    const QString existing = find_entry(folder, name);
    return existing.isEmpty() ? QDir(folder).filePath(name) : existing;
}

CopyPlan plan_folder(const QString& source, const QString& target) {
    CopyPlan plan;
    const QString root = QFileInfo(target).isDir() ? QDir(target).filePath(QFileInfo(source).fileName()) : target;
    plan.folders << root;
    QDirIterator it(source, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = QDir(source).relativeFilePath(info.filePath());
        if (info.isDir() && !info.isSymLink()) {
            plan.folders << QDir(root).filePath(relative);
        } else if (info.isFile()) {
            plan.files.push_back({info.filePath(), QDir(root).filePath(relative)});
            plan.total_bytes += info.size();
        }
    }
    return plan;
}

CopyPlan plan_pattern(const QString& pattern, const QString& target) {
    CopyPlan plan;
    const QFileInfo info(pattern);
    const QString folder = resolve_path(info.path());
    const QStringList names = matching_entries(folder, info.fileName());
    if (names.isEmpty()) {
        plan.error = QStringLiteral("Nebyl nalezen žádný soubor „%1“.").arg(pattern);
        return plan;
    }
    const QString real_target = resolve_path(target);
    plan.folders << real_target;
    for (const QString& name : names) {
        const QString from = QDir(folder).filePath(name);
        plan.files.push_back({from, target_file(real_target, name)});
        plan.total_bytes += QFileInfo(from).size();
    }
    return plan;
}

// One file under a temporary name, renamed over the target when complete.
QString copy_one(const CopyItem& item, qint64& done, qint64 total, const CopyCallbacks& callbacks, bool& stopped) {
    QFile in(item.from);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("Soubor „%1“ nelze přečíst: %2").arg(item.from, in.errorString());
    SaveFile out(item.to);
    if (!open_private_for_writing(out))
        return QStringLiteral("Soubor „%1“ nelze zapsat: %2").arg(item.to, out.errorString());
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return QStringLiteral("Soubor „%1“ nelze přečíst: %2").arg(item.from, in.errorString());
        if (out.write(chunk) != chunk.size())
            return QStringLiteral("Soubor „%1“ nelze zapsat: %2").arg(item.to, out.errorString());
        done += chunk.size();
        if (callbacks.progress && !callbacks.progress(done, total, item.from)) {
            stopped = true;
            out.cancelWriting();
            return QString();
        }
    }
    if (!out.commit()) return QStringLiteral("Soubor „%1“ nelze zapsat: %2").arg(item.to, out.errorString());
    QFile copy(item.to);
    if (copy.open(QIODevice::ReadWrite)) copy.setFileTime(in.fileTime(QFileDevice::FileModificationTime),
                                                          QFileDevice::FileModificationTime);
    return QString();
}

} // namespace

CopyResult copy_files(const QString& source, const QString& target, const CopyCallbacks& callbacks) {
    CopyResult result;
    const QString real_source = resolve_path(source);
    const CopyPlan plan = QFileInfo(real_source).isDir() ? plan_folder(real_source, resolve_path(target))
                                                          : plan_pattern(source, target);
    if (!plan.error.isEmpty()) {
        result.error = plan.error;
        return result;
    }
    for (const QString& folder : plan.folders) {
        if (!make_private_folder(folder, &result.error)) return result;
    }
    qint64 done = 0;
    bool overwrite_all = !callbacks.ask_overwrite;
    if (callbacks.progress && !callbacks.progress(0, plan.total_bytes, QString())) return result;
    for (const CopyItem& item : plan.files) {
        if (!overwrite_all && QFileInfo::exists(item.to)) {
            const OverwriteAnswer answer = callbacks.ask_overwrite(item.to);
            if (answer == OverwriteAnswer::Cancel) return result;
            if (answer == OverwriteAnswer::Skip) {
                done += QFileInfo(item.from).size();
                continue;
            }
            overwrite_all = answer == OverwriteAnswer::OverwriteAll;
        }
        bool stopped = false;
        result.error = copy_one(item, done, plan.total_bytes, callbacks, stopped);
        if (stopped || !result.error.isEmpty()) return result;
        ++result.copied;
    }
    result.ok = true;
    return result;
}

} // namespace morvel
