#pragma once
#include "platform/report/band_event.h"
#include "platform/report/report_model.h"

namespace morvel::report {

// Builds a fixed report form in code. Band calls start a band; item calls add to the last band;
// item modifiers change the last item.
//
//   ReportBuilder b("qrDenik", "Účetní deník");
//   b.master("denik").page_header(8).text("Účetní deník", 0, 0, 120, 6).size(12).bold();
//   b.detail(5).field("castka", 150, 0, 30, 5).format("# ##0.00").right();
class ReportBuilder {
public:
    ReportBuilder(const QString& name, const QString& title);

    ReportBuilder& paper(const PageSetup& page);
    ReportBuilder& landscape();
    ReportBuilder& margins(double left, double top, double right, double bottom);
    ReportBuilder& master(const QString& dataset);
    ReportBuilder& uses(const QString& dataset);
    ReportBuilder& variable(const QString& name);
    ReportBuilder& tag(int designed_width_mm);
    ReportBuilder& default_font(const FontStyle& font);

    ReportBuilder& title(double height, const QString& name = {});
    ReportBuilder& page_header(double height, const QString& name = {});
    ReportBuilder& column_header(double height, const QString& name = {});
    ReportBuilder& group_header(int level, const QString& condition, double height, const QString& name = {});
    ReportBuilder& group_footer(int level, double height, const QString& name = {});
    ReportBuilder& detail(double height, const QString& name = {});
    ReportBuilder& summary(double height, const QString& name = {});
    ReportBuilder& page_footer(double height, const QString& name = {});
    // Modifiers of the last band.
    ReportBuilder& stretch();
    ReportBuilder& new_page_before();
    ReportBuilder& repeat_on_new_page();
    ReportBuilder& hidden();
    ReportBuilder& on_print(std::function<void(BandEvent&)> callback);

    ReportBuilder& text(const QString& text, double x, double y, double w, double h);
    ReportBuilder& field(const QString& expression, double x, double y, double w, double h);
    ReportBuilder& line(double x1, double y1, double x2, double y2, double width = 0.2);
    ReportBuilder& box(double x, double y, double w, double h, double width = 0.2);
    ReportBuilder& image(const QImage& image, double x, double y, double w, double h);
    // Modifiers of the last item.
    ReportBuilder& name(const QString& name);
    ReportBuilder& size(double points);
    ReportBuilder& bold();
    ReportBuilder& italic();
    ReportBuilder& right();
    ReportBuilder& center();
    ReportBuilder& align(Qt::Alignment alignment);
    ReportBuilder& wrap();
    ReportBuilder& frame(int sides = FrameAll);
    ReportBuilder& format(const QString& format);
    ReportBuilder& formatter(std::function<QString(const QVariant&)> formatter);
    ReportBuilder& to_band();
    ReportBuilder& color(const QColor& color);
    ReportBuilder& color_from(const QString& expression);  // a colour name per printing; blank keeps the item's

    const Report& report() const { return report_; }
    Report build() const { return report_; }

private:
    ReportBuilder& add_band(BandKind kind, double height, const QString& name, int level = 0);
    ReportBuilder& add_item(ItemKind kind, const QString& text, QRectF rect);
    Band& band();
    Item& item();

    Report report_;
    FontStyle font_;
};

} // namespace morvel::report
