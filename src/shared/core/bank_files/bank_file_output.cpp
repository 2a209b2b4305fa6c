#include "shared/core/bank_files/bank_file_output.h"

#include "platform/file_error.h"
#include "platform/private_files.h"
#include "platform/save_file.h"

#include <QDir>

namespace morvel::bank_files {

void write_bank_file(const QString& path, const QByteArray& bytes) {
    SaveFile file(path);
    const bool written = open_private_for_writing(file) && file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        throw FileError(QStringLiteral("Soubor pro banku %1 nelze zapsat: %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace morvel::bank_files
