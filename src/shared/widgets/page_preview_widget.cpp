#include "shared/widgets/page_preview_widget.h"

#include "platform/report/report_document.h"

#include <QPainter>

namespace morvel {

namespace {
constexpr double screen_dpi = 96;
}

PagePreviewWidget::PagePreviewWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Preview"));
}

void PagePreviewWidget::set_document(const report::ReportDocument* doc, int page) {
    doc_ = doc;
    page_ = page;
    refresh();
}

void PagePreviewWidget::set_zoom(Zoom zoom, double percent) {
    zoom_ = zoom;
    if (zoom == Zoom::Percent) percent_ = percent;
    refresh();
}

void PagePreviewWidget::zoom_in() { set_zoom(Zoom::Percent, percent_ + 10); }

void PagePreviewWidget::fit_into(const QSize& viewport) {
    viewport_ = viewport;
    if (zoom_ != Zoom::Percent) refresh();
}

void PagePreviewWidget::refresh() {
    image_ = QImage();
    if (doc_ && page_ >= 0 && page_ < doc_->page_count()) {
        const auto& page = doc_->report().page;
        const double w100 = page.page_width() / 25.4 * screen_dpi;
        const double h100 = page.page_height() / 25.4 * screen_dpi;
        if (zoom_ == Zoom::WholePage)
            percent_ = 100 * std::min((viewport_.width() - 20) / w100, (viewport_.height() - 20) / h100);
        else if (zoom_ == Zoom::PageWidth)
            percent_ = 100 * (viewport_.width() - 20) / w100;
        percent_ = std::clamp(percent_, 10.0, 800.0);
        image_ = doc_->page_image(page_, screen_dpi * percent_ / 100);
    }
    setFixedSize(image_.isNull() ? QSize(1, 1) : image_.size() + QSize(20, 20));
    update();
}

void PagePreviewWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    if (!image_.isNull()) p.drawImage(10, 10, image_);
}

void PagePreviewWidget::mousePressEvent(QMouseEvent*) {
    if (clicked) clicked();
}

} // namespace morvel
