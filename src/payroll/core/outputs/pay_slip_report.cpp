#include "payroll/core/outputs/pay_slip_report.h"

#include "platform/report/band_event.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"

#include <algorithm>

namespace morvel::payroll {

namespace {

constexpr double kLine = 3.8;
constexpr double kPageLines = 270 / kLine;  // the upright page's printable height in lines
constexpr double kSlipWidth = 92;
constexpr double kRightSlip = 98;

// Per side: title, bold text, plain text, month, year to date, rule.
const QStringList kSide{QStringLiteral("nadpis"), QStringLiteral("tucne"), QStringLiteral("text"),
                        QStringLiteral("mesic"),  QStringLiteral("rok"),   QStringLiteral("cara")};

QStringList slip_fields() {
    QStringList fields{QStringLiteral("strana")};
    for (const char* side : {"l_", "r_"})
        for (const QString& f : kSide) fields << QLatin1String(side) + f;
    return fields;
}

void put_line(QVariantList& row, int offset, const SlipLine* line) {
    if (!line) return;
    using Kind = SlipLine::Kind;
    switch (line->kind) {
    case Kind::Title: row[offset] = line->text; break;
    case Kind::Employee:
    case Kind::Heading:
    case Kind::Net:
    case Kind::Block: row[offset + 1] = line->text; break;
    case Kind::Separator: row[offset + 5] = QStringLiteral("1"); break;
    default: row[offset + 2] = line->text; break;
    }
    row[offset + 3] = line->month;
    row[offset + 4] = line->year_to_date;
}

void add_side(report::ReportBuilder& b, const QString& p, double x) {
    b.field(p + QStringLiteral("nadpis"), x, 0, kSlipWidth, kLine).bold().size(8.5);
    // A bold line stands alone or beside short amounts: it may run into the month's box.
    b.field(p + QStringLiteral("tucne"), x, 0, 58, kLine).bold();
    b.field(p + QStringLiteral("text"), x + 1, 0, 49, kLine);
    b.field(p + QStringLiteral("mesic"), x + 50, 0, 20, kLine).right();
    b.field(p + QStringLiteral("rok"), x + 71, 0, kSlipWidth - 71, kLine).right();
    b.line(x, kLine / 2, x + kSlipWidth, kLine / 2).name(p + QStringLiteral("cara"));
}

} // namespace

report::Report pay_slip_report() {
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("výplatní pásky"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7});
    b.master(QStringLiteral("pasky"));
    b.group_header(0, QStringLiteral("strana"), 0).new_page_before();
    b.detail(kLine);
    add_side(b, QStringLiteral("l_"), 0);
    add_side(b, QStringLiteral("r_"), kRightSlip);
    b.on_print([](report::BandEvent& e) {
        for (const char* side : {"l_", "r_"}) {
            const QString name = QLatin1String(side) + QStringLiteral("cara");
            e.set_visible(name, !e.value_of(name).toString().isEmpty());
        }
    });
    return b.build();
}

report::DataSources pay_slip_sources(const std::vector<PaySlip>& slips) {
    const QStringList fields = slip_fields();
    auto rows = std::make_shared<report::MemoryDataset>(fields);
    int page = 1;
    double used = 0;
    for (size_t i = 0; i < slips.size(); i += 2) {
        const PaySlip& left = slips[i];
        const PaySlip* right = i + 1 < slips.size() ? &slips[i + 1] : nullptr;
        const size_t height = std::max(left.lines.size(), right ? right->lines.size() : 0) + 2;
        if (used > 0 && used + double(height) > kPageLines) {
            ++page;
            used = 0;
        }
        used += double(height);
        for (size_t l = 0; l < height; ++l) {
            QVariantList row(fields.size());
            row[0] = page;
            put_line(row, 1, l < left.lines.size() ? &left.lines[l] : nullptr);
            if (right) put_line(row, 1 + kSide.size(), l < right->lines.size() ? &right->lines[l] : nullptr);
            rows->add_row(row);
        }
    }
    report::DataSources sources;
    sources.add(QStringLiteral("pasky"), rows);
    return sources;
}

} // namespace morvel::payroll
