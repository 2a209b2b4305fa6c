#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace morvel::test {

// A document read back by libxml2's tree parser, apart from the writer under test.
struct XmlNode {
    QString name;
    QString namespace_uri;
    QMap<QString, QString> attributes;
    QString text;  // the element's own character data, references resolved
    QList<XmlNode> children;

    const XmlNode* child(const QString& name) const;
    QStringList child_names() const;
    // The text of the element found along a path of child names ("prehled/obdobi/mesic").
    QString at(const QString& path) const;
};

// Throws std::runtime_error when the bytes are not well-formed.
XmlNode read_xml(const QByteArray& bytes);

// Empty when the document satisfies the schema file, else libxml2's complaints one per line.
QString schema_errors(const QByteArray& bytes, const QString& schema_path);

} // namespace morvel::test
