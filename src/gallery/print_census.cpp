#include "gallery/print_census.h"

#include "platform/report/report_document.h"

#include <QFontMetricsF>
#include <QImage>
#include <QSet>

#include <algorithm>

namespace morvel::gallery {

namespace {

// Texts are measured as the pages are painted on paper and in the preview as wide as the window:
// letters hinted to a screen's pixels run wider than on paper, and a text must fit on both.
constexpr double resolutions[] = {300, 110, 150};
// Less than this is not seen on paper.
constexpr double slack_mm = 0.3;

struct PrintedText {
    QString text;
    QRectF box;  // mm on the page: the item's room
    QRectF ink;  // mm on the page: where its letters stand
};

QRectF to_px(const QRectF& mm, double px_per_mm) {
    return {mm.x() * px_per_mm, mm.y() * px_per_mm, mm.width() * px_per_mm, mm.height() * px_per_mm};
}
QRectF to_mm(const QRectF& px, double px_per_mm) {
    return {px.x() / px_per_mm, px.y() / px_per_mm, px.width() / px_per_mm, px.height() / px_per_mm};
}

QImage device_of(double dpi) {
    QImage device(10, 10, QImage::Format_RGB32);
    device.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    device.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    return device;
}

QString quoted(const QString& text) {
    QString line = text.simplified();
    if (line.size() > 40) line = line.left(39) + QChar(0x2026);
    return QLatin1Char('"') + line + QLatin1Char('"');
}

// The texts of a page where the painter puts them (report_document.cpp: the item's rect less half a
// millimetre each side, a word-wrapped item of a stretching band as tall as its band).
QList<PrintedText> page_texts(const report::ReportDocument& doc, int page, QList<QImage>& devices) {
    QList<PrintedText> texts;
    const report::Report& r = doc.report();
    const auto [first, last] = doc.page_instances(page);
    for (int n = first; n < last; ++n) {
        const report::BandInstance& inst = doc.instances()[size_t(n)];
        const report::Band& band = r.bands[size_t(inst.band)];
        for (size_t i = 0; i < band.items.size(); ++i) {
            const report::Item& item = band.items[i];
            if (!item.has_text() || !inst.items[i].visible) continue;
            const QString text = doc.item_text(inst, int(i));
            if (text.trimmed().isEmpty()) continue;
            QRectF box(item.rect.x() + r.page.left, item.rect.y() + inst.y, item.rect.width(), item.rect.height());
            if (band.stretch && item.word_wrap) box.setHeight(std::max(box.height(), inst.height - item.rect.y()));
            const QRectF room = box.adjusted(0.5, 0, -0.5, 0);
            int flags = int(item.align);
            if (item.word_wrap) flags |= Qt::TextWordWrap;
            QRectF ink;
            for (QImage& device : devices) {
                const double px_per_mm = device.dotsPerMeterX() / 1000.0;
                const QFontMetricsF metrics(doc.item_font(inst.band, int(i)), &device);
                QRectF on_device = to_mm(metrics.boundingRect(to_px(room, px_per_mm), flags, text), px_per_mm);
                // A line's box holds room above the capitals and below the descenders that stays blank.
                const double blank = (metrics.height() - metrics.capHeight() - metrics.descent()) / px_per_mm / 2;
                on_device.adjust(0, blank, 0, -blank / 2);
                ink = ink.isNull() ? on_device : ink.united(on_device);
            }
            texts << PrintedText{text, room, ink};
        }
    }
    return texts;
}

} // namespace

QStringList print_faults(const report::ReportDocument& doc, int max_pages) {
    QList<QImage> devices;
    for (double dpi : resolutions) devices << device_of(dpi);
    const report::PageSetup& setup = doc.report().page;
    const QRectF paper(0, 0, setup.page_width(), setup.page_height());
    // A fault of a band repeats on every page it prints on: it is told once, on its first page.
    QStringList faults;
    QSet<QString> told;
    const auto fault = [&](int page, const QString& what) {
        if (!told.contains(what)) faults << QStringLiteral("page %1: ").arg(page + 1) + what;
        told.insert(what);
    };
    for (int page = 0; page < std::min(doc.page_count(), max_pages); ++page) {
        const QList<PrintedText> texts = page_texts(doc, page, devices);
        for (const PrintedText& t : texts) {
            if (t.ink.width() > t.box.width() + slack_mm || t.ink.height() > t.box.height() + 1.0)
                fault(page, QStringLiteral("%1 leaves its box: needs %2×%3 mm, has %4×%5")
                                .arg(quoted(t.text))
                                .arg(t.ink.width(), 0, 'f', 1)
                                .arg(t.ink.height(), 0, 'f', 1)
                                .arg(t.box.width(), 0, 'f', 1)
                                .arg(t.box.height(), 0, 'f', 1));
            if (!paper.contains(t.ink)) fault(page, QStringLiteral("%1 runs off the paper").arg(quoted(t.text)));
        }
        for (int a = 0; a < texts.size(); ++a)
            for (int b = a + 1; b < texts.size(); ++b) {
                const QRectF both = texts[a].ink & texts[b].ink;
                if (both.width() > slack_mm && both.height() > slack_mm)
                    fault(page, QStringLiteral("%1 and %2 overlap").arg(quoted(texts[a].text), quoted(texts[b].text)));
            }
    }
    return faults;
}

} // namespace morvel::gallery
