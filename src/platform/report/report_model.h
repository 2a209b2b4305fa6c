#pragma once
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace morvel::report {

// All lengths of a report are millimetres from the top left of the page or band.

enum class PaperSize { A4, A3, Custom };
enum class PaperSource { Automatic, Tractor };
enum class Orientation { Portrait, Landscape };

struct PageSetup {
    double width = 210;   // paper width as held upright
    double height = 297;  // paper length as held upright
    Orientation orientation = Orientation::Portrait;
    double left = 10, top = 10, right = 10, bottom = 10;
    PaperSize paper = PaperSize::A4;
    PaperSource source = PaperSource::Automatic;

    // The page as printed: width and height swapped for landscape.
    double page_width() const { return orientation == Orientation::Landscape ? height : width; }
    double page_height() const { return orientation == Orientation::Landscape ? width : height; }
};

// Largest paper the engine lays out (wide tractor paper and beyond).
inline constexpr double max_paper_width_mm = 460;
inline constexpr double max_paper_length_mm = 500;

enum class ItemKind { Text, Field, Line, Box, Image };

struct FontStyle {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum Frame { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct Item {
    ItemKind kind = ItemKind::Text;
    QString name;      // for band events and templates; may be empty
    QRectF rect;       // within the band; a line runs from the top left to the bottom right corner
    QString text;      // text item: the text; field item: the expression
    FontStyle font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool word_wrap = false;
    int frame = FrameNone;
    double line_width = 0.2;
    QString format;    // "0.00", "# ##0.00", "d.M.yyyy"; empty for the plain value
    std::function<QString(const QVariant&)> formatter;  // code-built forms: overrides format
    QImage image;
    bool visible = true;
    bool align_to_band = false;  // stretched across its band; not counted in label widths
    bool markup = false;         // the few tags of markup_text.h are drawn, the rest shown as typed
    QColor color = Qt::black;    // text, line and frame colour
    QString color_expr;          // expression naming a colour per printing ("red", "#0000ff"); blank keeps `color`

    bool has_text() const { return kind == ItemKind::Text || kind == ItemKind::Field; }
};

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

class BandEvent;

struct Band {
    BandKind kind = BandKind::Detail;
    QString name;
    double height = 5;
    std::vector<Item> items;
    bool visible = true;
    bool stretch = false;         // grows to fit word-wrapped items
    int level = 0;                // group headers and footers: 0 outermost
    QString condition;            // group header: expression whose change starts a new group
    bool new_page_before = false; // group header: each group starts on a new page
    bool repeat_on_new_page = false; // group header: printed again at the top of each page its group continues on
    QString print_if;             // expression: the band prints only where it is true (non-zero, non-blank)
    std::function<void(BandEvent&)> before_print;
    std::function<void()> after_print;  // once the band stands on its page, after any page break it caused
};

struct Report {
    QString name;     // report key part, e.g. "qrDenik"
    QString title;    // shown in the preview caption
    int tag = 0;      // non-zero: designed paper width in mm, controls beyond the paper are hidden
    PageSetup page;
    std::vector<Band> bands;
    QString master;             // dataset the detail band walks
    QStringList datasets;       // every dataset the report names (master included)
    QStringList variables;      // variables the report names

    Band* band(const QString& name);
    Item* item(const QString& name);  // first item of that name in any band
    int group_levels() const;         // number of group header levels
};

// A colour by its name ("red", "green") or as "#rrggbb"; invalid for a blank or unknown name.
QColor color_named(const QString& name);

// Points a fixed report form at a dataset: the detail band walks it and field items that name
// no dataset read it.
void set_report_dataset(Report& report, const QString& dataset);

} // namespace morvel::report
