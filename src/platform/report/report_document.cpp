#include "platform/report/report_document.h"

#include "platform/report/expression.h"
#include "platform/report/markup_text.h"
#include "platform/report/paginator.h"
#include "platform/report/value_format.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPen>
#include <QTextDocument>

namespace morvel::report {

QFont make_font(const FontStyle& def) {
    QFont font(def.family);
    font.setPointSizeF(def.size > 0 ? def.size : 9);
    font.setBold(def.bold);
    font.setItalic(def.italic);
    font.setUnderline(def.underline);
    // Ligature glyphs ("fi") would leave words of an exported PDF unfindable by a text search.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

ReportDocument::ReportDocument(Report report, DataSources sources)
    : report_(std::move(report)), sources_(std::move(sources)) {
    for (const Band& band : report_.bands) {
        std::vector<QFont> fonts;
        for (const Item& item : band.items) fonts.push_back(make_font(item.font));
        fonts_.push_back(std::move(fonts));
    }
    paginator_ = std::make_unique<Paginator>(*this);
}

ReportDocument::~ReportDocument() = default;

bool ReportDocument::step(int max_rows) {
    if (paginator_ && paginator_->step(max_rows)) paginator_.reset();
    return finished();
}

void ReportDocument::run_to_end() {
    while (!step(1 << 20)) {
    }
}

int ReportDocument::percent_done() const {
    return paginator_ ? paginator_->percent_done() : 100;
}

std::pair<int, int> ReportDocument::page_instances(int page) const {
    if (page < 0 || page >= page_count()) return {0, 0};
    const int last = page + 1 < page_count() ? page_first_[size_t(page + 1)] : int(instances_.size());
    return {page_first_[size_t(page)], last};
}

QString ReportDocument::item_text(const BandInstance& instance, int index) const {
    const Item& item = report_.bands[size_t(instance.band)].items[size_t(index)];
    const QString text = formatted_text(instance, index);
    return item.markup ? markup_plain(text) : text;
}

QString ReportDocument::item_markup(const BandInstance& instance, int index) const {
    return markup_html(formatted_text(instance, index));
}

QString ReportDocument::formatted_text(const BandInstance& instance, int index) const {
    const Item& item = report_.bands[size_t(instance.band)].items[size_t(index)];
    const QVariant& value = instance.items[size_t(index)].value;
    QString text;
    if (item.kind == ItemKind::Text && value.isNull()) text = item.text;
    else if (item.formatter) text = item.formatter(value);
    else text = format_value(value, item.format);
    return fill_page_marks(text, instance.page + 1, page_count());
}

namespace {

// The text document lays out by the painter's device, so a 600 dpi PDF and the preview agree.
void draw_markup(QPainter& p, const QRectF& r, const QFont& font, const QColor& color, const QString& html) {
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(p.device());
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setTextWidth(r.width());
    doc.setHtml(html);
    p.save();
    p.translate(r.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, color);
    context.clip = QRectF(0, 0, r.width(), r.height());
    p.setClipRect(context.clip, Qt::IntersectClip);
    doc.documentLayout()->draw(&p, context);
    p.restore();
}

void draw_frame(QPainter& p, const QRectF& r, int frame) {
    if (frame & FrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
    if (frame & FrameTop) p.drawLine(r.topLeft(), r.topRight());
    if (frame & FrameRight) p.drawLine(r.topRight(), r.bottomRight());
    if (frame & FrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
}

} // namespace

void ReportDocument::paint_page(QPainter& p, int page) const {
    const double k = p.device()->logicalDpiX() / 25.4;  // device units per mm
    const double left = report_.page.left;
    const auto [first, last] = page_instances(page);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (int n = first; n < last; ++n) {
        const BandInstance& inst = instances_[size_t(n)];
        const Band& band = report_.bands[size_t(inst.band)];
        for (size_t i = 0; i < band.items.size(); ++i) {
            const Item& item = band.items[i];
            if (!inst.items[i].visible) continue;
            QRectF r(item.rect.x() + left, item.rect.y() + inst.y, item.rect.width(), item.rect.height());
            if (band.stretch && item.word_wrap) r.setHeight(std::max(r.height(), inst.height - item.rect.y()));
            const QRectF px(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
            const QColor& color = inst.items[i].color.isValid() ? inst.items[i].color : item.color;
            p.setPen(QPen(color, std::max(1.0, item.line_width * k)));
            p.setBrush(Qt::NoBrush);
            switch (item.kind) {
            case ItemKind::Line:
                p.drawLine(px.topLeft(), px.bottomRight());
                break;
            case ItemKind::Box:
                p.drawRect(px);
                break;
            case ItemKind::Image:
                if (!item.image.isNull()) p.drawImage(px, item.image);
                break;
            case ItemKind::Text:
            case ItemKind::Field: {
                draw_frame(p, px, item.frame);
                p.setFont(fonts_[size_t(inst.band)][i]);
                const double pad = 0.5 * k;
                if (item.markup) {
                    draw_markup(p, px.adjusted(pad, 0, -pad, 0), fonts_[size_t(inst.band)][i], color,
                                item_markup(inst, int(i)));
                    break;
                }
                int flags = int(item.align);
                if (item.word_wrap) flags |= Qt::TextWordWrap;
                p.drawText(px.adjusted(pad, 0, -pad, 0), flags, item_text(inst, int(i)));
                break;
            }
            }
        }
    }
    p.restore();
}

QImage ReportDocument::page_image(int page, double dpi) const {
    const double k = dpi / 25.4;
    QImage image(QSize(int(report_.page.page_width() * k + 0.5), int(report_.page.page_height() * k + 0.5)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    QPainter painter(&image);
    paint_page(painter, page);
    return image;
}

} // namespace morvel::report
