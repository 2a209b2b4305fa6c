#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/dataset.h"
#include "platform/report/report_model.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace morvel::payroll {

// The wage sheets, name lists and the credit sheet are printed line by line: the core computes
// every line's texts, and each line names the layout (the cells' places) it is printed in.

struct SheetCell {
    double x = 0;
    double width = 0;
    Qt::Alignment align = Qt::AlignLeft;
    bool bold = false;
    double size = 0;  // points; 0 for the form's own size
};
using SheetLayout = std::vector<SheetCell>;

struct SheetForm {
    QString name;   // the report's key, "QuickRep1"
    QString title;  // the preview's caption
    bool landscape = false;
    double width = 190;        // printable width in mm
    double line_height = 3.8;  // one line in mm
    double font_size = 7;
    std::vector<SheetLayout> layouts;
    // The page footer's text before the page number ("konec stránky: "), or a field expression of
    // its own when `footer_expression` is set; empty for none.
    QString footer;
    QString footer_expression;
    QStringList variables;  // those the footer or the lines' frame name
    // The monthly prints' frame on the first page (the firm, "Datum: ", "Čas: ", "Rok: ", the title;
    // sources by output_print_sources), the column heading at the top of every page (lines of
    // the layouts), and "<<<  konec tisku  >>>" after the last line.
    bool firm_frame = false;
    std::vector<std::pair<int, QStringList>> column_heading;
    bool closing_line = false;
};

// One line: its layout, the texts of its cells, the page group it belongs to (a change of `page`
// starts a new page), and a rule drawn across the line's middle.
class SheetLines {
public:
    explicit SheetLines(const SheetForm& form);
    void add(int layout, const QStringList& cells);
    void rule();
    void blank() { add(0, {}); }
    void newPage() { ++page_; }
    int lines() const { return int(rows_.size()); }
    // The texts of a line in cell order (tests read what would print).
    QStringList cells(int line) const;
    int layoutOf(int line) const;
    std::shared_ptr<report::MemoryDataset> dataset() const;

private:
    struct Line {
        int page;
        int layout;
        QStringList cells;
        bool rule;
    };
    std::vector<int> offsets_;  // first column of each layout
    int columns_ = 0;
    int page_ = 0;
    std::vector<Line> rows_;
};

// The form over the lines (dataset "radky"); the variables "vytisteno" and the frame's own are set
// by the caller.
report::Report sheet_lines_report(const SheetForm& form);

} // namespace morvel::payroll
