#pragma once
#include <QByteArray>
#include <QString>

namespace morvel::xml {

// Empty when the bytes parse as well-formed XML, else the parser's first complaint with its line.
// The parser reaches no network and expands no external entity.
QString well_formedness_error(const QByteArray& bytes);

// Puts a finished document in place whole: checked well-formed first (XmlError when not), then
// written under a temporary name beside `path` and renamed over it, so a failure leaves neither a
// partial file nor a temporary one. Throws FileError when the file cannot be written.
void save_xml_file(const QString& path, const QByteArray& bytes);

} // namespace morvel::xml
