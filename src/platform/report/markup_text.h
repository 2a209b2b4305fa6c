#pragma once
#include <QString>

namespace morvel::report {

// Texts a user types for a template may carry a few tags: <b>, <i>, <u>, <br> and <p> (no
// attributes). Everything else is text: a link, an image or a style a user or a card brings in is
// shown as typed, never followed or loaded.

// The HTML a text document draws: the allowed tags kept, every other character escaped, line
// breaks as <br>.
QString markup_html(const QString& text);
// The same text without its tags, for outputs that carry no formatting (text, HTML, workbook).
QString markup_plain(const QString& text);

} // namespace morvel::report
