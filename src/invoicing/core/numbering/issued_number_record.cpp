#include "invoicing/core/numbering/issued_number_record.h"

#include "invoicing/core/control/invoice_numbers.h"
#include "platform/descriptor_files.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/save_file.h"

#include <QDir>

namespace morvel::invoicing {

namespace {

QString record_path(const QString& invoicing_folder) {
    return resolve_path(QDir(invoicing_folder).filePath(issued_numbers_file_name));
}

} // namespace

QStringList recorded_issued_numbers(const QString& invoicing_folder) {
    if (invoicing_folder.isEmpty()) return {};
    const RegularFileRead read = read_regular_file(record_path(invoicing_folder), kLargestRecordFile);
    if (read.missing) return {};
    if (!read.read())
        throw FileError(QStringLiteral("Seznam čísel vydaných faktur nelze přečíst: %1 Čísla faktur nyní vydat nelze; "
                                       "soubor obnovte ze zálohy nebo jej nahraďte obyčejným souborem.")
                            .arg(read.fault));
    QStringList numbers;
    for (const QByteArray& line : read.bytes.split('\n'))
        if (!line.trimmed().isEmpty()) numbers << QString::fromLatin1(line.trimmed());
    return numbers;
}

void record_issued_number(const QString& invoicing_folder, const QString& number) {
    const InvoiceNumberLock lock(invoicing_folder);
    const QStringList numbers = recorded_issued_numbers(invoicing_folder);
    if (numbers.contains(number.trimmed())) return;
    QByteArray bytes;
    for (const QString& n : numbers) bytes += n.toLatin1() + '\n';
    bytes += number.trimmed().toLatin1() + '\n';
    const QString path = record_path(invoicing_folder);
    SaveFile file(path);
    if (!open_private_for_writing(file) || file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(QStringLiteral("Seznam čísel vydaných faktur %1 nelze zapsat.").arg(QDir::toNativeSeparators(path)));
}

} // namespace morvel::invoicing
