#include "invoicing/core/received/book_listing_report.h"

#include "ledger/core/books/book_report_frame.h"
#include "platform/report/report_builder.h"

namespace morvel::invoicing {

namespace {

constexpr double line_height = 4;

struct Place {
    const char* field;
    double x, y, w;
    bool right = false;
};

void place(report::ReportBuilder& b, const Place& p) {
    b.field(QString::fromUtf8(p.field), p.x, p.y * line_height, p.w, line_height);
    if (p.right) b.right();
}

struct Caption {
    const char* text;
    double x, y, w;
    bool right = false;
};

// The sort and restriction texts, the captions and the line under them.
void column_header(report::ReportBuilder& b, double width, std::initializer_list<Caption> captions) {
    b.column_header(20);
    b.field(QStringLiteral("trideni"), 0, 0, width, line_height);
    b.field(QStringLiteral("omezeni"), 0, line_height, width, line_height);
    for (const Caption& c : captions) {
        b.text(QString::fromUtf8(c.text), c.x, c.y, c.w, line_height);
        if (c.right) b.right();
    }
    b.line(0, 19.5, width, 19.5);
}

report::ReportBuilder frame(ListingLayout layout, double paper_width, double& width) {
    const bool full = layout == ListingLayout::Full;
    report::ReportBuilder b(full ? QStringLiteral("TForm28") : QStringLiteral("TForm34"),
                            full ? QStringLiteral("kniha došlých faktur úplná") : QStringLiteral("kniha došlých faktur zkrácená"));
    report::PageSetup page;
    page.paper = report::PaperSize::Custom;
    page.width = paper_width;
    page.height = 305;
    b.paper(page);
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7});
    b.master(ledger::book_lines_dataset).variable(QStringLiteral("trideni")).variable(QStringLiteral("omezeni"));
    width = paper_width - 20;
    ledger::add_book_title(b, width);
    return b;
}

void summary(report::ReportBuilder& b, double width, double invoiced_x, double remainder_x, bool with_invoiced) {
    b.summary(12);
    b.line(0, 0.5, width, 0.5);
    b.text(QStringLiteral("Součet:"), invoiced_x - 20, 1.5, 18, line_height);
    if (with_invoiced) b.field(QStringLiteral("SUM(fakturovano)"), invoiced_x, 1.5, 25, line_height).format(QStringLiteral("# ##0.00")).right();
    b.field(QStringLiteral("SUM(zbyva)"), remainder_x, 1.5, 25, line_height).format(QStringLiteral("# ##0.00")).right();
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 7, width, line_height).center();
}

report::Report full_listing() {
    double width = 0;
    report::ReportBuilder b = frame(ListingLayout::Full, 380, width);
    column_header(b, width, {{"kniha", 0, 14, 8},
                             {"pořadové číslo", 9, 14, 22},
                             {"číslo faktury", 32, 14, 28},
                             {"doručená dne", 61, 14, 20},
                             {"splatná dne", 82, 14, 20},
                             {"fakturováno", 103, 14, 25, true},
                             {"zbývá uhradit", 129, 14, 25, true},
                             {"d o d a v a t e l", 157, 10, 66},
                             {"číslo / adresa", 157, 14, 66},
                             {"dosud provedené platby", 226, 10, 42},
                             {"datum", 226, 14, 18},
                             {"Kč", 244, 14, 24, true},
                             {"údaje o zúčtování", 271, 10, 44},
                             {"měsíc doklad účet", 271, 14, 44},
                             {"bankovní spojení", 318, 10, 42},
                             {"pro úhradu faktury", 318, 14, 42}});

    b.detail(5 * line_height + 1);
    const Place places[] = {
        {"pck", 0, 0, 8, true},       {"poradi", 9, 0, 22},          {"cfa", 32, 0, 28},
        {"dor", 61, 0, 20},           {"spl", 82, 0, 20},            {"zbyva_text", 129, 0, 25, true},
        {"'za co: ' + za_co", 32, 1, 90}, {"dod", 157, 0, 10, true}, {"adr1", 168, 0, 55},
        {"adr2", 168, 1, 55},         {"adr3", 168, 2, 55},          {"adr4", 168, 3, 55},
        {"blok", 103, 2, 50},         {"mesic", 271, 0, 8, true},    {"doklad", 280, 0, 14, true},
        {"ucty", 295, 0, 22},         {"'účet: ' + ucet", 318, 0, 42}, {"'kód banky: ' + kod", 318, 1, 42},
        {"'variabilni: ' + vs", 318, 2, 42}, {"'konstantní: ' + ks", 318, 3, 42}, {"'specifický: ' + ss", 318, 4, 42},
    };
    for (const Place& p : places) place(b, p);
    b.field(QStringLiteral("fakturovano"), 103, 0, 25, line_height).format(QStringLiteral("# ##0.00")).right();
    for (int k = 1; k <= 5; ++k) {
        b.field(QStringLiteral("d%1").arg(k), 226, (k - 1) * line_height, 18, line_height);
        b.field(QStringLiteral("k%1").arg(k), 244, (k - 1) * line_height, 24, line_height).right();
    }
    b.line(0, 5 * line_height + 0.5, width, 5 * line_height + 0.5, 0.1);
    summary(b, width, 103, 129, true);
    ledger::add_book_page_footer(b, width);
    return b.build();
}

report::Report short_listing() {
    double width = 0;
    report::ReportBuilder b = frame(ListingLayout::Short, 280, width);
    column_header(b, width, {{"kniha", 0, 14, 8},
                             {"pořadové číslo", 9, 14, 22},
                             {"číslo faktury", 32, 14, 28},
                             {"splatná dne", 61, 14, 20},
                             {"d o d a v a t e l", 82, 10, 110},
                             {"a  d  r  e  s  a", 96, 14, 96},
                             {"fakturováno", 194, 14, 25, true},
                             {"zbývá uhradit", 220, 14, 25, true}});

    b.detail(line_height);
    const Place places[] = {
        {"pck", 0, 0, 8, true}, {"poradi", 9, 0, 22}, {"cfa", 32, 0, 28}, {"spl", 61, 0, 20},
        {"dod", 82, 0, 12, true}, {"adresa", 96, 0, 96}, {"zbyva_text", 220, 0, 25, true}, {"blok", 248, 0, 12},
    };
    for (const Place& p : places) place(b, p);
    b.field(QStringLiteral("fakturovano"), 194, 0, 25, line_height).format(QStringLiteral("# ##0.00")).right();
    summary(b, width, 194, 220, false);
    ledger::add_book_page_footer(b, width);
    return b.build();
}

} // namespace

report::Report book_listing_report(ListingLayout layout) {
    return layout == ListingLayout::Full ? full_listing() : short_listing();
}

} // namespace morvel::invoicing
