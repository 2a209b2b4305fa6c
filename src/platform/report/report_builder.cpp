#include "platform/report/report_builder.h"

#include "platform/report/report_error.h"

namespace morvel::report {

ReportBuilder::ReportBuilder(const QString& name, const QString& title) {
    report_.name = name;
    report_.title = title;
}

ReportBuilder& ReportBuilder::paper(const PageSetup& page) {
    report_.page = page;
    return *this;
}

ReportBuilder& ReportBuilder::landscape() {
    report_.page.orientation = Orientation::Landscape;
    return *this;
}

ReportBuilder& ReportBuilder::margins(double left, double top, double right, double bottom) {
    report_.page.left = left;
    report_.page.top = top;
    report_.page.right = right;
    report_.page.bottom = bottom;
    return *this;
}

ReportBuilder& ReportBuilder::master(const QString& dataset) {
    set_report_dataset(report_, dataset);
    return *this;
}

ReportBuilder& ReportBuilder::uses(const QString& dataset) {
    if (!report_.datasets.contains(dataset, Qt::CaseInsensitive)) report_.datasets << dataset;
    return *this;
}

ReportBuilder& ReportBuilder::variable(const QString& name) {
    if (!report_.variables.contains(name, Qt::CaseInsensitive)) report_.variables << name;
    return *this;
}

ReportBuilder& ReportBuilder::tag(int designed_width_mm) {
    report_.tag = designed_width_mm;
    return *this;
}

ReportBuilder& ReportBuilder::default_font(const FontStyle& font) {
    font_ = font;
    return *this;
}

ReportBuilder& ReportBuilder::add_band(BandKind kind, double height, const QString& name, int level) {
    Band b;
    b.kind = kind;
    b.height = height;
    b.name = name;
    b.level = level;
    report_.bands.push_back(std::move(b));
    return *this;
}

ReportBuilder& ReportBuilder::title(double h, const QString& n) { return add_band(BandKind::Title, h, n); }
ReportBuilder& ReportBuilder::page_header(double h, const QString& n) { return add_band(BandKind::PageHeader, h, n); }
ReportBuilder& ReportBuilder::column_header(double h, const QString& n) {
    return add_band(BandKind::ColumnHeader, h, n);
}
ReportBuilder& ReportBuilder::group_header(int level, const QString& condition, double h, const QString& n) {
    add_band(BandKind::GroupHeader, h, n, level);
    band().condition = condition;
    return *this;
}
ReportBuilder& ReportBuilder::group_footer(int level, double h, const QString& n) {
    return add_band(BandKind::GroupFooter, h, n, level);
}
ReportBuilder& ReportBuilder::detail(double h, const QString& n) { return add_band(BandKind::Detail, h, n); }
ReportBuilder& ReportBuilder::summary(double h, const QString& n) { return add_band(BandKind::Summary, h, n); }
ReportBuilder& ReportBuilder::page_footer(double h, const QString& n) { return add_band(BandKind::PageFooter, h, n); }

ReportBuilder& ReportBuilder::stretch() {
    band().stretch = true;
    return *this;
}
ReportBuilder& ReportBuilder::new_page_before() {
    band().new_page_before = true;
    return *this;
}
ReportBuilder& ReportBuilder::repeat_on_new_page() {
    band().repeat_on_new_page = true;
    return *this;
}
ReportBuilder& ReportBuilder::hidden() {
    band().visible = false;
    return *this;
}
ReportBuilder& ReportBuilder::on_print(std::function<void(BandEvent&)> callback) {
    band().before_print = std::move(callback);
    return *this;
}

ReportBuilder& ReportBuilder::add_item(ItemKind kind, const QString& text, QRectF rect) {
    Item i;
    i.kind = kind;
    i.text = text;
    i.rect = rect;
    i.font = font_;
    band().items.push_back(std::move(i));
    return *this;
}

ReportBuilder& ReportBuilder::text(const QString& t, double x, double y, double w, double h) {
    return add_item(ItemKind::Text, t, QRectF(x, y, w, h));
}
ReportBuilder& ReportBuilder::field(const QString& e, double x, double y, double w, double h) {
    return add_item(ItemKind::Field, e, QRectF(x, y, w, h));
}
ReportBuilder& ReportBuilder::line(double x1, double y1, double x2, double y2, double width) {
    add_item(ItemKind::Line, {}, QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    item().line_width = width;
    return *this;
}
ReportBuilder& ReportBuilder::box(double x, double y, double w, double h, double width) {
    add_item(ItemKind::Box, {}, QRectF(x, y, w, h));
    item().line_width = width;
    return *this;
}
ReportBuilder& ReportBuilder::image(const QImage& img, double x, double y, double w, double h) {
    add_item(ItemKind::Image, {}, QRectF(x, y, w, h));
    item().image = img;
    return *this;
}

ReportBuilder& ReportBuilder::name(const QString& n) {
    item().name = n;
    return *this;
}
ReportBuilder& ReportBuilder::size(double points) {
    item().font.size = points;
    return *this;
}
ReportBuilder& ReportBuilder::bold() {
    item().font.bold = true;
    return *this;
}
ReportBuilder& ReportBuilder::italic() {
    item().font.italic = true;
    return *this;
}
ReportBuilder& ReportBuilder::right() { return align(Qt::AlignRight | Qt::AlignVCenter); }
ReportBuilder& ReportBuilder::center() { return align(Qt::AlignHCenter | Qt::AlignVCenter); }
ReportBuilder& ReportBuilder::align(Qt::Alignment alignment) {
    item().align = alignment;
    return *this;
}
ReportBuilder& ReportBuilder::wrap() {
    item().word_wrap = true;
    return *this;
}
ReportBuilder& ReportBuilder::frame(int sides) {
    item().frame = sides;
    return *this;
}
ReportBuilder& ReportBuilder::format(const QString& f) {
    item().format = f;
    return *this;
}
ReportBuilder& ReportBuilder::formatter(std::function<QString(const QVariant&)> f) {
    item().formatter = std::move(f);
    return *this;
}
ReportBuilder& ReportBuilder::to_band() {
    item().align_to_band = true;
    return *this;
}

ReportBuilder& ReportBuilder::color(const QColor& color) {
    item().color = color;
    return *this;
}

ReportBuilder& ReportBuilder::color_from(const QString& expression) {
    item().color_expr = expression;
    return *this;
}

Band& ReportBuilder::band() {
    if (report_.bands.empty()) throw ReportError(QStringLiteral("Sestava zatím nemá žádný pás."));
    return report_.bands.back();
}

Item& ReportBuilder::item() {
    if (band().items.empty()) throw ReportError(QStringLiteral("Pás sestavy zatím nemá žádný prvek."));
    return band().items.back();
}

} // namespace morvel::report
