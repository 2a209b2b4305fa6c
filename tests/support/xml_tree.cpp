#include "support/xml_tree.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace morvel::test {

namespace {

QString from_xml(const xmlChar* text) { return QString::fromUtf8(reinterpret_cast<const char*>(text)); }

XmlNode node_of(xmlNodePtr element) {
    XmlNode node;
    node.name = from_xml(element->name);
    if (element->ns && element->ns->href) node.namespace_uri = from_xml(element->ns->href);
    for (xmlAttrPtr a = element->properties; a; a = a->next) {
        xmlChar* value = xmlNodeListGetString(element->doc, a->children, 1);
        node.attributes.insert(from_xml(a->name), value ? from_xml(value) : QString());
        xmlFree(value);
    }
    for (xmlNodePtr c = element->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) node.children.append(node_of(c));
        else if (c->type == XML_TEXT_NODE) node.text += from_xml(c->content);
    }
    return node;
}

void collect_schema_error(void* context, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    *static_cast<QString*>(context) += QString::fromUtf8(buffer);
}

} // namespace

const XmlNode* XmlNode::child(const QString& wanted) const {
    for (const auto& c : children)
        if (c.name == wanted) return &c;
    return nullptr;
}

QStringList XmlNode::child_names() const {
    QStringList names;
    for (const auto& c : children) names << c.name;
    return names;
}

QString XmlNode::at(const QString& path) const {
    const XmlNode* node = this;
    for (const auto& step : path.split(QLatin1Char('/'))) {
        node = node->child(step);
        if (!node) throw std::runtime_error(("no element " + path).toStdString());
    }
    return node->text;
}

XmlNode read_xml(const QByteArray& bytes) {
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
        xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    if (!document) throw std::runtime_error("not well-formed XML");
    return node_of(xmlDocGetRootElement(document.get()));
}

QString schema_errors(const QByteArray& bytes, const QString& schema_path) {
    QString errors;
    std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> parser(
        xmlSchemaNewParserCtxt(schema_path.toUtf8().constData()), xmlSchemaFreeParserCtxt);
    xmlSchemaSetParserErrors(parser.get(), collect_schema_error, collect_schema_error, &errors);
    std::unique_ptr<xmlSchema, decltype(&xmlSchemaFree)> schema(xmlSchemaParse(parser.get()), xmlSchemaFree);
    if (!schema) return QStringLiteral("schema not loaded: ") + errors;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
        xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET),
        xmlFreeDoc);
    if (!document) return QStringLiteral("not well-formed XML");
    std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> validator(
        xmlSchemaNewValidCtxt(schema.get()), xmlSchemaFreeValidCtxt);
    xmlSchemaSetValidErrors(validator.get(), collect_schema_error, collect_schema_error, &errors);
    if (xmlSchemaValidateDoc(validator.get(), document.get()) != 0 && errors.isEmpty()) errors = "invalid";
    return errors.trimmed();
}

} // namespace morvel::test
