#pragma once
#include "service/core/consolidation/firm_archive.h"
#include "shared/core/ftp_transfer.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace morvel::service {

// The exchange of firm folders through an FTP server: a branch packs and sends, the consolidating
// computer fetches and unpacks.

// The archive name for the folder to send: its last path component in lower case and ".zip".
QString sent_archive_name(const QString& send_folder);
// Payroll goes only with folders whose text holds no "POD" (upper case, as typed).
bool payroll_may_be_sent(const QString& send_folder);

struct SendRequest {
    QString data_root;
    QString send_folder;  // as typed: only its last component is used, as a folder under the data root
    QStringList modules;  // module folders ticked, in their order
    QString temp_folder;
    FtpSite site;
};

struct SentFirm {
    FtpResult transfer;          // whether it went through ("Přenos na FTP server se nezdařil !!!")
    QString left_out_links_line; // for the protocol: the links the archive left out
};

// Packs the archive in the temporary folder (FileError when that fails) and uploads it.
SentFirm send_firm_data(const SendRequest& request, const FtpProgress& progress = {});

struct FetchLine {
    QString archive;  // as the line reads: lower-cased for the server
    QString target;   // the folder it is unpacked into
};

// What happened to each line of a fetch.
struct FetchOutcome {
    bool connected = false;
    QStringList failed_downloads;  // archive names (upper case) whose download failed
    QStringList kept;              // archives not unpacked because the user kept the firm there
    int unpacked = 0;
};

// Connects, then fetches each archive into the temporary folder and unpacks it into its target.
// A failed download is reported and skipped; an archive that cannot be unpacked (not an archive,
// a refused entry) or a line without its target throws FileError there, the archives before it
// staying unpacked. `fetching` gets each archive name before its download. A target that already
// holds a firm is replaced only when `may_replace` agrees (given the firm found there and what the
// archive says of itself); without it, it is replaced.
// The question of `may_replace` as the window asks it.
QString replace_firm_question(const QString& target, const QString& firm_there, const QString& archive,
                              const ArchiveSummary& summary);
using ReplaceQuestion =
    std::function<bool(const QString& target, const QString& firm_there, const QString& archive, const ArchiveSummary& summary)>;
FetchOutcome fetch_firm_data(const QList<FetchLine>& lines, const QString& temp_folder, const FtpSite& site,
                             const std::function<void(const QString& archive)>& fetching = {},
                             const FtpProgress& progress = {},
                             const std::function<void(const QString& archive)>& download_failed = {},
                             const ReplaceQuestion& may_replace = {}, const ArchiveLimits& limits = {});

} // namespace morvel::service
