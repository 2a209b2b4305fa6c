#include "platform/report/output_file.h"

#include "platform/private_files.h"
#include "platform/report/report_error.h"
#include "platform/save_file.h"

namespace morvel::report {

QString cannot_write(const QString& path, const QString& reason) {
    return QStringLiteral("Soubor „%1“ nelze zapsat: %2").arg(path, reason);
}

void save_file(const QString& path, const QByteArray& bytes) {
    SaveFile file(path);
    if (!open_private_for_writing(file) || file.write(bytes) != bytes.size() || !file.commit())
        throw ReportError(cannot_write(path, file.errorString()));
}

} // namespace morvel::report
