#include "shared/core/interrupted_changes.h"

#include "platform/path_resolver.h"
#include "platform/store/folder_change.h"
#include "shared/core/ini_access.h"
#include "shared/core/user_dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace morvel {

namespace {

int& wait_limit_ms() {
    static int limit = 600'000;
    return limit;
}

// "změnu složky Ucet firmy DEMO26", or of the firm folder itself "změnu firmy DEMO26".
QString change_text(const QString& firm_folder, const QString& folder) {
    const QString firm = QFileInfo(firm_folder).fileName();
    if (QDir(folder) == QDir(firm_folder)) return QStringLiteral("změnu firmy %1").arg(firm);
    return QStringLiteral("změnu složky %1 firmy %2").arg(QFileInfo(folder).fileName(), firm);
}

QString unfinished_text(const QString& change, const QString& folder_name, const store::ChangeHolder& holder,
                        int waited_ms, bool stopped) {
    const QString wait = stopped ? QStringLiteral("Čekání jste ukončili po %1.").arg(wait_duration_text(waited_ms))
                                 : QStringLiteral("Čekal jsem %1.").arg(wait_duration_text(waited_ms));
    QString who = change_holder_text(holder);
    who[0] = who[0].toUpper();
    return QStringLiteral("%1 nedokončil %2. %3 Firma se přesto otevře; složka %4 má až do dokončení změny "
                          "svou dřívější podobu. Skončí-li ten program, aniž změnu dokončí, dokončí ji nebo "
                          "zahodí příští otevření firmy.")
        .arg(who, change, wait, folder_name);
}

void finish_folder_change(const QString& firm_folder, const QString& folder) {
    const QString change = change_text(firm_folder, folder);
    const int limit = wait_limit_ms();
    int waited = 0;
    bool shown = false;
    bool stopped = false;
    store::ChangeWait wait;
    wait.limit_ms = limit;
    wait.waiting = [&](const store::ChangeHolder& holder, int waited_ms) {
        waited = waited_ms;
        shown = true;
        stopped = !show_wait(firm_change_waiting_text(firm_folder, folder, holder, waited_ms, limit), waited_ms, limit);
        return !stopped;
    };
    const store::InterruptedChange outcome = store::finish_interrupted_change(folder, wait);
    if (shown) hide_wait();
    if (outcome != store::InterruptedChange::StillUnderWay) return;
    const QString folder_name = QDir(folder) == QDir(firm_folder) ? QFileInfo(firm_folder).fileName()
                                                                  : QFileInfo(folder).fileName();
    warn_user(unfinished_text(change, folder_name, store::change_holder(folder), stopped ? waited : qMax(waited, limit),
                              stopped));
}

// The firm's settings, and where in them the outside folder of the post office's files stands.
QString firm_settings(const QString& firm_folder) { return resolve_path(QDir(firm_folder).filePath(QStringLiteral("Data.ini"))); }
const QString outside_section = QStringLiteral("posta");
const QString outside_key = QStringLiteral("slozka");

} // namespace

QString wait_duration_text(int milliseconds) {
    const int seconds = milliseconds / 1000;
    if (seconds < 60) return QStringLiteral("%1 s").arg(seconds);
    if (seconds % 60 == 0) return QStringLiteral("%1 min").arg(seconds / 60);
    return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
}

QString change_holder_text(const store::ChangeHolder& holder) {
    if (!holder.known()) return QStringLiteral("jiný program");
    QStringList who;
    if (!holder.user.isEmpty()) who << QStringLiteral("uživatel %1").arg(holder.user);
    if (!holder.host.isEmpty()) who << QStringLiteral("počítač %1").arg(holder.host);
    if (holder.process > 0) who << QStringLiteral("proces %1").arg(holder.process);
    return who.isEmpty() ? QStringLiteral("program %1").arg(holder.program)
                         : QStringLiteral("program %1 (%2)").arg(holder.program, who.join(QStringLiteral(", ")));
}

void note_outside_change_folder(const QString& firm_folder, const QString& folder) {
    const QString absolute = QDir(folder).absolutePath();
    if (read_ini_string(firm_settings(firm_folder), outside_section, outside_key, QString()) != absolute)
        write_ini_string(firm_settings(firm_folder), outside_section, outside_key, absolute);
}

void set_firm_change_wait_limit(int milliseconds) { wait_limit_ms() = milliseconds; }

int firm_change_wait_limit() { return wait_limit_ms(); }

QString firm_change_waiting_text(const QString& firm_folder, const QString& folder, const store::ChangeHolder& holder,
                                 int waited_ms, int limit_ms) {
    return QStringLiteral("Čekám, až %1 dokončí %2. Firma se otevře hned potom.\nČekám %3 z nejvýše %4.")
        .arg(change_holder_text(holder), change_text(firm_folder, folder), wait_duration_text(waited_ms), wait_duration_text(limit_ms));
}

void finish_interrupted_firm_changes(const QString& firm_folder) {
    const QDir firm(firm_folder);
    if (!firm.exists()) return;
    finish_folder_change(firm.absolutePath(), firm.absolutePath());
    for (const QFileInfo& module : firm.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        finish_folder_change(firm.absolutePath(), module.absoluteFilePath());
    const QString outside = read_ini_string(firm_settings(firm.absolutePath()), outside_section, outside_key, QString());
    if (!outside.isEmpty() && QDir::isAbsolutePath(outside) && QFileInfo(outside).isDir() &&
        !QFileInfo(outside).isSymLink())
        finish_folder_change(firm.absolutePath(), outside);
}

} // namespace morvel
