#include "shared/core/xml/xml_writer.h"

#include "platform/code_page.h"

#include <vector>


namespace morvel::xml {

namespace {

// The code points of a text; a lone surrogate comes out as 0xFFFFFFFF, which nothing can hold.
std::vector<char32_t> code_points(const QString& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.push_back(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            out.push_back(c.isSurrogate() ? 0xFFFFFFFF : c.unicode());
        }
    }
    return out;
}

bool xml_can_hold(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

QString character_reference(char32_t c) { return QStringLiteral("&#%1;").arg(static_cast<uint>(c)); }

// Characters windows-1250 lacks become references; the rest keeps its bytes.
QByteArray to_windows_1250(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t c : code_points(text)) {
        const QString one = QString::fromUcs4(&c, 1);
        const QByteArray encoded = to_code_page(one, CodePage::Windows1250);
        const bool lost = encoded == "?" && c != U'?';
        out += lost ? character_reference(c).toLatin1() : encoded;
    }
    return out;
}

} // namespace

QString escape_xml(const QString& value, const QString& element) {
    QString out;
    out.reserve(value.size());
    for (const char32_t c : code_points(value)) {
        if (!xml_can_hold(c))
            throw XmlError(QStringLiteral("Hodnota prvku „%1“ obsahuje znak, který soubor XML nemůže nést.")
                               .arg(element));
        switch (c) {
        case U'&': out += QStringLiteral("&amp;"); break;
        case U'<': out += QStringLiteral("&lt;"); break;
        case U'>': out += QStringLiteral("&gt;"); break;
        case U'"': out += QStringLiteral("&quot;"); break;
        case U'\'': out += QStringLiteral("&apos;"); break;
        case 0x9:
        case 0xA:
        case 0xD: out += character_reference(c); break;
        default: out += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

XmlWriter::XmlWriter(XmlEncoding encoding, XmlLayout layout, const QString& declaration)
    : encoding_(encoding), layout_(layout) {
    if (!declaration.isEmpty()) line(declaration);
    else
        line(encoding == XmlEncoding::Windows1250 ? QStringLiteral(R"(<?xml version="1.0" encoding="windows-1250"?>)")
                                                  : QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
}

void XmlWriter::line(const QString& text) {
    text_ += text + (layout_ == XmlLayout::OneLine ? QStringLiteral(" ") : QStringLiteral("\r\n"));
}

QString XmlWriter::start_tag(const QString& name, const XmlAttributes& attributes, bool closed) const {
    QString tag = QLatin1Char('<') + name;
    for (const auto& a : attributes)
        tag += (a.own_line ? (layout_ == XmlLayout::OneLine ? QStringLiteral(" ") : QStringLiteral("\r\n"))
                           : QStringLiteral(" ")) +
               QStringLiteral("%1=\"%2\"").arg(a.name, escape_xml(a.value, name + QLatin1Char('@') + a.name));
    if (!closed) return tag + QLatin1Char('>');
    return tag + (blank_before_empty_end_ ? QStringLiteral(" />") : QStringLiteral("/>"));
}

void XmlWriter::open(const QString& name, const XmlAttributes& attributes, const QString& indent) {
    line(indent + start_tag(name, attributes, false));
    open_.append(name);
}

void XmlWriter::close(const QString& indent) {
    if (open_.isEmpty()) throw XmlError(QStringLiteral("Soubor XML nemá otevřený prvek, který by šlo uzavřít."));
    line(indent + QStringLiteral("</%1>").arg(open_.takeLast()));
}

void XmlWriter::element(const QString& name, const QString& value, const QString& indent) {
    line(indent + QStringLiteral("<%1>%2</%1>").arg(name, escape_xml(value, name)));
}

void XmlWriter::element(const QString& name, qint64 value) { element(name, QString::number(value)); }

void XmlWriter::blank_line() { line(QString()); }

void XmlWriter::empty(const QString& name, const XmlAttributes& attributes, const QString& indent) {
    line(indent + start_tag(name, attributes, true));
}

void XmlWriter::element_with_attributes(const QString& name, const XmlAttributes& attributes, const QString& value,
                                        const QString& indent) {
    line(indent + start_tag(name, attributes, false) + escape_xml(value, name) + QStringLiteral("</%1>").arg(name));
}

QByteArray XmlWriter::bytes() const {
    if (!open_.isEmpty())
        throw XmlError(QStringLiteral("Prvek „%1“ souboru XML není uzavřen.").arg(open_.last()));
    if (encoding_ == XmlEncoding::Windows1250) return to_windows_1250(text_);
    if (encoding_ == XmlEncoding::Utf8) return text_.toUtf8();
    return QByteArray("\xEF\xBB\xBF") + text_.toUtf8();
}

} // namespace morvel::xml
