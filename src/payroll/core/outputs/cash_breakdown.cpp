/*
 * Works out which notes and coins are needed to pay wages in cash and prints the list two blocks
 * abreast. break_down_cash sends each pay through split_into_cash and adds the pieces to the
 * current group and to the grand total. cash_breakdown_sources then turns the groups into dataset
 * rows, whose field names must match those that cash_breakdown_report places on the page.
 */
#include "payroll/core/outputs/cash_breakdown.h"

#include "payroll/core/netpay/whole_crowns.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "payroll/core/outputs/pay_slips.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/dates.h"

#include <algorithm>

namespace morvel::payroll {

namespace {

constexpr double kBlockWidth = 90;
constexpr double kRightBlock = 100;

// The product is taken in 64 bits because an int would overflow from 429 497 notes of 5000 up.
qint64 crowns_of(const PieceCounts& pieces) {
    qint64 sum = 0;
    for (size_t i = 0; i < pieces.size(); ++i) sum += qint64(pieces[i]) * cash_denominations[i];
    return sum;
}

// A count or value of 0 shows as an empty field.
QString blank_if_zero(qint64 x) { return x == 0 ? QString() : print_amount(double(x)).chopped(3); }

// The order here is the order of the values in every row that block_lines builds; the left and
// right halves of a dataset row both follow it.
const QStringList kBlockFields{QStringLiteral("popis"), QStringLiteral("kusy"), QStringLiteral("kc"),
                               QStringLiteral("tucne")};

// A block of 15 lines: caption, header, the twelve denominations and the total.
std::vector<QVariantList> block_lines(const QString& caption, const PieceCounts& pieces) {
    std::vector<QVariantList> lines;
    lines.push_back({QString(), QString(), QString(), caption});
    lines.push_back({QStringLiteral("bankovka"), QStringLiteral("počet kusů"), QStringLiteral("celkem Kč"), QString()});
    for (size_t i = 0; i < pieces.size(); ++i)
        lines.push_back({print_amount(cash_denominations[i]).chopped(3), blank_if_zero(pieces[i]),
                         blank_if_zero(qint64(pieces[i]) * cash_denominations[i]), QString()});
    lines.push_back({QStringLiteral("C E L K E M :"), QString(), print_amount(double(crowns_of(pieces))).chopped(3), QString()});
    // The empty row keeps a gap between this block and the one printed below it.
    lines.push_back({QString(), QString(), QString(), QString()});
    return lines;
}

} // namespace

// Greedy from the largest piece down. With note_5000_from = 10000, a pay of 12 000 takes one 5000,
// because the 7 000 left is under the limit, then three 2000 and one 1000. With no_2000_notes the
// same 7 000 becomes seven 1000 notes.
PieceCounts split_into_cash(double pay, const CashRules& rules) {
    PieceCounts pieces{};
    // Rounding to whole crowns first lets the 1-crown piece bring the amount down to exactly 0.
    double amount = crowns_half_even(pay);
    for (size_t i = 0; i < cash_denominations.size(); ++i) {
        const int d = cash_denominations[i];
        if (d == 2000 && rules.no_2000_notes) continue;
        // The limit is compared with what is still left, not with the original pay, so it can stop
        // the 5000 notes midway.
        while (amount >= d && (d != 5000 || amount >= rules.note_5000_from)) {
            ++pieces[i];
            amount -= d;
        }
    }
    return pieces;
}

// Pieces are counted pay by pay and then added, since every employee gets their own money: two
// pays of 500 need two 500 notes, not one of 1000. The pays are taken by value because they are
// sorted here.
CashBreakdown break_down_cash(std::vector<PayListRow> pays, const CashRules& rules, int aspect,
                              const QString& aspect_name) {
    CashBreakdown result;
    // This range also guards the index aspect - 1 below; any other number gives the single group.
    const bool by_aspect = aspect >= 1 && aspect <= 10;
    result.with_summary = by_aspect;
    // A new group starts whenever the caption changes, so equal aspect values must lie next to
    // each other or one value would get several blocks.
    if (by_aspect)
        std::stable_sort(pays.begin(), pays.end(), [aspect](const PayListRow& a, const PayListRow& b) {
            return a.aspects[aspect - 1] < b.aspects[aspect - 1];
        });
    for (const PayListRow& pay : pays) {
        const QString caption = by_aspect ? aspect_name.trimmed() + QStringLiteral("  ") +
                                                QString::number(pay.aspects[aspect - 1])
                                          : QStringLiteral("sumář");
        if (result.groups.empty() || result.groups.back().caption != caption) result.groups.push_back({caption, {}});
        const PieceCounts pieces = split_into_cash(pay.value, rules);
        for (size_t i = 0; i < pieces.size(); ++i) {
            result.groups.back().pieces[i] += pieces[i];
            result.total[i] += pieces[i];
        }
    }
    // With no pays there is still one group of zeros, so the print shows an empty block instead of
    // nothing.
    if (result.groups.empty()) result.groups.push_back({QStringLiteral("sumář"), {}});
    return result;
}

report::Report cash_breakdown_report() {
    constexpr double width = 190;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("výčetka"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    begin_output_print(b, width);
    b.detail(4.5);
    for (const char* side : {"l_", "r_"}) {
        const QString p = QLatin1String(side);
        // The right block starts at 100 and is 90 wide, which ends exactly at the page width of
        // 190.
        const double x = p == QStringLiteral("l_") ? 0 : kRightBlock;
        b.field(p + QStringLiteral("tucne"), x, 0, kBlockWidth, 4.5).bold();
        b.field(p + QStringLiteral("popis"), x, 0, 30, 4.5).right();
        b.field(p + QStringLiteral("kusy"), x + 30, 0, 28, 4.5).right();
        b.field(p + QStringLiteral("kc"), x + 58, 0, 32, 4.5).right();
    }
    b.summary(8);
    end_output_print(b, width, 2);
    return b.build();
}

report::DataSources cash_breakdown_sources(const CashBreakdown& breakdown, int month, const ledger::FirmSetup& firm,
                                           const QString& restriction, int year) {
    QStringList fields;
    for (const char* side : {"l_", "r_"})
        for (const QString& f : kBlockFields) fields << QLatin1String(side) + f;
    auto ds = std::make_shared<report::MemoryDataset>(fields);
    auto add_pair = [&](const std::vector<QVariantList>& left, const std::vector<QVariantList>* right) {
        // Both lists come from block_lines and so have equal length, which makes indexing right by
        // left's position valid. Without a right block, four empty values fill its fields.
        for (size_t l = 0; l < left.size(); ++l) ds->add_row(left[l] + (right ? (*right)[l] : QVariantList(4)));
    };
    const QString heading = QStringLiteral("VÝČETKA  PLATIDEL  -  ");
    // Three groups give the pair 1 and 2, then group 3 with an empty right half; a summary follows
    // on rows of its own.
    for (size_t g = 0; g < breakdown.groups.size(); g += 2) {
        const auto left = block_lines(heading + breakdown.groups[g].caption, breakdown.groups[g].pieces);
        if (g + 1 < breakdown.groups.size()) {
            const auto right = block_lines(heading + breakdown.groups[g + 1].caption, breakdown.groups[g + 1].pieces);
            add_pair(left, &right);
        } else {
            add_pair(left, nullptr);
        }
    }
    if (breakdown.with_summary) add_pair(block_lines(heading + QStringLiteral("sumář"), breakdown.total), nullptr);
    OutputHeading h;
    h.title = QStringLiteral("V Ý Č E T K A  -  ") + month_name(month, year);
    h.restriction = restriction;
    h.year = year;
    return output_print_sources(ds, firm, h);
}

} // namespace morvel::payroll
