#pragma once
#include <QByteArray>
#include <QString>

#include <memory>

struct _xmlDoc;
struct _xmlNode;
struct _xmlSchema;

namespace morvel::xml {

// A form's published structure as the suite ships it: the form as messages name it
// ("PVPOJ25") and the schema file's name in the templates folder ("pvpoj25.xsd").
struct XmlStructure {
    QString form;
    QString file;

    // The schema file in the install's templates folder.
    QString path() const;
};

// libxml2's first complaint of a run: its line, the start tag of the node it names and its text.
struct StructureFinding {
    int line = 0;
    QString node;
    QString message;

    bool found() const { return !message.isEmpty(); }
    // "řádek 12, <PSC>: Element 'PSC': … is not accepted by the pattern …"
    QString text() const;
};

// A document read from bytes as libxml2's tree, with no entity expanded and nothing outside the
// bytes read; `fault` tells why there is no tree when the bytes are not well-formed.
struct ParsedDocument {
    std::unique_ptr<_xmlDoc, void (*)(_xmlDoc*)> tree;
    StructureFinding fault;
};
ParsedDocument parse_document(const QByteArray& bytes);

// A schema read from a local file; nothing outside the local files is fetched, neither while it
// is read nor while a document is checked against it.
class XmlSchema {
public:
    explicit XmlSchema(const QString& file);
    ~XmlSchema();
    XmlSchema(const XmlSchema&) = delete;
    XmlSchema& operator=(const XmlSchema&) = delete;

    bool loaded() const { return schema_ != nullptr; }
    // Why the schema could not be read; empty when it was.
    const QString& load_error() const { return load_error_; }

    // The first fault of the whole document: not well-formed, or against the schema.
    StructureFinding check(const QByteArray& bytes) const;
    // The first fault of one element of a parsed document, checked as a root of the schema.
    StructureFinding check_element(_xmlNode* element) const;

private:
    _xmlSchema* schema_ = nullptr;
    QString load_error_;
};

// The finished document checked against its form's structure, then put in place whole as
// save_xml_file does. A document the structure refuses is never written: XmlError names the form
// and libxml2's finding, and neither the file nor a temporary one is left.
void save_structured_xml_file(const QString& path, const QByteArray& bytes, const XmlStructure& structure);

// Empty when the document satisfies the structure, else the message save_structured_xml_file
// throws.
QString structure_refusal(const QByteArray& bytes, const XmlStructure& structure);

} // namespace morvel::xml
