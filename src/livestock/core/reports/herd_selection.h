#pragma once
#include "livestock/core/posting/posting_prints.h"
#include "platform/report/report_builder.h"

#include <QString>

namespace morvel::livestock {

// The categories and stable a herd report covers: blank edits give `first` .. 999 and every stable.
struct HerdSelection {
    int from = 0, to = 999;
    int stable = -1;  // -1 for all stables
    bool all_stables() const { return stable < 0; }
    bool holds(int category, int row_stable) const {
        return category >= from && category <= to && (all_stables() || row_stable == stable);
    }
};
HerdSelection herd_selection(const QString& from, const QString& to, const QString& stable, int first = 0);

// "OMEZENÍ: kategorie: 100 - 199,  stáj: 2" or "bez omezení"; `prefix` ("měsíc: 1 - 3,  ") goes first.
QString selection_text(const HerdSelection& selection, int first = 0, const QString& prefix = {});

// A page of its own size, upright, 10 mm margins.
report::PageSetup herd_page(double width, double height);

// The title every herd report opens with: the firm's lines and IČ at the left, the print's date,
// time and year at the right, the heading and a second line centred below; 32 mm high.
void herd_report_head(report::ReportBuilder& b, const LivestockPrintHead& head, double width, const QString& heading,
                      const QString& second_line);
// "<<<  konec tisku  >>>" as the summary's last line and "konec stránky: n" at the page foot.
void herd_report_end(report::ReportBuilder& b, double width, double summary_height = 8);

// Rounded to hundredths, halves to the even neighbour, as the herd prints take prices.
double herd_price(double value, double divisor);

} // namespace morvel::livestock
