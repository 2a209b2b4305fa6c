#include "service/core/consolidation/firm_exchange.h"

#include "ledger/core/firm/firm_setup.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "service/core/consolidation/consolidation_run.h"
#include "service/core/consolidation/firm_archive.h"
#include "shared/core/folder_snapshot.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace morvel::service {

namespace {

QString last_component(const QString& folder) {
    const QString path = consolidation_path(QString(folder).replace(u'\\', u'/'));
    return path.section(u'/', -1);
}

// The name of the firm whose record the folder holds; nothing when it holds none.
std::optional<QString> firm_in_folder(const QString& folder) {
    const QString ledger = find_entry(folder, QStringLiteral("Ucet"));
    if (ledger.isEmpty() || find_entry(ledger, QStringLiteral("Setup.db")).isEmpty()) return std::nullopt;
    try {
        store::Database db = store::Database::readOnly(ledger);
        return ledger::read_firm_setup(db).adr1.trimmed();
    } catch (const std::exception&) {
        return QString();
    }
}

} // namespace

QString sent_archive_name(const QString& send_folder) {
    return last_component(send_folder).toLower() + QStringLiteral(".zip");
}

bool payroll_may_be_sent(const QString& send_folder) {
    return !send_folder.contains(QLatin1String("POD"));
}

QString replace_firm_question(const QString& target, const QString& firm_there, const QString& archive,
                              const ArchiveSummary& summary) {
    return QStringLiteral("Složka %1 již obsahuje data firmy \"%2\".\n\nArchiv %3 (vytvořen %4) obsahuje firmu \"%5\".\n\n"
                          "Nahradit data ve složce daty z archivu?")
        .arg(target, firm_there, archive, summary.comment.isEmpty() ? QStringLiteral("?") : summary.comment,
             summary.firm.isEmpty() ? QStringLiteral("?") : summary.firm);
}

SentFirm send_firm_data(const SendRequest& request, const FtpProgress& progress) {
    const QString name = last_component(request.send_folder);
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        throw FileError(QStringLiteral("Složka s daty k odeslání není zadána."));
    const QString archive = QDir(request.temp_folder).filePath(sent_archive_name(request.send_folder));
    const QString firm = find_entry(request.data_root, name);
    if (firm.isEmpty()) throw FileError(QStringLiteral("Složka s daty %1 neexistuje.").arg(QDir(request.data_root).filePath(name)));
    SentFirm sent;
    sent.left_out_links_line = left_out_links_line(pack_firm_archive(firm, request.modules, archive));
    sent.transfer = ftp_upload(request.site, archive, sent_archive_name(request.send_folder), progress);
    return sent;
}

FetchOutcome fetch_firm_data(const QList<FetchLine>& lines, const QString& temp_folder, const FtpSite& site,
                             const std::function<void(const QString&)>& fetching, const FtpProgress& progress,
                             const std::function<void(const QString&)>& download_failed,
                             const ReplaceQuestion& may_replace, const ArchiveLimits& limits) {
    FetchOutcome outcome;
    if (!ftp_check_login(site).ok) return outcome;
    outcome.connected = true;
    for (const FetchLine& line : lines) {
        const QString archive = line.archive.trimmed().toLower();
        if (archive.isEmpty()) continue;
        if (line.target.trimmed().isEmpty())
            throw FileError(QStringLiteral("K archivu %1 chybí složka s daty.").arg(archive));
        if (fetching) fetching(archive);
        const QString local = QDir(temp_folder).filePath(archive);
        if (!is_plain_remote_name(archive) || !ftp_download(site, archive, local, progress).ok) {
            outcome.failed_downloads << archive.toUpper();
            if (download_failed) download_failed(archive);
            continue;
        }
        const QString target = consolidation_path(line.target);
        if (may_replace) {
            const std::optional<QString> firm_there = firm_in_folder(target);
            if (firm_there && !may_replace(target, *firm_there, archive, read_archive_summary(local))) {
                outcome.kept << archive;
                continue;
            }
        }
        unpack_firm_archive(local, target, limits);
        ++outcome.unpacked;
    }
    return outcome;
}

} // namespace morvel::service
