#include "service/consolidation/firm_exchange.h"

#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "service/consolidation/consolidation_run.h"
#include "service/consolidation/firm_archive.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::service {

namespace {

QString last_component(const QString& folder) {
    const QString path = consolidation_path(QString(folder).replace(u'\\', u'/'));
    return path.section(u'/', -1);
}

} // namespace

QString sent_archive_name(const QString& send_folder) {
    return last_component(send_folder).toLower() + QStringLiteral(".zip");
}

bool payroll_may_be_sent(const QString& send_folder) {
    return !send_folder.contains(QLatin1String("POD"));
}

FtpResult send_firm_data(const SendRequest& request, const FtpProgress& progress) {
    const QString name = last_component(request.send_folder);
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        throw FileError(QStringLiteral("Složka s daty k odeslání není zadána."));
    const QString archive = QDir(request.temp_folder).filePath(sent_archive_name(request.send_folder));
    const QString firm = find_entry(request.data_root, name);
    if (firm.isEmpty()) throw FileError(QStringLiteral("Složka s daty %1 neexistuje.").arg(QDir(request.data_root).filePath(name)));
    pack_firm_archive(firm, request.modules, archive);
    return ftp_upload(request.site, archive, sent_archive_name(request.send_folder), progress);
}

FetchOutcome fetch_firm_data(const QList<FetchLine>& lines, const QString& temp_folder, const FtpSite& site,
                             const std::function<void(const QString&)>& fetching, const FtpProgress& progress,
                             const std::function<void(const QString&)>& download_failed) {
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
        unpack_firm_archive(local, consolidation_path(line.target));
        ++outcome.unpacked;
    }
    return outcome;
}

} // namespace morvel::service
