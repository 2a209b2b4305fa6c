#include "service/core/consolidation/consolidation_run.h"

#include "platform/file_error.h"
#include "platform/folder_placement.h"
#include "platform/link_safe_removal.h"
#include "platform/path_resolver.h"
#include "platform/store/change_holder.h"
#include "platform/store/database.h"
#include "platform/store/folder_write_lock.h"
#include "service/core/consolidation/branch_merge.h"
#include "shared/core/interrupted_changes.h"
#include "shared/core/user_dialogs.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace morvel::service {

namespace {

// The folder's real path (links followed) where it exists, its clean absolute path otherwise.
QString real_path(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool same_or_inside(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

struct MergeStep {
    const char* text;
    void (*merge)(const QString& branch, const QString& result);
};

const MergeStep merge_steps[] = {
    {"Sehrávám ISPV ", merge_ispv_settings},
    {"Sehrávám účetní záznamy firmy ", merge_journal},
    {"Sehrávám účetní osnovu firmy ", merge_chart_of_accounts},
    {"Sehrávám hrubé mzdy firmy ", merge_gross_wages},
    {"Sehrávám výplaty firmy ", merge_pay_lists},
    {"Sehrávám karty pracovníků firmy ", merge_employee_cards},
    {"Sehrávám DAZ firmy ", merge_fixed_assets},
    {"Sehrávám Náhrady mezd ", merge_wage_compensations},
};

// The result is built in a hidden folder beside its folder, in the data root, and put in place
// only when whole: a killed run leaves the previous result as it was.
QString building_folder(const QString& result) {
    const QFileInfo info(result);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral("-konsolidace");
}

using FolderHolds = std::vector<std::unique_ptr<store::FolderWriteLock>>;

// The previous result's table folders, each held alone as a change of several files holds its
// folder: a write or a change another program is making there ends first, in the wait window
// that names who makes it, and none begins until the new result stands in their place. Refused,
// naming the holder, when the wait ends before the folder is free.
FolderHolds hold_previous_result(const QString& result) {
    FolderHolds holds;
    if (!QFileInfo(result).isDir()) return holds;
    QStringList folders{result};
    for (const QFileInfo& module : QDir(result).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!module.isSymLink()) folders << module.absoluteFilePath();
    const int limit = firm_change_wait_limit();
    for (const QString& folder : folders) {
        const QString name = folder == result ? QFileInfo(result).fileName() : QFileInfo(folder).fileName();
        store::ChangeHolder holder;
        bool shown = false;
        const auto waiting = [&](int waited_ms) {
            if (!shown) holder = store::change_holder(folder);
            shown = true;
            return show_wait(QStringLiteral("Čekám, až %1 dokončí změnu složky %2 výsledné firmy %3. Konsolidace ji nahradí hned "
                                            "potom.\nČekám %4 z nejvýše %5.")
                                 .arg(change_holder_text(holder), name, result, wait_duration_text(waited_ms),
                                      wait_duration_text(limit)),
                             waited_ms, limit);
        };
        auto lock = std::make_unique<store::FolderWriteLock>(folder);
        const bool held = lock->acquire(store::FolderWriteLock::Mode::Alone, limit, waiting);
        if (shown) hide_wait();
        if (!held)
            throw FileError(QStringLiteral("Složku %1 výsledné firmy %2 právě mění %3 - konsolidace ji nenahradila, předchozí "
                                           "výsledek zůstává. Akci opakujte, až ten program změnu dokončí.")
                                .arg(name, result, change_holder_text(holder.known() ? holder : store::change_holder(folder))));
        holds.push_back(std::move(lock));
    }
    return holds;
}

} // namespace

QString consolidation_path(const QString& line) {
    QString path = line.trimmed();
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\'))) path.chop(1);
    return path;
}

QString consolidation_refusal(const ConsolidationRequest& request) {
    QStringList firms;
    for (const QString& line : request.firms)
        if (!consolidation_path(line).isEmpty()) firms << consolidation_path(line);
    if (firms.isEmpty()) return QStringLiteral("Seznam konsolidovaných firem je prázdný.");
    const QString result_line = consolidation_path(request.result_folder);
    if (result_line.isEmpty() || QDir::isRelativePath(result_line))
        return QStringLiteral("Výsledná firma musí být zadána úplnou cestou ke složce.");
    // The previous result goes whole: a link standing in its place would take its target with it.
    if (const QString link = link_refusal(result_line); !link.isEmpty())
        return link + QStringLiteral(" Konsolidaci nelze spustit.");
    const QString result = real_path(result_line);
    if (QDir(result).isRoot() || result == QLatin1String("/"))
        return QStringLiteral("Výslednou firmou nemůže být kořen souborového systému.");
    const QString refused = QStringLiteral("Složka výsledné firmy %1 %2 - konsolidaci nelze spustit.");
    for (const QString& firm : firms) {
        const QString listed = real_path(firm);
        if (same_or_inside(result, listed) || same_or_inside(listed, result))
            return refused.arg(result_line, QStringLiteral("se kryje s firmou %1").arg(firm));
    }
    const QString data_root = request.data_root.isEmpty() ? QString() : real_path(request.data_root);
    const QList<std::pair<QString, QString>> protected_folders{
        {data_root, QStringLiteral("složkou s daty")},
        {request.install_root.isEmpty() ? QString() : real_path(request.install_root), QStringLiteral("instalační složkou")},
        {real_path(QDir::homePath()), QStringLiteral("domovskou složkou")},
    };
    for (const auto& [folder, name] : protected_folders)
        if (!folder.isEmpty() && same_or_inside(folder, result))
            return refused.arg(result_line, QStringLiteral("je %1 nebo ji obsahuje").arg(name));
    // The program folders take no firm; the data root may lie in the install root and takes them.
    const QString install = protected_folders[1].first;
    if (!install.isEmpty() && same_or_inside(result, install) && (data_root.isEmpty() || !same_or_inside(result, data_root)))
        return refused.arg(result_line, QStringLiteral("leží v instalační složce"));
    return {};
}

QString result_folder_question(const QString& result_folder) {
    return QStringLiteral("POZOR VŠECHNA DATA VE SLOŽCE\r\r%1\r\rBUDOU SMAZÁNA!!! POKRAČOVAT?").arg(result_folder);
}

void run_consolidation(const ConsolidationRequest& request, const std::function<void(const QString&)>& step,
                       const std::function<bool(const QString& from, const QString& to)>& copy) {
    const QString refusal = consolidation_refusal(request);
    if (!refusal.isEmpty()) throw FileError(refusal);
    QStringList firms;
    for (const QString& line : request.firms)
        if (!consolidation_path(line).isEmpty()) firms << consolidation_path(line);
    const QString parent = firms.front();
    const QString result = consolidation_path(request.result_folder);
    if (!QFileInfo(parent).isDir()) throw FileError(QStringLiteral("Složka mateřské firmy %1 neexistuje.").arg(parent));

    step(QStringLiteral("Mažu předchozí data výsledné firmy.."));
    // What a killed run left is thrown away; the previous result goes only once the new one is whole.
    const QString building = building_folder(result);
    make_building_folder(building);
    // The copy makes the parent's folder anew inside the building folder, and the result grows there.
    const QString built = QDir(building).filePath(QStringLiteral("firma"));
    try {
        step(QStringLiteral("Kopíruji firmu %1..").arg(parent));
        if (!copy(parent, built) || !QFileInfo(built).isDir())
            throw FileError(
                QStringLiteral("Firmu %1 se nepodařilo zkopírovat do %2 - konsolidace se zastavila.").arg(parent, result));
        for (qsizetype i = 1; i < firms.size(); ++i) {
            const QString& branch = firms[i];
            if (!QFileInfo(branch).isDir()) throw FileError(QStringLiteral("Složka pobočky %1 neexistuje.").arg(branch));
            for (const MergeStep& merge : merge_steps) {
                step(QString::fromUtf8(merge.text) + branch + QStringLiteral(".."));
                merge.merge(branch, built);
            }
        }
        const QString ledger = find_entry(built, QStringLiteral("Ucet"));
        if (ledger.isEmpty()) throw FileError(QStringLiteral("Výsledná firma nemá složku Ucet."));
        {
            store::Database db(ledger);
            ledger::write_firm_setup(db, request.result_setup);
        }
        // The new result in place of the previous one in one step, the previous one then removed.
        const FolderHolds previous = hold_previous_result(result);
        place_built_folder(built, result);
    } catch (...) {
        remove_own_entry(building);
        throw;
    }
    remove_own_entry(building);
    step(QStringLiteral("HOTOVO"));
}

} // namespace morvel::service
