/*
 * Turns the statement lines into the printed form. printed_statement_lines copies the lines,
 * inserts rows that the paper form adds and puts a signature block at the end of a statement;
 * statement_lines_sources runs it and loads the result into the dataset that the report from
 * statement_lines_report reads. Report and data are tied by names alone: "radky" for the dataset
 * and "strana", "maly" and "text" for its columns must be the same in both.
 */
#include "ledger/core/parameter_statements/statement_lines_print.h"

#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/text_format.h"

#include <map>

namespace morvel::ledger {

namespace {

// Lines of the contributory balance sheet and annex that only the paper form has, after the line
// of a row.
const std::map<std::pair<QChar, int>, QStringList>& contributory_form_lines() {
    // Keyed by statement letter and row, and built once on first use. The texts are complete lines
    // with their own row numbers and bars; nothing later cuts or pads them, so their widths must
    // be right here.
    static const std::map<std::pair<QChar, int>, QStringList> lines{
        {{u'R', 41},
         {QStringLiteral("         6. | Majetek převzatý k privatizaci                    |    |              |"),
          QStringLiteral("            | majetek převzatý k privatizaci               (064)|204 |              |"),
          QStringLiteral("            | majetek převzatý k privatizaci v pronájmu    (065)|205 |              |"),
          QStringLiteral("            | majetek převzatý k privatizaci celkem ř.204 a 205 |206 |              |")}},
        {{u'R', 66},
         {QStringLiteral("            | pohledávky v zahraničí                       (371)|207 |              |"),
          QStringLiteral("            | pohledávky tuzemské                          (372)|208 |              |"),
          QStringLiteral("            | součet ř.207 a 208                                |209 |              |")}},
        {{u'R', 82}, {QStringLiteral("            | vklady v zahraniční měně v tuzem. bankách    (246)|210 |              |")}},
        {{u'R', 131},
         {QStringLiteral("            | fond privatizace                             (904)|211 |              |"),
          QStringLiteral("            | ostatní fondy                                (905)|212 |              |"),
          QStringLiteral("            | součet ř.211 a 212                                |213 |              |")}},
        {{u'R', 140}, {QStringLiteral("            | fondy Evropské unie                          (924)|203 |              |")}},
        {{u'P', 54},
         {QStringLiteral("            | Speciální doplňující údaje MŠMT                   |    |              |"),
          QStringLiteral("            | prostředky na platy                               | 81 |       x      |"),
          QStringLiteral("            |    z toho: fond odměn                             | 82 |       x      |"),
          QStringLiteral("            |            ostatní mimorozpočtové zdroje          | 83 |       x      |"),
          QStringLiteral("            | prostředky na OPPP                                | 84 |       x      |"),
          QStringLiteral("            | přepočtený počet zaměstnanců                      | 85 |       x      |"),
          QStringLiteral("            | náklady na smluvní pojištění majetku              | 86 |       x      |"),
          QStringLiteral("            | celková výše vzniklých škod na majetku            | 87 |       x      |"),
          QStringLiteral("            | (tržby) přijatá plnění za pojistné události       | 88 |       x      |"),
          QStringLiteral("            | tržby z prodeje nemovitého státního majetku       | 89 |       x      |"),
          QStringLiteral("            |    z toho: z maj. nabytého darem a děděním        | 90 |       x      |"),
          QStringLiteral("            | tržby z pronájmu nemovitého státního majetku      | 91 |       x      |"),
          QStringLiteral("            |    z toho: z maj. nabytého darem a děděním        | 92 |       x      |"),
          QStringLiteral("            | investiční výdaje z mimorozpočtových zdrojů       | 93 |       x      |"),
          QStringLiteral("            | neinvestiční výdaje z mimorozpočtových zdrojů     | 94 |       x      |"),
          QStringLiteral("            | prostř. na další vzděl.ped.prac.-provozní (z ř.12)| 95 |       x      |"),
          QStringLiteral("            | prostř. na další vzděl.ped.prac.-kapitál. (z ř.04)| 96 |       x      |")}},
    };
    return lines;
}

// Each text becomes 2 + 96 + 1 = 99 characters, as long as the rules above and below it.
// leftJustified does not cut, so a text over 96 characters would push the right edge out. Six
// texts give an empty line, a rule and six pairs, 14 lines in all.
QStringList framed(const QStringList& texts) {
    const QString rule = repeat_char(u'-', 99);
    QStringList out{QString(), rule};
    for (const QString& t : texts) out << QStringLiteral("| ") + t.leftJustified(96) + u'|' << rule;
    return out;
}

QStringList business_signatures() {
    return framed({QStringLiteral("Sestaveno dne:"),
                   QStringLiteral("Podpisový záznam statutárního orgánu účetní jednotky"),
                   QStringLiteral("nebo podpisový záznam fyzické osoby, která je účetní jednotkou:"),
                   QStringLiteral("Právní forma účetní jednotky:"), QStringLiteral("Předmět podnikání:"),
                   QStringLiteral("Pozn.:")});
}

QStringList contributory_signatures() {
    return framed({QStringLiteral("Odesláno dne:"), QStringLiteral("Razítko:"), QStringLiteral("Podpis odpovědné osoby:"),
                   QStringLiteral("Podpis osoby odpovědné za sestavení:"), QStringLiteral("Telefon:"),
                   QStringLiteral("Okamžik sestavení:")});
}

// Names the last page of each statement, where the signatures belong. It must follow the page
// split of the line layout: the business balance sheet ends on "R 4", the contributory one on "R
// 5".
bool closes_form(const QString& page, StatementLayout layout) {
    if (is_business_layout(layout))
        return page == QLatin1String("R 4") || page == QLatin1String("V 2") || page == QLatin1String("P 1");
    return page == QLatin1String("R 5") || page == QLatin1String("V 2") || page == QLatin1String("P 2");
}

} // namespace

std::vector<StatementTextLine> printed_statement_lines(const std::vector<StatementTextLine>& lines,
                                                       StatementLayout layout) {
    std::vector<StatementTextLine> out;
    const auto& extra = contributory_form_lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const StatementTextLine& l = lines[i];
        out.push_back(l);
        // Headings, page lines and rules carry the same row number as the row itself, so without
        // the row_line test the extra lines would be inserted again after them. The page is
        // checked for being empty before at(0) reads its letter.
        if (layout == StatementLayout::Contributory && l.row_line && !l.page.isEmpty()) {
            const auto found = extra.find({l.page.at(0), l.row});
            // The form lines come directly behind the row, ahead of a dashed rule that follows as
            // a line of its own: annex row 54 is followed by its 17 form lines and then by the
            // rule.
            if (found != extra.end())
                for (const QString& t : found->second) out.push_back({l.page, l.row, false, t});
        }
        // The end of the list is tested first, so lines[i + 1] is read only when it exists. A page
        // ends where the next line names another, so the lines of a page must stand together or
        // its signatures would be repeated.
        const bool last_of_page = i + 1 == lines.size() || lines[i + 1].page != l.page;
        if (last_of_page && closes_form(l.page, layout))
            for (const QString& t : is_business_layout(layout) ? business_signatures() : contributory_signatures())
                out.push_back({l.page, l.row, false, t});
    }
    return out;
}

report::Report statement_lines_report() {
    report::ReportBuilder b(QStringLiteral("TForm63"), QStringLiteral("rozvaha - výsledovka"));
    b.margins(10, 10, 10, 10);
    // The columns are made of blanks and bars, so the font has to be monospaced.
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans Mono"), 8});
    const double width = 190;
    b.master(QStringLiteral("radky"));
    // The group on "strana" has height 0 and serves to start a new sheet when the page name
    // changes.
    b.group_header(0, QStringLiteral("strana"), 0).new_page_before();
    // The wide asset pages of the business forms print smaller, so their 129 characters fit.
    b.detail(3.4);
    // Both fields lie on the same spot. A dataset row fills one and leaves the other empty, so
    // they do not print over each other.
    b.field(QStringLiteral("maly"), 0, 0, width, 3.4).name(QStringLiteral("qrMaly")).size(6);
    b.field(QStringLiteral("text"), 0, 0, width, 3.4).name(QStringLiteral("qrText"));
    return b.build();
}

report::DataSources statement_lines_sources(const std::vector<StatementTextLine>& lines, StatementLayout layout) {
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{QStringLiteral("strana"), QStringLiteral("maly"),
                                                                    QStringLiteral("text")});
    for (const StatementTextLine& l : printed_statement_lines(lines, layout)) {
        // Pages 1 and 2 of the business balance sheet hold the asset rows, up to 54 in the short
        // form and 65 in the full one. Contributory pages of the same names are at most 99
        // characters wide and keep the larger type.
        const bool small = is_business_layout(layout) && (l.page == QLatin1String("R 1") || l.page == QLatin1String("R 2"));
        rows->add_row({l.page, small ? l.text : QString(), small ? QString() : l.text});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("radky"), rows);
    return sources;
}

} // namespace morvel::ledger
