/*
 * Prints the posting rules grouped by material group. posting_rules_sources walks the stored rules
 * once, looks up the names of groups and movement types and makes one dataset row per rule,
 * repeating the group's heading data in each; posting_rules_report lays these out as group
 * headings and detail lines. The two are joined only by names, those of the datasets "predpis" and
 * "firma", of their columns and of the three variables.
 */
#include "stock/core/posting/posting_rules_print.h"

#include "ledger/core/firm/firm_print_header.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "stock/core/code_lists/stock_code_lists.h"

namespace morvel::stock {

namespace {

// Positions in a dataset row, in the same order as the column names given to the dataset below; a
// new column has to be added to both. The last entry is the row's size.
enum RuleField { Group, GroupAgain, GroupName, AssetAccount, Code, Counter, Unit, CodeName, RuleFieldCount };

// The counter account and its natural unit: "501,1" is 501 into unit 1; ".." without a unit.
std::pair<QString, QString> counter_and_unit(const QString& rule) {
    // Looks only for a comma in the last place but one, without checking the rest: "501/05,1"
    // splits into "501/05" and "1". The length test keeps the index from going negative on shorter
    // texts.
    if (rule.size() >= 2 && rule.at(rule.size() - 2) == QLatin1Char(','))
        return {rule.left(rule.size() - 2), rule.right(1)};
    return {rule, QStringLiteral("..")};
}

} // namespace

report::Report posting_rules_report() {
    report::ReportBuilder b(QStringLiteral("TForm22"), QStringLiteral("zúčtovací předpis"));
    b.margins(10, 10, 10, 10).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 9});
    // Declares the names the sources have to supply; the variables are set at the end of
    // posting_rules_sources.
    b.master(QStringLiteral("predpis")).uses(QStringLiteral("firma")).variable(QStringLiteral("datum"))
        .variable(QStringLiteral("cas")).variable(QStringLiteral("rok"));
    b.title(34);
    ledger::add_firm_print_header(b, QStringLiteral("rok"));
    b.text(QStringLiteral("PARAMETRY  PRO  ZÚČTOVÁNÍ  ZÁSOB"), 0, 24, 190, 7).size(12).bold().center();
    b.column_header(11);
    b.text(QStringLiteral("druh"), 0, 0, 18, 5);
    b.text(QStringLiteral("pohybu"), 0, 5, 18, 5);
    b.text(QStringLiteral("protiúčet"), 20, 0, 30, 5);
    b.text(QStringLiteral("maj. účtu"), 20, 5, 30, 5);
    b.text(QStringLiteral("naturální"), 52, 0, 22, 5);
    b.text(QStringLiteral("jednotka"), 52, 5, 22, 5);
    b.text(QStringLiteral("pohyb slovy"), 76, 5, 114, 5);
    b.line(0, 10.5, 190, 10.5);
    b.group_header(0, QStringLiteral("skupina"), 8);
    b.field(QStringLiteral("skupina"), 0, 2, 10, 5).bold().right();
    b.field(QStringLiteral("skupina2"), 12, 2, 10, 5).bold();
    b.field(QStringLiteral("nazev_skupiny"), 24, 2, 90, 5).bold();
    // The asset account stands in every row of the group, so the heading can take it from
    // whichever row it is printed with.
    b.field(QStringLiteral("'majetkový účet: ' + majetkovy"), 116, 2, 74, 5).bold();
    // The group's asset account row has its heading only.
    b.detail(5).on_print([](report::BandEvent& e) { e.set_band_visible(!e.value_of(QStringLiteral("pohyb")).isNull()); });
    // The detail fields start where their headings in the column header do: 0, 20, 52 and 76.
    b.field(QStringLiteral("pohyb"), 0, 0, 12, 5).right();
    b.field(QStringLiteral("protiucet"), 20, 0, 30, 5);
    b.field(QStringLiteral("nj"), 52, 0, 22, 5);
    b.field(QStringLiteral("nazev_pohybu"), 76, 0, 114, 5);
    b.summary(10).text(QStringLiteral("<<<  konec tisku  >>>"), 0, 3, 190, 5).center();
    b.page_footer(6).field(QStringLiteral("'konec stránky: ' + PAGE"), 130, 1, 60, 5).right();
    return b.build();
}

report::DataSources posting_rules_sources(store::Database& stock_db, const ledger::FirmSetup& firm, int year,
                                          const QDateTime& printed) {
    auto lines = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("skupina"), QStringLiteral("skupina2"), QStringLiteral("nazev_skupiny"), QStringLiteral("majetkovy"),
        QStringLiteral("pohyb"), QStringLiteral("protiucet"), QStringLiteral("nj"), QStringLiteral("nazev_pohybu")});
    // The order is needed by the loop as well as by the reader: a group's rows must follow each
    // other, with its asset account first.
    store::Query q = stock_db.query(QStringLiteral("SELECT mat_sk, druh_poh, predpis FROM Pred_zas ORDER BY Pocitadlo"));
    // Starts at -1 so that a group 0 in the first row is also noticed as a new group.
    int group = -1;
    QString group_name, asset;
    while (q.next()) {
        const int g = q.value(0).toInt(), code = q.value(1).toInt();
        const QString rule = q.value(2).toString();
        // The group's name and asset account are fetched once and kept for its following rows. A
        // group that returns after another one is looked up afresh. A group no longer listed is
        // still printed, under a substitute name.
        if (g != group) {
            group = g;
            const std::optional<MaterialGroup> found = find_group(stock_db, g);
            group_name = found ? found->name : QStringLiteral("neznámá materiálová skupina");
            asset = rule;  // the editor stores each group's asset account first
        }
        // Starts with null in every column. Those not filled below stay null, and a null "pohyb"
        // is what makes the report hide the detail line.
        QVariantList row(RuleFieldCount);
        row[Group] = g;
        row[GroupAgain] = g;
        row[GroupName] = group_name;
        row[AssetAccount] = asset;
        // The asset account's row is added too, with its four heading columns only. Without it a
        // group that has no movement rules would be missing from the print.
        if (code != 0) {
            const auto [counter, unit] = counter_and_unit(rule);
            // A movement type that is no longer listed keeps its line and code and gets a
            // substitute name.
            const std::optional<MovementType> type = find_movement_type(stock_db, code);
            row[Code] = code;
            row[Counter] = counter;
            row[Unit] = unit;
            row[CodeName] = type ? type->name : QStringLiteral("neznámý druh pohybu");
        }
        lines->add_row(row);
    }
    report::DataSources sources;
    sources.add(QStringLiteral("predpis"), lines).add(QStringLiteral("firma"), ledger::firm_print_dataset(firm));
    // Date and time come from the moment of printing, but the year is the caller's and may differ
    // from it.
    sources.set(QStringLiteral("datum"), printed.date().toString(QStringLiteral("d.M.yyyy")))
        .set(QStringLiteral("cas"), printed.time().toString(QStringLiteral("HH:mm")))
        .set(QStringLiteral("rok"), year);
    return sources;
}

} // namespace morvel::stock
