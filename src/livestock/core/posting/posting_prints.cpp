#include "livestock/core/posting/posting_prints.h"

#include "ledger/core/documents/accounting_document_print.h"
#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/livestock_session.h"
#include "platform/path_resolver.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::livestock {

namespace {

bool near_zero(double x) { return std::fabs(x) <= 0.001; }

QString amount_or_two_dots(double x) { return near_zero(x) ? QStringLiteral("..") : format_grouped(x); }

} // namespace

void add_livestock_print_head(report::ReportBuilder& b, const LivestockPrintHead& h, const QString& heading,
                              double width, const QString& second_line) {
    b.text(h.firm.adr1, 0, 0, 90, 5).bold();
    b.text(h.firm.adr2, 0, 5, 90, 5);
    b.text(h.firm.adr3, 0, 10, 90, 5);
    b.text(QStringLiteral("IČ ") + h.firm.ico, 0, 15, 90, 5);
    b.text(QStringLiteral("Datum: ") + h.printed.date().toString(QStringLiteral("d.M.yyyy")), width - 50, 0, 50, 5).right();
    b.text(QStringLiteral("Čas: ") + h.printed.time().toString(QStringLiteral("HH:mm")), width - 50, 5, 50, 5).right();
    b.text(QStringLiteral("Rok: %1").arg(h.year), width - 50, 10, 50, 5).right();
    b.text(heading, 0, 20, width, 7).center().bold();
    if (!second_line.isEmpty()) b.text(second_line, 0, 27, width, 5).center();
}

void add_livestock_print_end(report::ReportBuilder& b, double width, const QString& page_word) {
    b.summary(8).text(QStringLiteral("<<<  konec tisku  >>>"), 0, 2, width, 5).center();
    b.page_footer(6).field(QStringLiteral("'") + page_word + QStringLiteral("' + PAGE"), width - 60, 1, 60, 5).right();
}

LivestockPrintHead livestock_print_head(const LivestockSession& session) {
    store::Database ledger(resolve_path(session.ledgerFolder));
    return {ledger::read_firm_setup(ledger), session.year, QDateTime::currentDateTime()};
}

QString general_number_text(double x) {
    return QString::number(x, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString natural_units_text(double nj1, double nj2) {
    if (near_zero(nj1) && near_zero(nj2)) return {};
    const auto one = [](double x) { return near_zero(x) ? QStringLiteral("...") : general_number_text(x); };
    return one(nj1) + QStringLiteral(" / ") + one(nj2);
}

report::DataSources rules_print_sources(const QList<LivestockPostingRule>& rules, const LivestockCodeLists& lists,
                                        RuleOrder order) {
    auto rows = std::make_shared<report::MemoryDataset>(
        QStringList{"Skupina", "Kategorie", "Pohyb", "MD", "DAL", "NJ", "Hodnota", "Popis"});
    for (const LivestockPostingRule& r : rules) {
        const auto& a = r.accounts;
        rows->add_row({order == RuleOrder::ByMovement ? r.movement : r.category, zero_pad(r.category, 3),
                       r.movement == depreciation_rule_movement ? QStringLiteral("-1") : zero_pad(r.movement, 2),
                       rule_side_text(a[0], a[1], a[2], a[3]), rule_side_text(a[4], a[5], a[6], a[7]),
                       r.natural_units ? QStringLiteral("ANO") : QStringLiteral("NE"), rule_value_text(r.value_kind),
                       rule_description(lists, r.category, r.movement)});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("predpis"), std::move(rows));
    return sources;
}

report::Report rules_print_report(const LivestockPrintHead& head, RuleOrder order) {
    report::ReportBuilder b(QStringLiteral("TForm34"), QStringLiteral("tisk účetního předpisu - zvířata"));
    const double w = 277;
    b.landscape().margins(10, 10, 10, 10).master(QStringLiteral("predpis"));
    b.page_header(46);
    add_livestock_print_head(b, head, QStringLiteral("TISK  ÚČETNÍHO  PŘEDPISU  -  ZVÍŘATA"), w,
               order == RuleOrder::ByMovement ? QStringLiteral("tříděno:  pohyb - kategorie")
                                              : QStringLiteral("tříděno:  kategorie - pohyb"));
    const double y = 34;
    b.text(QStringLiteral("kate-\ngorie"), 0, y, 14, 10).bold().wrap().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("pohyb"), 14, y, 14, 10).bold().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("M Á   D Á T I\nSU / AU - střed. výkon"), 28, y, 50, 10).bold().wrap().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("D  A  L\nSU / AU - střed. výkon"), 78, y, 50, 10).bold().wrap().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("N J ?"), 128, y, 14, 10).bold().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("jaká hodnota"), 142, y, 22, 10).bold().wrap().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("popis"), 164, y, w - 164, 10).bold().frame(report::FrameBottom).size(7);
    b.group_header(1, QStringLiteral("Skupina"), 0);
    b.group_footer(1, 2).line(0, 1, w, 1);
    b.detail(5);
    b.field(QStringLiteral("Kategorie"), 0, 0, 14, 5).size(8);
    b.field(QStringLiteral("Pohyb"), 14, 0, 14, 5).size(8);
    b.field(QStringLiteral("MD"), 28, 0, 50, 5).size(8);
    b.field(QStringLiteral("DAL"), 78, 0, 50, 5).size(8);
    b.field(QStringLiteral("NJ"), 128, 0, 14, 5).size(8);
    b.field(QStringLiteral("Hodnota"), 142, 0, 22, 5).size(8);
    b.field(QStringLiteral("Popis"), 164, 0, w - 164, 5).size(8);
    add_livestock_print_end(b, w, QStringLiteral("konec stránky: "));
    return b.build();
}

QString posting_block_name(int block) {
    switch (block) {
    case GroupBlock: return QStringLiteral("1. zvířata evidovaná hromadně");
    case EntryBlock: return QStringLiteral("2. evidence položková - zařazení");
    case RemovalBlock: return QStringLiteral("3. evidence položková - vyřazení");
    case DepreciationBlock: return QStringLiteral("4. evidence položková - měsíční odpis");
    case GainBlock: return QStringLiteral("5. evidence položková - měsíční přírůstky");
    case IncreaseBlock: return QStringLiteral("6. evidence položková - povýšení hodnoty");
    default: return {};
    }
}

report::DataSources working_papers_sources(const QList<PostingWorkRow>& rows, const LivestockCodeLists& lists) {
    auto out = std::make_shared<report::MemoryDataset>(
        QStringList{"Blok", "BlokNazev", "Trideni", "Datum", "Doklad", "Staj", "Kategorie", "Pohyb", "Kusy", "Kg",
                    "Cena", "Celkem", "Kcs", "InvCislo", "Hodnota", "MD", "DAL", "Varovani", "NJ", "Poznamka"});
    for (const PostingWorkRow& r : rows) {
        const auto& a = r.accounts;
        const QString sort = r.block == GroupBlock                          ? QStringLiteral("tříděno: kategorie - pohyb - datum")
                             : r.block == EntryBlock || r.block == RemovalBlock ? QStringLiteral("tříděno: kategorie - datum")
                                                                                : QStringLiteral("tříděno: kategorie - inv.číslo");
        const QString number = lists.record_kind(r.category) == GroupRecords ? QStringLiteral("..")
                               : r.inventory_number <= 0.001                 ? QStringLiteral("sumář")
                                                                             : general_number_text(r.inventory_number);
        out->add_row({r.block, posting_block_name(r.block), sort, date_to_text_or(r.date, QString()),
                      r.document < 1 ? QStringLiteral("..") : QString::number(r.document), r.stable, r.category,
                      r.movement == 0 ? QStringLiteral("..") : QString::number(r.movement),
                      r.pieces < 1 ? QStringLiteral("..") : QString::number(r.pieces),
                      near_zero(r.kg) ? QStringLiteral("..") : general_number_text(r.kg), amount_or_two_dots(r.price),
                      format_grouped(r.amount), r.amount, number, r.value_letter,
                      rule_side_text(a[0], a[1], a[2], a[3]), rule_side_text(a[4], a[5], a[6], a[7]),
                      a[0] == 0 || a[4] == 0 ? QStringLiteral("!!!") : QString(), natural_units_text(r.nj1, r.nj2),
                      rule_description(lists, r.category, r.movement == 0 ? depreciation_rule_movement : r.movement)});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("podklady"), std::move(out));
    return sources;
}

report::Report working_papers_report(const LivestockPrintHead& head, int month) {
    report::ReportBuilder b(QStringLiteral("TForm31"), QStringLiteral("zúčtování zvířat - podklady"));
    const double w = 277;
    b.landscape().margins(10, 10, 10, 10).master(QStringLiteral("podklady"));
    b.page_header(44);
    add_livestock_print_head(b, head, QStringLiteral("PODKLADY  PRO  ZÚČTOVÁNÍ  ZVÍŘAT  -  ") + month_name(month, head.year), w);
    const double y = 32;
    const auto heading = [&](const QString& text, double x, double width) {
        b.text(text, x, y, width, 10).bold().wrap().frame(report::FrameBottom).size(6);
    };
    // One table of columns for the headings and the rows: name, left edge, width, right-aligned.
    struct Column {
        const char* field;
        const char* heading;
        double x, width;
        bool right;
    };
    const Column columns[] = {{"Datum", "datum", 0, 15, false},
                              {"Doklad", "doklad", 15, 12, true},
                              {"Staj", "stáj", 27, 6, true},
                              {"Kategorie", "kate-\ngorie", 33, 8, true},
                              {"Pohyb", "po-\nhyb", 41, 6, true},
                              {"Kusy", "kusy", 47, 9, true},
                              {"Kg", "kg", 56, 12, true},
                              {"Cena", "cena", 68, 16, true},
                              {"Celkem", "celkem", 84, 20, true},
                              {"InvCislo", "inventární\nčíslo", 104, 24, true},
                              {"Hodnota", "", 128, 4, false},
                              {"MD", "ú č e t n í   p ř e d p i s\nMD  SU / AU - střed. výkon", 132, 31, false},
                              {"DAL", "\nDAL  SU / AU - střed. výkon", 163, 31, false},
                              {"Varovani", "", 194, 5, false},
                              {"NJ", "naturální\njednotky", 199, 18, false},
                              {"Poznamka", "p o z n á m k a", 217, w - 217, false}};
    for (const Column& c : columns) heading(QString::fromUtf8(c.heading), c.x, c.width);
    b.group_header(1, QStringLiteral("Blok"), 12);
    b.field(QStringLiteral("BlokNazev"), 0, 1, 120, 5).bold().size(8);
    b.field(QStringLiteral("BlokNazev"), w - 120, 1, 120, 5).bold().right().size(8);
    b.field(QStringLiteral("Trideni"), 0, 6, 120, 5).size(7);
    b.group_footer(1, 2).line(0, 1, w, 1);
    b.detail(4.5);
    // A right-aligned number keeps a gap before the next column.
    for (const Column& c : columns) {
        auto& item = b.field(QString::fromLatin1(c.field), c.x, 0, c.right ? c.width - 1.5 : c.width, 4.5).size(7);
        if (c.right) item.right();
    }
    add_livestock_print_end(b, w, QStringLiteral("konec stránky: "));
    return b.build();
}

namespace {

QString document_section(int kind) {
    switch (kind) {
    case GroupBlock: return QStringLiteral("hromadná evidence");
    case EntryBlock: return QStringLiteral("evidence položková - zařazení");
    case RemovalBlock: return QStringLiteral("evidence položková - vyřazení");
    case DepreciationBlock: return QStringLiteral("evidence položková - měsíční odpis");
    case GainBlock: return QStringLiteral("evidence položková - měsíční přírůstky");
    case IncreaseBlock: return QStringLiteral("evidence položková - povýšení hodnoty");
    default: return {};
    }
}

QString document_amount(double x) { return x == 0 ? QStringLiteral("...     ") : format_grouped(x); }

} // namespace

report::DataSources livestock_document_sources(store::Database& ledger_db, const QList<qint64>& ids) {
    auto rows = std::make_shared<report::MemoryDataset>(
        QStringList{"Druh", "Sekce", "Ucet", "Kcs_MD", "Kcs_Dal", "MD", "DAL", "Text", "Doklad", "Pocitadlo", "Puvod",
                    "NJ", "Datum"});
    QString last_date;
    for (const qint64 id : ids) {
        store::Query q = ledger_db.query(QStringLiteral("SELECT Puvod, Su, Au, St, Vykon, Kcs_MD, Kcs_Dal, Text, Doklad, "
                                                        "Pocitadlo, Nj1, Nj2, Datum_Zuctovani FROM Uctovano WHERE Pocitadlo = ?"),
                                         {id});
        if (!q.next()) continue;
        const QString origin = q.value(0).toString();
        const QString kind = origin.mid(8, 1);
        const double md = q.value(5).toDouble(), dal = q.value(6).toDouble();
        const QDate date = q.value(12).toDate();
        if (date.isValid()) last_date = date.toString(QStringLiteral("d.M.yyyy"));
        rows->add_row({kind, document_section(kind.toInt()),
                       ledger::document_account_text(q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                                                     q.value(4).toInt()),
                       md, dal, document_amount(md), document_amount(dal), q.value(7), q.value(8), q.value(9), kind,
                       natural_units_text(q.value(10).toDouble(), q.value(11).toDouble()), last_date});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("doklad"), std::move(rows));
    sources.set(QStringLiteral("zuctovano"), last_date);
    return sources;
}

report::Report livestock_document_report(const LivestockPrintHead& head, int month, int batch) {
    report::ReportBuilder b(QStringLiteral("TForm32"), QStringLiteral("účetní doklad zvířata"));
    const double w = 190;
    b.margins(10, 10, 10, 10).master(QStringLiteral("doklad")).variable(QStringLiteral("zuctovano"));
    b.page_header(44);
    add_livestock_print_head(b, head, QStringLiteral("ÚČETNÍ  DOKLAD  -  zúčtování zvířat  -  ") + month_name(month, head.year), w,
               QStringLiteral("dávka  %1").arg(batch));
    const double y = 34;
    const auto heading = [&](const QString& text, double x, double width, bool right = false) {
        auto& item = b.text(text, x, y, width, 9).bold().wrap().frame(report::FrameBottom).size(6);
        if (right) item.right();
    };
    heading(QStringLiteral("SU / AU  st  výkon"), 0, 30);
    heading(QStringLiteral("z ú č t o v á n o\nKč Má dáti"), 30, 26, true);
    heading(QStringLiteral("\nKč Dal"), 56, 26, true);
    heading(QStringLiteral("t e x t"), 84, 44);
    heading(QStringLiteral("číslo\núč.dokladu"), 128, 16);
    heading(QStringLiteral("položka\núčetnictví"), 144, 14, true);
    heading(QStringLiteral("kód\npůvodu"), 159, 10);
    heading(QStringLiteral("NJ1 / NJ2"), 170, 20);
    b.group_header(1, QStringLiteral("Druh"), 7);
    b.field(QStringLiteral("Sekce"), 0, 1, 120, 5).bold().size(8);
    b.group_footer(1, 2).line(0, 1, w, 1);
    b.detail(5);
    b.field(QStringLiteral("Ucet"), 0, 0, 30, 5).size(8);
    b.field(QStringLiteral("MD"), 30, 0, 26, 5).right().size(8);
    b.field(QStringLiteral("DAL"), 56, 0, 26, 5).right().size(8);
    b.field(QStringLiteral("Text"), 84, 0, 44, 5).size(8);
    b.field(QStringLiteral("Doklad"), 128, 0, 16, 5).size(8);
    b.field(QStringLiteral("Pocitadlo"), 144, 0, 13, 5).right().size(8);
    b.field(QStringLiteral("Puvod"), 159, 0, 10, 5).center().size(8);
    b.field(QStringLiteral("NJ"), 170, 0, 20, 5).size(8);
    b.summary(40);
    b.line(30, 1, 82, 1);
    b.text(QStringLiteral("Součet:"), 0, 2, 30, 5).bold();
    b.field(QStringLiteral("SUM(Kcs_MD)"), 30, 2, 26, 5).format(QStringLiteral("# ##0.00")).right().bold();
    b.field(QStringLiteral("SUM(Kcs_Dal)"), 56, 2, 26, 5).format(QStringLiteral("# ##0.00")).right().bold();
    b.field(QStringLiteral("'Zúčtováno dne: ' + zuctovano"), 0, 10, 120, 5);
    b.text(QStringLiteral("Zúčtováno v měsíci:  %1/%2").arg(month).arg(head.year), 0, 15, 120, 5);
    b.box(0, 22, 90, 16).text(QStringLiteral("Zúčtoval:"), 2, 23, 60, 5);
    b.box(100, 22, 90, 16).text(QStringLiteral("Schválil:"), 102, 23, 60, 5);
    b.page_footer(6).field(QStringLiteral("'Konec stránky: ' + PAGE"), w - 60, 1, 60, 5).right();
    return b.build();
}

} // namespace morvel::livestock
