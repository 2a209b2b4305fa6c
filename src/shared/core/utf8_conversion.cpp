#include "shared/core/utf8_conversion.h"

#include "platform/code_page.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/save_file.h"

#include <QFile>
#include <QStringDecoder>

namespace morvel {

namespace {

QString decode_text(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF")) return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? from_code_page(bytes, CodePage::Windows1250) : text;
}

} // namespace

void convert_file_to_utf8(const QString& path) {
    const QString real = resolve_path(path);
    QFile in(real);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Soubor „%1“ nelze přečíst: %2").arg(real, in.errorString()));
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + decode_text(in.readAll()).toUtf8();
    in.close();
    SaveFile out(real);
    if (!open_private_for_writing(out) || out.write(bytes) != bytes.size() || !out.commit())
        throw FileError(QStringLiteral("Soubor „%1“ nelze zapsat: %2").arg(real, out.errorString()));
}

} // namespace morvel
