#pragma once
#include <QByteArray>
#include <QString>

namespace morvel {

// The single-byte code pages of the suite's older files: the Windows code page of Central Europe
// for control records and most exchange files, the DOS (OEM) code page for the oldest ones.
enum class CodePage { Windows1250, Cp852 };

// Characters the code page lacks become '?'.
QByteArray to_code_page(const QString& text, CodePage page);
// The first character of the text the code page lacks; empty when every one fits.
QString first_character_missing(const QString& text, CodePage page);
// Bytes the code page leaves undefined become '?'.
QString from_code_page(const QByteArray& bytes, CodePage page);

} // namespace morvel
