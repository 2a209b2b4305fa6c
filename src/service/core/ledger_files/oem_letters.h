#pragma once
#include <QByteArray>
#include <QString>

namespace morvel::service {

// Text for the older outside systems: the Czech letters with diacritics (á č ď é ě í ň ó ř š ť ú ů
// ý ž and their capitals) in their DOS code page 852 bytes, every other character in its
// Windows-1250 byte.
QByteArray with_oem_letters(const QString& text);

// Lines of such text ended by CR LF; `letters_852` false gives plain Windows-1250.
QByteArray text_file_bytes(const QStringList& lines, bool letters_852);

// Lines of such text ended by CR LF, written under a temporary name and renamed over `path` when
// whole; `letters_852` false writes plain Windows-1250. Throws FileError.
void write_text_file(const QString& path, const QStringList& lines, bool letters_852);

} // namespace morvel::service
