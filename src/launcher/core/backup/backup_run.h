#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace morvel::launcher {

// The backup target is usable when it exists as a folder.
bool backup_target_available(const QString& backup_root);

struct BackupRun {
    QStringList archives;        // the archive paths, in list order
    QString left_out_links_line; // for the protocol: the links no archive took, each under its firm
};

// Writes one archive per firm into the backup root, in list order; `progress` gets the firm's
// line and the percentage of its archive. Stops at the first failure with ActionError; archives
// already written stay.
BackupRun back_up_firms(const QString& data_root, const QString& backup_root, const QStringList& firms,
                        const QString& password,
                        const std::function<void(int firm_index, int percent)>& progress = {});

} // namespace morvel::launcher
