#pragma once
#include "platform/report/report_document.h"

#include <QImage>
#include <QString>

#include <map>

namespace morvel::test {

// The colour a pixel's ink is closest to: "black", "red", "green", "blue"; blank for paper.
inline QString ink_name(QRgb pixel) {
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (std::min({r, g, b}) > 200) return {};
    if (r > g + 60 && r > b + 60) return QStringLiteral("red");
    if (g > r + 40 && g > b + 40) return QStringLiteral("green");
    if (b > r + 60 && b > g + 60) return QStringLiteral("blue");
    if (std::max({r, g, b}) - std::min({r, g, b}) < 40) return QStringLiteral("black");
    return QStringLiteral("other");
}

// The ink of the first printing of the field `expression` whose text is `text` (blanks around it
// aside), read from the painted page: the colour most of its inked pixels have; blank when no such
// printing has ink.
inline QString ink_of_field(const report::ReportDocument& doc, const QString& expression, const QString& text) {
    constexpr double dpi = 200, k = dpi / 25.4;
    const report::Report& r = doc.report();
    for (const report::BandInstance& inst : doc.instances()) {
        const report::Band& band = r.bands[size_t(inst.band)];
        for (size_t i = 0; i < band.items.size(); ++i) {
            const report::Item& item = band.items[i];
            if (item.kind != report::ItemKind::Field || item.text != expression || !inst.items[i].visible) continue;
            if (doc.item_text(inst, int(i)).trimmed() != text) continue;
            const QImage page = doc.page_image(inst.page, dpi);
            const QRectF mm(item.rect.x() + r.page.left, item.rect.y() + inst.y, item.rect.width(), item.rect.height());
            std::map<QString, int> counts;
            for (int y = int(mm.top() * k); y < int(mm.bottom() * k) && y < page.height(); ++y)
                for (int x = int(mm.left() * k); x < int(mm.right() * k) && x < page.width(); ++x)
                    if (const QString ink = ink_name(page.pixel(x, y)); !ink.isEmpty()) ++counts[ink];
            QString best;
            int most = 0;
            for (const auto& [ink, n] : counts)
                if (n > most) best = ink, most = n;
            return best;
        }
    }
    return {};
}

} // namespace morvel::test
