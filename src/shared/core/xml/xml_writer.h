#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace morvel::xml {

// A value a file for an authority cannot carry, or a document left unfinished; the message is
// Czech and names the element.
class XmlError : public std::runtime_error {
public:
    explicit XmlError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Utf8 without a byte-order mark, for files that must begin with their declaration.
enum class XmlEncoding { Utf8WithBom, Windows1250, Utf8 };

// How the items follow one another: each on its own line ended by CR LF, or all on one line, each
// followed by one blank (as the tax portal's own program writes a VAT return).
enum class XmlLayout { LinePerItem, OneLine };

struct XmlAttribute {
    QString name;
    QString value;
    bool own_line = false;  // starts a line of its own inside a start tag spread over lines
};
using XmlAttributes = QList<XmlAttribute>;

// The hand-built files for authorities: one element or tag per line, no indentation, CR LF line
// ends (or all on one line), the declaration first. In windows-1250 a character the code page lacks is written as a
// character reference, so nothing typed is lost; a control character no XML can carry is refused.
class XmlWriter {
public:
    // `declaration` replaces the standard first line for formats that spell it their own way.
    explicit XmlWriter(XmlEncoding encoding = XmlEncoding::Utf8WithBom, XmlLayout layout = XmlLayout::LinePerItem,
                       const QString& declaration = {});

    // A container's start tag on its own line; close() ends the innermost one. `indent` leads the
    // line, for files whose layout is indented.
    void open(const QString& name, const XmlAttributes& attributes = {}, const QString& indent = {});
    void close(const QString& indent = {});
    // Start tag, value and end tag on one line; an empty value gives the two tags side by side.
    void element(const QString& name, const QString& value, const QString& indent = {});
    void element(const QString& name, qint64 value);
    // An empty line between parts of a file.
    void blank_line();
    // An element with attributes only, as <name a="1"/> (or <name a="1" /> once
    // set_blank_before_empty_end is on).
    void empty(const QString& name, const XmlAttributes& attributes, const QString& indent = {});
    void set_blank_before_empty_end(bool on) { blank_before_empty_end_ = on; }
    // Start tag with attributes, value and end tag on one line: <name a="1">value</name>.
    void element_with_attributes(const QString& name, const XmlAttributes& attributes, const QString& value,
                                 const QString& indent = {});

    // The whole document in its encoding (UTF-8 with a byte-order mark); throws XmlError while an
    // element is still open.
    QByteArray bytes() const;

private:
    void line(const QString& text);
    QString start_tag(const QString& name, const XmlAttributes& attributes, bool closed) const;

    XmlEncoding encoding_;
    XmlLayout layout_;
    bool blank_before_empty_end_ = false;
    QString text_;
    QStringList open_;
};

// & < > " ' as entity references, CR, LF and tab as character references (a value stays on its line
// and an attribute keeps them). Throws XmlError naming `element` for a character XML cannot hold.
QString escape_xml(const QString& value, const QString& element = {});

} // namespace morvel::xml
