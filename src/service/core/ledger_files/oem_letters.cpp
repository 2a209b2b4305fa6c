#include "service/core/ledger_files/oem_letters.h"

#include "platform/code_page.h"
#include "platform/file_error.h"
#include "platform/private_files.h"
#include "platform/save_file.h"

#include <QDir>
#include <QStringList>

namespace morvel::service {

namespace {

const QString czech_letters = QStringLiteral("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");

} // namespace

QByteArray with_oem_letters(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += to_code_page(QString(c), czech_letters.contains(c) ? CodePage::Cp852 : CodePage::Windows1250);
    return out;
}

QByteArray text_file_bytes(const QStringList& lines, bool letters_852) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += (letters_852 ? with_oem_letters(line) : to_code_page(line, CodePage::Windows1250)) + "\r\n";
    return bytes;
}

void write_text_file(const QString& path, const QStringList& lines, bool letters_852) {
    const QByteArray bytes = text_file_bytes(lines, letters_852);
    SaveFile out(path);
    if (!open_private_for_writing(out) || out.write(bytes) != bytes.size() || !out.commit())
        throw FileError(
            QStringLiteral("Soubor %1 nelze zapsat: %2").arg(QDir::toNativeSeparators(path), out.errorString()));
}

} // namespace morvel::service
