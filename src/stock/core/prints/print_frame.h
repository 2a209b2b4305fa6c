#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"

#include <QDateTime>
#include <QVariantHash>
#include <memory>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::stock {

// The lines of a fixed stock print computed in the core: each line fills some of the fields, a
// field left out prints blank. Tests read the lines as the report prints them.
class PrintLines {
public:
    explicit PrintLines(QStringList fields);
    void add(const QVariantHash& cells);
    int size() const { return data_->size(); }
    QVariant cell(int line, const QString& field) const;
    std::shared_ptr<report::MemoryDataset> dataset() const { return data_; }

    QVariantHash variables;  // what the print shows once, such as the grand totals

private:
    QStringList fields_;
    std::shared_ptr<report::MemoryDataset> data_;
};

inline const QString print_lines_dataset = QStringLiteral("radky");

// A fixed stock print over "radky": the firm head, the title "nadpis", "Rok: " and the
// reconstruction caption "rekonstrukce" in the title band; `width` is the printable width.
report::ReportBuilder stock_print_frame(const QString& name, const QString& title, bool landscape, double& width);
// The summary band's end "<<<  konec tisku  >>>" at `y` mm and the page footer "Konec stránky: ".
void add_stock_print_end(report::ReportBuilder& b, double width, double y, const QString& page_caption = {});

// The sources of such a print: the lines, the firm, print date and time, year and the texts.
report::DataSources stock_print_sources(const PrintLines& lines, const ledger::FirmSetup& firm, int year,
                                        const QVariantHash& texts, const QDateTime& printed = QDateTime::currentDateTime());

// A number of a print in the form a user reads: thousands grouped, the decimal comma, all its decimals.
QString decimal_text(double x);

} // namespace morvel::stock
