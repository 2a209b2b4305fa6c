#include "platform/report/markup_text.h"

#include <QRegularExpression>

namespace morvel::report {

namespace {

// An allowed tag at `pos`: its canonical form ("<b>", "</p>", "<br>") and length; empty when none.
QString allowed_tag(const QString& text, qsizetype pos, qsizetype& length) {
    static const QRegularExpression tag(QStringLiteral(R"(<\s*(/?)\s*(b|i|u|p|br)\s*(/?)\s*>)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = tag.match(text, pos, QRegularExpression::NormalMatch,
                                                    QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch()) return {};
    length = m.capturedLength();
    const QString name = m.captured(2).toLower();
    if (name == QLatin1String("br")) return QStringLiteral("<br>");
    return QLatin1Char('<') + m.captured(1) + name + QLatin1Char('>');
}

} // namespace

QString markup_html(const QString& text) {
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('<')) {
            qsizetype length = 0;
            const QString tag = allowed_tag(text, i, length);
            if (!tag.isEmpty()) {
                out += tag;
                i += length - 1;
                continue;
            }
            out += QStringLiteral("&lt;");
        } else if (c == QLatin1Char('>')) {
            out += QStringLiteral("&gt;");
        } else if (c == QLatin1Char('&')) {
            out += QStringLiteral("&amp;");
        } else if (c == QLatin1Char('"')) {
            out += QStringLiteral("&quot;");
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("<br>");
        } else if (c != QLatin1Char('\r')) {
            out += c;
        }
    }
    return out;
}

QString markup_plain(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('<')) {
            qsizetype length = 0;
            const QString tag = allowed_tag(text, i, length);
            if (!tag.isEmpty()) {
                if (tag == QLatin1String("<br>") || tag == QLatin1String("</p>")) out += QLatin1Char('\n');
                i += length - 1;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

} // namespace morvel::report
