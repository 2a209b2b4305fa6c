#pragma once
#include "platform/report/expression.h"
#include "platform/report/report_document.h"

#include <QImage>

#include <vector>

namespace morvel::report {

// Walks the master dataset once and places band instances on pages, computing group breaks,
// sums and page breaks; it paints nothing.
class Paginator {
public:
    explicit Paginator(ReportDocument& doc);
    bool step(int max_rows);
    int percent_done() const;

private:
    enum class State { Start, Rows, Done };
    enum Scope { ReportScope = 0, PageScope = 1, FirstGroupScope = 2 };
    using Row = std::vector<QVariant>;
    class Context;

    void compile();
    int symbol_slot(const QString& name) const;
    QVariant lookup(const QString& name, const Row& row) const;
    int find_band(BandKind kind, int level = 0) const;
    int scope_of(const Band& band) const;

    void read_row(Row& row);
    QString group_key(int level, const Row& row) const;
    void open_groups(int from_level, const Row& row);
    void close_groups(int from_level, const Row& row);
    void accumulate(int scope, const Row& row);
    void reset_scope(int scope);
    void accumulate_printed(const Row& row);
    static bool holds_true(const QVariant& value);
    void finish(const Row& row);

    void begin_page(const Row& row);
    void end_page(const Row& row);
    // Places a band; false when it was hidden.
    bool place(int band, const Row& row);
    // After a page break inside groups: the headers of the open levels below `levels` that repeat.
    void repeat_group_headers(int levels, const Row& row);
    int open_levels_before(const Band& band) const;
    bool fits(double height) const;
    double measure(int band, const std::vector<ItemState>& items, const Context& context) const;

    ReportDocument& doc_;
    const Report& report_;
    std::shared_ptr<Dataset> master_;
    int master_fields_ = 0;
    int master_rows_ = -1;
    std::vector<std::pair<QString, QVariant>> fixed_;  // other datasets' first rows, then variables
    std::vector<std::vector<Expression>> item_exprs_;  // per band, per item
    std::vector<std::vector<Expression>> color_exprs_; // per band, per item; empty for a fixed colour
    std::vector<Expression> conditions_;                // per group level
    std::vector<Expression> print_if_;                  // per band, empty when it always prints
    std::vector<int> headers_, footers_;                // per group level, -1 when none
    int title_ = -1, page_header_ = -1, column_header_ = -1, detail_ = -1, summary_ = -1, page_footer_ = -1;
    std::vector<Expression> aggregates_;                // empty expression = COUNT()
    std::vector<bool> running_;                         // per aggregate: TOTAL()
    std::vector<std::vector<double>> sums_;             // [scope][aggregate]
    std::vector<double> printed_sums_;                  // TOTAL(): rows whose detail is placed
    std::vector<int> counts_;                           // [scope]
    std::vector<QString> keys_;                         // current group keys

    State state_ = State::Start;
    Row current_, previous_;
    bool has_row_ = false;
    int rows_done_ = 0;
    bool repeating_ = false;
    double y_ = 0;
    bool page_has_body_ = false;
    QImage measure_device_;
    std::vector<QImage> preview_devices_;
};

} // namespace morvel::report
