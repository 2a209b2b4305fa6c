#pragma once
#include "ledger/core/books/book_report_frame.h"
#include "platform/report/data_sources.h"
#include "platform/report/dataset.h"
#include "platform/report/report_model.h"

#include <QList>
#include <QVariantHash>

namespace morvel::ledger {

// A column of a saldokonto print: its field in the lines, its two-line header, place and width
// in mm. Amount columns take numbers and show them as "1 234,50"; text in them prints as it is.
struct SaldoColumn {
    QString field, top, bottom;
    double x = 0, width = 0;
    bool right = false, amount = false;
    QString colour_field{};  // a line field naming the colour the column prints in; blank prints black
};

// A heading over several columns ("z  ú  č  t  o  v  á  n  o" over "má dáti" and "dal").
struct SaldoSpan {
    QString text;
    double x = 0, width = 0;
};

// The page of a saldokonto print (A4 upright unless told) and what its header and end hold.
struct SaldoReportLayout {
    report::PageSetup page;
    QList<SaldoSpan> spans;
    bool end_in_lines = false;  // the lines carry "<<<  konec tisku >>>" themselves, things follow it
    double label_width = 0;     // mm of "popis" (and where "popis_vpravo" begins); 0 is 40 % of the line
};

// The lines of a print computed in the core: each line fills some of the columns; "popis" is a
// bold text across the left of the line (headings, totals), "popis_vpravo" one at the right and
// "popis_stred" one in the middle.
class SaldoPrintLines {
public:
    explicit SaldoPrintLines(QList<SaldoColumn> columns);
    void add(const QVariantHash& cells);
    const QList<SaldoColumn>& columns() const { return columns_; }
    std::shared_ptr<report::MemoryDataset> dataset() const { return dataset_; }
    int size() const { return dataset_->size(); }
    // The text of `field` in line `line` (tests read the lines as printed).
    QVariant cell(int line, const QString& field) const;

private:
    QList<SaldoColumn> columns_;
    QStringList fields_;
    std::shared_ptr<report::MemoryDataset> dataset_;
};

// A fixed print over such lines on the books' frame, with "<<<  konec tisku >>>" at its end.
report::Report saldo_lines_report(const QString& name, const QString& title, const QList<SaldoColumn>& columns,
                                  bool landscape);
report::Report saldo_lines_report(const QString& name, const QString& title, const QList<SaldoColumn>& columns,
                                  const SaldoReportLayout& layout);
// The printable width of a page in mm.
double saldo_print_width(const report::PageSetup& page);
report::DataSources saldo_print_sources(const SaldoPrintLines& lines, const BookHeading& heading);

} // namespace morvel::ledger
