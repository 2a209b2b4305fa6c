#include "platform/report/paginator.h"

#include "platform/report/report_error.h"
#include "platform/report/value_format.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QScopedValueRollback>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace morvel::report {

namespace {
constexpr double measure_dpi = 1200;
// The preview draws the pages at a screen's resolution, where letters hinted to its pixels run
// wider: a text that just fits a line on paper wraps there, and its band must hold both lines.
constexpr double preview_dpis[] = {110, 150};
}

// Evaluation over one row and one scope of sums.
class Paginator::Context : public EvalContext {
public:
    Context(const Paginator& p, const Row& row, int scope) : p_(p), row_(row), scope_(scope) {}
    QVariant symbol(int slot) const override {
        if (slot < p_.master_fields_) return slot < int(row_.size()) ? row_[size_t(slot)] : QVariant();
        return p_.fixed_[size_t(slot - p_.master_fields_)].second;
    }
    QVariant aggregate(int id) const override {
        if (p_.aggregates_[size_t(id)].empty()) return p_.counts_[size_t(scope_)];
        if (p_.running_[size_t(id)]) return p_.printed_sums_[size_t(id)];
        return p_.sums_[size_t(scope_)][size_t(id)];
    }
    const Row& row() const { return row_; }

private:
    const Paginator& p_;
    const Row& row_;
    int scope_;
};

Paginator::Paginator(ReportDocument& doc) : doc_(doc), report_(doc.report_) {
    measure_device_ = QImage(1, 1, QImage::Format_ARGB32);
    measure_device_.setDotsPerMeterX(int(measure_dpi / 0.0254));
    measure_device_.setDotsPerMeterY(int(measure_dpi / 0.0254));
    for (double dpi : preview_dpis) {
        QImage device(1, 1, QImage::Format_ARGB32);
        device.setDotsPerMeterX(int(dpi / 0.0254));
        device.setDotsPerMeterY(int(dpi / 0.0254));
        preview_devices_.push_back(device);
    }
    compile();
}

int Paginator::symbol_slot(const QString& name) const {
    if (master_) {
        QString field = name;
        const int dot = name.indexOf(QLatin1Char('.'));
        if (dot > 0 && name.left(dot).compare(report_.master, Qt::CaseInsensitive) == 0) field = name.mid(dot + 1);
        const int index = master_->field_index(field);
        if (index >= 0) return index;
    }
    for (size_t i = 0; i < fixed_.size(); ++i)
        if (fixed_[i].first.compare(name, Qt::CaseInsensitive) == 0) return master_fields_ + int(i);
    return -1;
}

QVariant Paginator::lookup(const QString& name, const Row& row) const {
    const int slot = symbol_slot(name);
    if (slot < 0) return {};
    return Context(*this, row, ReportScope).symbol(slot);
}

int Paginator::find_band(BandKind kind, int level) const {
    for (size_t i = 0; i < report_.bands.size(); ++i)
        if (report_.bands[i].kind == kind &&
            ((kind != BandKind::GroupHeader && kind != BandKind::GroupFooter) || report_.bands[i].level == level))
            return int(i);
    return -1;
}

int Paginator::scope_of(const Band& band) const {
    switch (band.kind) {
    case BandKind::GroupHeader:
    case BandKind::GroupFooter:
        return FirstGroupScope + band.level;
    case BandKind::PageHeader:
    case BandKind::PageFooter:
        return PageScope;
    default:
        return ReportScope;
    }
}

void Paginator::compile() {
    const DataSources& sources = doc_.sources_;
    QStringList names = report_.datasets;
    if (!report_.master.isEmpty() && !names.contains(report_.master, Qt::CaseInsensitive))
        names.prepend(report_.master);
    for (const QString& name : names)
        if (!sources.dataset(name))
            throw ReportError(QStringLiteral("Sestava „%1“ potřebuje datovou sadu „%2“, která nebyla předána.")
                                  .arg(report_.title.isEmpty() ? report_.name : report_.title, name));
    if (!report_.master.isEmpty()) {
        master_ = sources.dataset(report_.master);
        master_fields_ = int(master_->field_names().size());
        master_rows_ = master_->row_count();
    }
    for (const QString& name : names) {
        if (name.compare(report_.master, Qt::CaseInsensitive) == 0) continue;
        auto ds = sources.dataset(name);
        const bool has_row = ds->first();
        const QStringList fields = ds->field_names();
        for (int i = 0; i < fields.size(); ++i)
            fixed_.emplace_back(name + QLatin1Char('.') + fields[i], has_row ? ds->value(i) : QVariant());
    }
    QStringList variables = report_.variables;
    for (auto it = sources.variables().begin(); it != sources.variables().end(); ++it)
        if (!variables.contains(it.key(), Qt::CaseInsensitive)) variables << it.key();
    for (const QString& v : variables) fixed_.emplace_back(v, sources.variable(v));

    Resolver resolver;
    resolver.symbol = [this](const QString& name) { return symbol_slot(name); };
    resolver.aggregate = [this](const Expression& argument, bool running) {
        aggregates_.push_back(argument);
        running_.push_back(running);
        return int(aggregates_.size()) - 1;
    };
    for (const Band& band : report_.bands) {
        std::vector<Expression> exprs, colors;
        for (const Item& item : band.items) {
            exprs.push_back(item.kind == ItemKind::Field ? Expression::compile(item.text, resolver) : Expression());
            colors.push_back(item.color_expr.trimmed().isEmpty() ? Expression()
                                                                 : Expression::compile(item.color_expr, resolver));
        }
        item_exprs_.push_back(std::move(exprs));
        color_exprs_.push_back(std::move(colors));
        print_if_.push_back(band.print_if.trimmed().isEmpty() ? Expression() : Expression::compile(band.print_if, resolver));
    }
    const int levels = report_.group_levels();
    for (int level = 0; level < levels; ++level) {
        headers_.push_back(find_band(BandKind::GroupHeader, level));
        footers_.push_back(find_band(BandKind::GroupFooter, level));
        const QString condition = headers_.back() >= 0 ? report_.bands[size_t(headers_.back())].condition : QString();
        conditions_.push_back(condition.trimmed().isEmpty() ? Expression() : Expression::compile(condition, resolver));
    }
    title_ = find_band(BandKind::Title);
    page_header_ = find_band(BandKind::PageHeader);
    column_header_ = find_band(BandKind::ColumnHeader);
    detail_ = find_band(BandKind::Detail);
    summary_ = find_band(BandKind::Summary);
    page_footer_ = find_band(BandKind::PageFooter);
    sums_.assign(size_t(FirstGroupScope + levels), std::vector<double>(aggregates_.size(), 0.0));
    counts_.assign(size_t(FirstGroupScope + levels), 0);
    printed_sums_.assign(aggregates_.size(), 0.0);
    keys_.assign(size_t(levels), QString());
}

int Paginator::percent_done() const {
    if (state_ == State::Done) return 100;
    if (master_rows_ <= 0) return 0;
    return std::min(99, int(100LL * rows_done_ / master_rows_));
}

void Paginator::read_row(Row& row) {
    row.resize(size_t(master_fields_));
    for (int i = 0; i < master_fields_; ++i) row[size_t(i)] = master_->value(i);
}

QString Paginator::group_key(int level, const Row& row) const {
    return value_text(conditions_[size_t(level)].evaluate(Context(*this, row, ReportScope)));
}

void Paginator::reset_scope(int scope) {
    std::fill(sums_[size_t(scope)].begin(), sums_[size_t(scope)].end(), 0.0);
    counts_[size_t(scope)] = 0;
}

void Paginator::accumulate(int scope, const Row& row) {
    Context context(*this, row, scope);
    auto& sums = sums_[size_t(scope)];
    for (size_t i = 0; i < aggregates_.size(); ++i) {
        if (aggregates_[i].empty()) continue;
        const QVariant v = aggregates_[i].evaluate(context);
        if (!v.isNull()) sums[i] += v.toDouble();  // blank is not zero: it is skipped
    }
    ++counts_[size_t(scope)];
}

// After the row's detail band is placed, so that a page footer closing the page before it (and the
// next page's header) carry the rows printed so far.
void Paginator::accumulate_printed(const Row& row) {
    Context context(*this, row, ReportScope);
    for (size_t i = 0; i < aggregates_.size(); ++i) {
        if (!running_[i] || aggregates_[i].empty()) continue;
        const QVariant v = aggregates_[i].evaluate(context);
        if (!v.isNull()) printed_sums_[i] += v.toDouble();
    }
}

bool Paginator::holds_true(const QVariant& v) {
    if (v.isNull()) return false;
    if (is_number(v)) return v.toDouble() != 0;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    return !v.toString().trimmed().isEmpty();
}

void Paginator::open_groups(int from_level, const Row& row) {
    for (int level = from_level; level < int(keys_.size()); ++level) {
        keys_[size_t(level)] = group_key(level, row);
        reset_scope(FirstGroupScope + level);
        const int band = headers_[size_t(level)];
        if (band < 0) continue;
        if (report_.bands[size_t(band)].new_page_before && page_has_body_) {
            end_page(previous_);
            begin_page(row);
        }
        place(band, row);
    }
}

void Paginator::close_groups(int from_level, const Row& row) {
    for (int level = int(keys_.size()) - 1; level >= from_level; --level)
        if (footers_[size_t(level)] >= 0) place(footers_[size_t(level)], row);
}

bool Paginator::step(int max_rows) {
    if (state_ == State::Start) {
        has_row_ = master_ && master_->first();
        if (has_row_) read_row(current_);
        begin_page(current_);
        if (has_row_) open_groups(0, current_);
        state_ = State::Rows;
    }
    for (int done = 0; state_ == State::Rows && done < max_rows; ++done) {
        if (!has_row_) {
            finish(previous_);
            state_ = State::Done;
            break;
        }
        if (rows_done_ > 0) {
            int changed = int(keys_.size());
            for (int level = 0; level < int(keys_.size()); ++level)
                if (group_key(level, current_) != keys_[size_t(level)]) {
                    changed = level;
                    break;
                }
            if (changed < int(keys_.size())) {
                close_groups(changed, previous_);
                open_groups(changed, current_);
            }
        }
        accumulate(ReportScope, current_);
        for (int level = 0; level < int(keys_.size()); ++level) accumulate(FirstGroupScope + level, current_);
        if (detail_ >= 0) place(detail_, current_);
        accumulate(PageScope, current_);
        accumulate_printed(current_);
        ++rows_done_;
        std::swap(previous_, current_);
        has_row_ = master_->next();
        if (has_row_) read_row(current_);
    }
    return state_ == State::Done;
}

int Paginator::open_levels_before(const Band& band) const {
    switch (band.kind) {
    case BandKind::Detail:
        return int(keys_.size());
    case BandKind::GroupHeader:
        return band.level;        // the levels above the one being opened
    case BandKind::GroupFooter:
        return band.level + 1;    // its own group is still open
    default:
        return 0;
    }
}

void Paginator::repeat_group_headers(int levels, const Row& row) {
    if (repeating_) return;  // headers taller than a page would break pages for ever
    const QScopedValueRollback<bool> guard(repeating_, true);
    for (int level = 0; level < levels && level < int(headers_.size()); ++level) {
        const int band = headers_[size_t(level)];
        if (band >= 0 && report_.bands[size_t(band)].repeat_on_new_page) place(band, row);
    }
}

void Paginator::finish(const Row& row) {
    if (rows_done_ > 0) close_groups(0, row);
    if (summary_ >= 0) place(summary_, row);
    end_page(row);
}

void Paginator::begin_page(const Row& row) {
    doc_.page_first_.push_back(int(doc_.instances_.size()));
    y_ = report_.page.top;
    reset_scope(PageScope);
    if (page_header_ >= 0) place(page_header_, row);
    if (title_ >= 0 && doc_.page_count() == 1) place(title_, row);
    if (column_header_ >= 0) place(column_header_, row);
    page_has_body_ = false;
}

void Paginator::end_page(const Row& row) {
    if (page_footer_ >= 0) place(page_footer_, row);
}

bool Paginator::fits(double height) const {
    double limit = report_.page.page_height() - report_.page.bottom;
    if (page_footer_ >= 0 && report_.bands[size_t(page_footer_)].visible)
        limit -= report_.bands[size_t(page_footer_)].height;
    return y_ + height <= limit + 1e-6;
}

double Paginator::measure(int band_index, const std::vector<ItemState>& items, const Context& context) const {
    const Band& band = report_.bands[size_t(band_index)];
    double height = band.height;
    const double px_per_mm = measure_dpi / 25.4;
    for (size_t i = 0; i < band.items.size(); ++i) {
        const Item& item = band.items[i];
        if (!item.word_wrap || !item.has_text() || !items[i].visible) continue;
        if (item.markup) {
            QTextDocument markup;
            // The layout only reads the device's resolution.
            markup.documentLayout()->setPaintDevice(const_cast<QImage*>(&measure_device_));
            markup.setDefaultFont(doc_.item_font(band_index, int(i)));
            markup.setDocumentMargin(0);
            markup.setTextWidth(std::max(1.0, item.rect.width() - 1.0) * px_per_mm);
            markup.setHtml(doc_.item_markup(BandInstance{band_index, 0, 0, 0, items}, int(i)));
            height = std::max(height, item.rect.top() + markup.size().height() / px_per_mm + 0.5);
            continue;
        }
        const QString text = doc_.item_text(BandInstance{band_index, 0, 0, 0, items}, int(i));
        const QFont font = doc_.item_font(band_index, int(i));
        const auto text_height = [&](const QImage& device, double device_px_per_mm) {
            QFontMetricsF metrics(font, &device);
            const QRectF room(0, 0, std::max(1.0, item.rect.width() - 1.0) * device_px_per_mm, 1e7);
            return metrics.boundingRect(room, Qt::TextWordWrap | int(item.align), text).height() / device_px_per_mm;
        };
        const double paper_mm = text_height(measure_device_, px_per_mm);
        const double lines_on_paper = std::round(paper_mm / (QFontMetricsF(font, &measure_device_).lineSpacing() / px_per_mm));
        double text_mm = paper_mm;
        for (const QImage& device : preview_devices_) {
            const double on_screen = text_height(device, device.dotsPerMeterX() / 1000.0);
            const double screen_line = QFontMetricsF(font, &device).lineSpacing() / (device.dotsPerMeterX() / 1000.0);
            // More lines on screen than on paper: the band holds as many lines of paper's height.
            const double lines_on_screen = std::round(on_screen / screen_line);
            if (lines_on_screen > lines_on_paper && lines_on_paper > 0)
                text_mm = std::max(text_mm, paper_mm / lines_on_paper * lines_on_screen);
            // Lines rounded to the screen's pixels stand taller there: a long list of lines adds up.
            text_mm = std::max(text_mm, on_screen);
        }
        height = std::max(height, item.rect.top() + text_mm + 0.5);
    }
    (void)context;
    return height;
}

bool Paginator::place(int band_index, const Row& row) {
    const Band& band = report_.bands[size_t(band_index)];
    if (!band.visible) return false;
    const Context context(*this, row, scope_of(band));
    if (!print_if_[size_t(band_index)].empty() && !holds_true(print_if_[size_t(band_index)].evaluate(context)))
        return false;
    std::vector<ItemState> items(band.items.size());
    const auto& exprs = item_exprs_[size_t(band_index)];
    const auto& colors = color_exprs_[size_t(band_index)];
    for (size_t i = 0; i < band.items.size(); ++i) {
        items[i].visible = band.items[i].visible;
        if (!exprs[i].empty()) items[i].value = exprs[i].evaluate(context);
        if (!colors[i].empty()) items[i].color = color_named(colors[i].evaluate(context).toString());
    }
    if (band.before_print) {
        BandEvent event(band, items, doc_.page_count(), [this, &row](const QString& name) { return lookup(name, row); });
        band.before_print(event);
        if (!event.band_visible()) return false;
    }
    const double height = band.stretch ? measure(band_index, items, context) : band.height;
    const bool body = band.kind != BandKind::PageHeader && band.kind != BandKind::PageFooter &&
                      band.kind != BandKind::ColumnHeader;
    if (body && page_has_body_ && !fits(height)) {
        end_page(row);
        begin_page(row);
        repeat_group_headers(open_levels_before(band), row);
    }
    if (band.kind == BandKind::PageFooter) y_ = report_.page.page_height() - report_.page.bottom - height;
    doc_.instances_.push_back(BandInstance{band_index, doc_.page_count() - 1, y_, height, std::move(items)});
    y_ += height;
    if (body && band.kind != BandKind::Title) page_has_body_ = true;
    if (band.after_print) band.after_print();
    return true;
}

} // namespace morvel::report
