#pragma once
#include <QStringList>

namespace morvel::report {
class ReportDocument;
}

namespace morvel::gallery {

// What a reader would find wrong on the printed pages of a laid-out report: a text wider than its
// box (or, word-wrapped, taller), a text running off the paper, two texts printed over each other.
// Each fault is one line naming the page and the texts; a fault that repeats on later pages is told
// once. The first `max_pages` pages are looked at.
QStringList print_faults(const report::ReportDocument& doc, int max_pages = 30);

} // namespace morvel::gallery
