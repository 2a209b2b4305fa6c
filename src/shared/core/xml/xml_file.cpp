#include "shared/core/xml/xml_file.h"

#include "platform/file_error.h"
#include "platform/private_files.h"
#include "platform/save_file.h"
#include "shared/core/xml/xml_writer.h"

#include <QDir>

#include <libxml/parser.h>

#include <memory>

namespace morvel::xml {

QString well_formedness_error(const QByteArray& bytes) {
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> context(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!context) return QStringLiteral("nedostatek paměti");
    // No NOENT and no DTDLOAD: entities stay unexpanded and nothing outside the bytes is read.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDocPtr document = xmlCtxtReadMemory(context.get(), bytes.constData(), static_cast<int>(bytes.size()),
                                           nullptr, nullptr, options);
    if (document && context->wellFormed) {
        xmlFreeDoc(document);
        return {};
    }
    if (document) xmlFreeDoc(document);
    const xmlError* error = xmlCtxtGetLastError(context.get());
    if (!error || !error->message) return QStringLiteral("neznámá chyba");
    return QStringLiteral("řádek %1: %2").arg(error->line).arg(QString::fromUtf8(error->message).trimmed());
}

void save_xml_file(const QString& path, const QByteArray& bytes) {
    const QString error = well_formedness_error(bytes);
    if (!error.isEmpty())
        throw XmlError(QStringLiteral("Soubor %1 by nebyl platný XML (%2), nebyl zapsán.")
                           .arg(QDir::toNativeSeparators(path), error));
    SaveFile file(path);
    if (!open_private_for_writing(file) || file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(QDir::toNativeSeparators(path),
                                                                        file.errorString()));
}

} // namespace morvel::xml
