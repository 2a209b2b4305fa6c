#pragma once
#include "platform/file_lock.h"

#include <QDir>
#include <QString>

namespace morvel::invoicing {

// Held while the provisional journal is created, appended to or moved into the ledger, so that
// a save of one program and the transfer of another take turns: the transfer removes the file
// only while no save can be writing into it.
class ProvisionalJournalLock {
public:
    explicit ProvisionalJournalLock(const QString& invoicing_folder)
        : lock_(QDir(invoicing_folder).filePath(QStringLiteral("Uctovano.db.lock"))) {}

private:
    FileLock lock_;
};

} // namespace morvel::invoicing
