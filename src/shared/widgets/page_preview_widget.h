#pragma once
#include <QImage>
#include <QWidget>

#include <functional>

namespace morvel::report {
class ReportDocument;
}

namespace morvel {

// Shows one page of a report document at a zoom; the page is painted when it is shown.
class PagePreviewWidget : public QWidget {
public:
    enum class Zoom { WholePage, PageWidth, Percent };
    explicit PagePreviewWidget(QWidget* parent = nullptr);

    void set_document(const report::ReportDocument* doc, int page);  // page 0-based
    void set_zoom(Zoom zoom, double percent = 100);
    Zoom zoom() const { return zoom_; }
    double percent() const { return percent_; }
    void zoom_in();  // +10 percent of the size shown
    // Fits the whole page or the page width into this size.
    void fit_into(const QSize& viewport);
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    void refresh();

    const report::ReportDocument* doc_ = nullptr;
    int page_ = 0;
    Zoom zoom_ = Zoom::WholePage;
    double percent_ = 100;
    QSize viewport_{800, 600};
    QImage image_;
};

} // namespace morvel
