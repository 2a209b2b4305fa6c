/*
 * Finds, reads and writes the survey's text files as lists of lines. Reading decodes the whole
 * file and splits it; writing first encodes all lines to bytes and then saves those, so a caller
 * may also save bytes it has built itself.
 */
#include "service/core/salary_survey/isp_text_file.h"

#include "platform/code_page.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morvel::service {

QString isp_file_path(const QString& folder, const QString& name) {
    const QString found = find_entry(folder, name);
    return found.isEmpty() ? resolve_path(folder) + QLatin1Char('/') + name : found;
}

bool isp_text_file_exists(const QString& path) { return QFileInfo(path).isFile(); }

QStringList read_isp_text_lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Soubor %1 nelze číst: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    QString text = from_code_page(file.readAll(), CodePage::Windows1250);
    // Dropping every CR lets files with LF ends read the same as those with CR LF.
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The end of the last line leaves an empty piece after the split: "a\r\nb\r\n" gives a, b and
    // an empty string. Only that one goes, so blank lines before it stay.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QByteArray isp_text_bytes(const QStringList& lines) {
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const QString missing = first_character_missing(text, CodePage::Windows1250);
    if (!missing.isEmpty())
        throw FileError(QStringLiteral("Znak „%1“ nelze zapsat v kódování windows-1250.").arg(missing));
    return to_code_page(text, CodePage::Windows1250);
}

void save_isp_file(const QString& path, const QByteArray& bytes) {
    SaveFile file(path);
    if (!open_private_for_writing(file) || file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

// The bytes are ready before the file is opened, so a character that cannot be encoded leaves the
// old file as it was.
void write_isp_text_lines(const QString& path, const QStringList& lines) { save_isp_file(path, isp_text_bytes(lines)); }

} // namespace morvel::service
