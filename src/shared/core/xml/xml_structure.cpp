#include "shared/core/xml/xml_structure.h"

#include "shared/core/module_state.h"
#include "shared/core/xml/xml_file.h"
#include "shared/core/xml/xml_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>

namespace morvel::xml {

namespace {

QString start_tag_text(xmlNodePtr node) {
    if (!node || node->type != XML_ELEMENT_NODE) return {};
    QString text = QLatin1Char('<') + QString::fromUtf8(reinterpret_cast<const char*>(node->name));
    for (xmlAttrPtr a = node->properties; a; a = a->next) {
        xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
        text += QStringLiteral(" %1=\"%2\"").arg(QString::fromUtf8(reinterpret_cast<const char*>(a->name)),
                                                QString::fromUtf8(reinterpret_cast<const char*>(v)));
        xmlFree(v);
    }
    return text + QLatin1Char('>');
}

// Keeps the first complaint of a run; libxml2 goes on reporting the rest.
struct Collector {
    StructureFinding first;
    int count = 0;
};

void collect(void* user, xmlErrorPtr error) {
    auto* c = static_cast<Collector*>(user);
    if (!error || c->count++ > 0) return;
    c->first.message = QString::fromUtf8(error->message ? error->message : "").trimmed();
    if (c->first.message.isEmpty()) c->first.message = QStringLiteral("neplatný záznam");
    auto* node = static_cast<xmlNodePtr>(error->node);
    c->first.node = start_tag_text(node);
    c->first.line = error->line > 0 ? error->line : (node ? static_cast<int>(xmlGetLineNo(node)) : 0);
}

// Nothing outside the local files is fetched while a schema or a document is read.
class NoNetwork {
public:
    NoNetwork() : previous_(xmlGetExternalEntityLoader()) { xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader); }
    ~NoNetwork() { xmlSetExternalEntityLoader(previous_); }

private:
    xmlExternalEntityLoader previous_;
};

} // namespace

QString XmlStructure::path() const { return module_state().templates_folder + QLatin1Char('/') + file; }

QString StructureFinding::text() const {
    QStringList parts;
    if (line > 0) parts << QStringLiteral("řádek %1").arg(line);
    if (!node.isEmpty()) parts << node;
    return parts.isEmpty() ? message : parts.join(QStringLiteral(", ")) + QStringLiteral(": ") + message;
}

XmlSchema::XmlSchema(const QString& file) {
    if (!QFileInfo(file).isFile()) {
        load_error_ = QStringLiteral("soubor %1 chybí").arg(QDir::toNativeSeparators(file));
        return;
    }
    const NoNetwork no_network;
    Collector complaints;
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(QFile::encodeName(file).constData());
    if (parser) {
        xmlSchemaSetParserStructuredErrors(parser, collect, &complaints);
        schema_ = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
    }
    if (!schema_)
        load_error_ = complaints.first.found() ? complaints.first.message : QDir::toNativeSeparators(file);
}

XmlSchema::~XmlSchema() {
    if (schema_) xmlSchemaFree(schema_);
}

ParsedDocument parse_document(const QByteArray& bytes) {
    ParsedDocument parsed{{nullptr, xmlFreeDoc}, {}};
    const NoNetwork no_network;
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> reader(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!reader) {
        parsed.fault.message = QStringLiteral("nedostatek paměti");
        return parsed;
    }
    // No NOENT and no DTDLOAD: entities stay unexpanded and nothing outside the bytes is read.
    parsed.tree.reset(xmlCtxtReadMemory(reader.get(), bytes.constData(), static_cast<int>(bytes.size()), nullptr,
                                        nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!parsed.tree || !reader->wellFormed) {
        parsed.tree.reset();
        const xmlError* error = xmlCtxtGetLastError(reader.get());
        parsed.fault.line = error ? error->line : 0;
        parsed.fault.message =
            error && error->message ? QString::fromUtf8(error->message).trimmed() : QStringLiteral("soubor nelze číst");
    }
    return parsed;
}

StructureFinding XmlSchema::check(const QByteArray& bytes) const {
    const ParsedDocument doc = parse_document(bytes);
    if (!doc.tree) return doc.fault;
    if (!schema_) return {0, {}, load_error_};
    const NoNetwork no_network;
    Collector complaints;
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema_);
    xmlSchemaSetValidStructuredErrors(validator, collect, &complaints);
    const int result = xmlSchemaValidateDoc(validator, doc.tree.get());
    xmlSchemaFreeValidCtxt(validator);
    if (result != 0 && !complaints.first.found()) complaints.first.message = QStringLiteral("neplatný dokument");
    return complaints.first;
}

StructureFinding XmlSchema::check_element(xmlNode* element) const {
    if (!schema_) return {0, {}, load_error_};
    const NoNetwork no_network;
    Collector complaints;
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema_);
    xmlSchemaSetValidStructuredErrors(validator, collect, &complaints);
    const int result = xmlSchemaValidateOneElement(validator, element);
    xmlSchemaFreeValidCtxt(validator);
    if (result != 0 && !complaints.first.found()) complaints.first.message = QStringLiteral("neplatný záznam");
    return complaints.first;
}

QString structure_refusal(const QByteArray& bytes, const XmlStructure& structure) {
    const XmlSchema schema(structure.path());
    if (!schema.loaded())
        return QStringLiteral("Soubor %1 nebyl zapsán: strukturu formuláře (%2) nelze načíst: %3")
            .arg(structure.form, structure.file, schema.load_error());
    const StructureFinding finding = schema.check(bytes);
    if (!finding.found()) return {};
    // The values were checked before the document was made: what the structure still refuses
    // is a fault of the program, and the file is not left for the user to send.
    return QStringLiteral("Soubor %1 nebyl zapsán: hotový dokument neodpovídá struktuře formuláře (%2). "
                          "Jde o chybu programu, oznamte ji prosím dodavateli.")
        .arg(structure.form, finding.text());
}

void save_structured_xml_file(const QString& path, const QByteArray& bytes, const XmlStructure& structure) {
    const QString refusal = structure_refusal(bytes, structure);
    if (!refusal.isEmpty()) throw XmlError(refusal);
    save_xml_file(path, bytes);
}

} // namespace morvel::xml
