/*
 * Lays out the two prints of selected journal rows and prepares the data they show. One builder
 * makes both layouts, with a flag that adds the columns to the right and changes the paper.
 * selection_sources walks the cursor once, formats every row into text for an in-memory dataset
 * and sums the amounts on the way. Layout and data meet only by name, so a dataset, column or
 * variable renamed on one side must be renamed on the other. The same wide flag must be used for
 * the report and for its sources.
 */
#include "ledger/core/browse/selection_prints.h"

#include "ledger/core/firm/firm_setup.h"
#include "platform/report/report_builder.h"
#include "platform/store/table_cursor.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::ledger {

namespace {

// Columns (mm) of both prints; the wide one continues to the right.
constexpr double kLine = 0, kDate = 30, kDocument = 52, kAccount = 74, kDebit = 104, kCredit = 134, kText = 165;
// Used by the wide print only. There the text column runs from 165 to 226, 61 mm, while the narrow
// print gives it the 25 mm left up to its width of 190. The last column, 314 plus 26, ends exactly
// at the wide width of 340.
constexpr double kOrigin = 226, kInvoice = 268, kCalcUnit = 294, kUnits = 314;
constexpr double kAmountWidth = 30, kNarrowWidth = 190, kWideWidth = 340;

// Up to 15 significant digits without trailing zeros, so 12.5 prints as "12,5" and 3 as "3".
QString plain_number(double x) {
    return QString::number(x, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Limit 0 turns only an exact zero into dots; a larger limit also hides small values of either
// sign.
QString or_dots(double x, double limit) {
    return std::fabs(x) <= limit ? QStringLiteral("...") : plain_number(x);
}

// The right-hand block is placed from the width, starting at 140 mm in the narrow print and at 290
// mm in the wide one. Texts with inner quotes are expressions that join a caption with a value;
// firma.* are columns of the firm's dataset, the bare names are variables.
void title_band(report::ReportBuilder& b, double width) {
    b.title(36);
    b.field(QStringLiteral("firma.ADR1"), 0, 0, 100, 5).bold();
    b.field(QStringLiteral("firma.ADR2"), 0, 5, 100, 5);
    b.field(QStringLiteral("firma.ADR3"), 0, 10, 100, 5);
    b.field(QStringLiteral("'IČ ' + firma.ICO"), 0, 15, 100, 5);
    b.field(QStringLiteral("'Datum: ' + datum"), width - 50, 0, 50, 5);
    b.field(QStringLiteral("'Čas: ' + cas"), width - 50, 5, 50, 5);
    b.field(QStringLiteral("'Rok: ' + rok"), width - 50, 10, 50, 5);
    b.field(QStringLiteral("nadpis"), 0, 21, width, 7).name(QStringLiteral("qrNadpis")).size(12).bold().center();
    b.field(QStringLiteral("omezeni"), 0, 29, width, 5).name(QStringLiteral("qrOmezeni")).center();
}

// Headings take two rows, at 0 and 5 mm, and the rule at 11 mm closes the 12 mm band. The columns
// start at the same constants as the detail fields, so moving a constant moves both.
void column_headings(report::ReportBuilder& b, bool wide) {
    b.column_header(12);
    const QString lineHeading = wide ? QStringLiteral("měs.-dávka-polož.") : QStringLiteral("měs.-dáv.-položka");
    b.text(QStringLiteral("z  ú  č  t  o  v  á  n  o"), kLine, 0, kDocument, 5).center();
    b.text(lineHeading, kLine, 5, kDate, 5);
    b.text(QStringLiteral("datum"), kDate, 5, 22, 5);
    b.text(QStringLiteral("číslo"), kDocument, 0, 22, 5).center();
    b.text(QStringLiteral("dokladu"), kDocument, 5, 22, 5).center();
    b.text(QStringLiteral("zúčtovací předpis"), kAccount, 0, 30, 5).center();
    b.text(wide ? QStringLiteral("SU/AU    st výkon") : QStringLiteral("SU/AU  st  výkon"), kAccount, 5, 30, 5);
    b.text(QStringLiteral("zúčtovaná  částka"), kDebit, 0, 2 * kAmountWidth, 5).center();
    b.text(QStringLiteral("MÁ  DÁTI"), kDebit, 5, kAmountWidth, 5).right();
    b.text(wide ? QStringLiteral("D AL") : QStringLiteral("DAL"), kCredit, 5, kAmountWidth, 5).right();
    b.text(QStringLiteral("t  e  x  t"), kText, 5, 60, 5);
    if (wide) {
        b.text(QStringLiteral("původ účetní operace"), kOrigin, 5, 42, 5);
        b.text(QStringLiteral("číslo faktury"), kInvoice, 5, 26, 5);
        b.text(QStringLiteral("kalkulační"), kCalcUnit, 0, 20, 5);
        b.text(QStringLiteral("jednotka"), kCalcUnit, 5, 20, 5);
        b.text(QStringLiteral("nj1 / nj2"), kUnits, 5, 26, 5);
    }
    b.line(0, 11, wide ? kWideWidth : kNarrowWidth, 11);
}

report::Report selection_report(bool wide) {
    const double width = wide ? kWideWidth : kNarrowWidth;
    report::ReportBuilder b(wide ? QStringLiteral("TForm45") : QStringLiteral("TForm44"),
                            QStringLiteral("výběr položek"));
    report::PageSetup page;
    // The narrow print keeps the default page setup. The wide one needs its own size, as its 340
    // mm of columns must fit into the page width.
    if (wide) {
        page.width = 360;
        page.height = 305;
        page.paper = report::PaperSize::Custom;
    }
    b.paper(page);
    // Both dataset names and the seven variables below have to match what selection_sources adds
    // and sets.
    b.master(QStringLiteral("polozky")).uses(QStringLiteral("firma"));
    for (const char* v : {"nadpis", "omezeni", "datum", "cas", "rok", "suma_md", "suma_dal"})
        b.variable(QString::fromLatin1(v));
    title_band(b, width);
    column_headings(b, wide);

    b.detail(5);
    // Bare names in this band are the columns of "polozky", in the spelling used by the dataset in
    // selection_sources.
    b.field(QStringLiteral("radek"), kLine, 0, kDate, 5);
    b.field(QStringLiteral("datum_zuct"), kDate, 0, 22, 5);
    b.field(QStringLiteral("doklad"), kDocument, 0, 20, 5).right();
    b.field(QStringLiteral("ucet"), kAccount + 2, 0, 28, 5);
    b.field(QStringLiteral("md"), kDebit, 0, kAmountWidth, 5).right();
    b.field(QStringLiteral("dal"), kCredit, 0, kAmountWidth, 5).right();
    b.field(QStringLiteral("text"), kText, 0, wide ? kOrigin - kText : width - kText, 5);
    if (wide) {
        b.field(QStringLiteral("puvod"), kOrigin, 0, 42, 5);
        b.field(QStringLiteral("cfa"), kInvoice, 0, 24, 5).right();
        b.field(QStringLiteral("kalk"), kCalcUnit, 0, 18, 5).right();
        b.field(QStringLiteral("nj"), kUnits, 0, 26, 5);
    }

    b.summary(14);
    b.line(0, 0.5, width, 0.5);
    b.text(QStringLiteral("SOUČET:"), kLine, 1, 30, 5).bold();
    // Sums get 10 mm more room than single amounts. The debit sum takes it on the left, from 94 to
    // 134 mm, so its right edge stays in line with the amounts above and it does not run into the
    // credit sum, which starts at 134 and widens to the right.
    b.field(QStringLiteral("suma_md"), kDebit - 10, 1, kAmountWidth + 10, 5).right().bold();
    b.field(QStringLiteral("suma_dal"), kCredit, 1, kAmountWidth + 10, 5).right().bold();
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 8, width, 5).center();

    b.page_footer(7);
    b.field(QStringLiteral("'Konec stránky: ' + PAGE"), 0, 1, width, 5).right();
    return b.build();
}

} // namespace

// Zero accounts leave dots as a visible gap, while a zero centre or output vanishes with its
// separator: 501, 0, 2, 0 gives "501/ ...-02".
QString selection_account_text(int su, int au, int centre, int output) {
    QString text = su == 0 ? QStringLiteral("...") : zero_pad(su, 3);
    text += QLatin1Char('/') + (au == 0 ? QStringLiteral(" ...") : zero_pad(au, 3));
    if (centre != 0) text += QLatin1Char('-') + zero_pad(centre, 2);
    if (output != 0) text += QLatin1Char(' ') + zero_pad(output, 3);
    return text;
}

report::Report narrow_selection_report() {
    return selection_report(false);
}

report::Report wide_selection_report() {
    return selection_report(true);
}

// Reads the rows by position, so the lines come out in the order the cursor has at the time of the
// call. Values are stored as finished text, except the document number, and the report only places
// them.
report::DataSources selection_sources(store::TableCursor& rows, const SelectionHeading& heading,
                                      const FirmSetup& firm, const QDateTime& printed, bool wide) {
    auto lines = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("radek"), QStringLiteral("datum_zuct"), QStringLiteral("doklad"), QStringLiteral("ucet"),
        QStringLiteral("md"), QStringLiteral("dal"), QStringLiteral("text"), QStringLiteral("puvod"),
        QStringLiteral("cfa"), QStringLiteral("kalk"), QStringLiteral("nj")});
    AmountSum debit, credit;
    for (int i = 0; i < rows.recordCount(); ++i) {
        const store::Record r = rows.recordAt(i);
        const double md = r.number(QStringLiteral("Kcs_MD")), dal = r.number(QStringLiteral("Kcs_Dal"));
        QString mdText, dalText;
        // The wide print shows both amounts and sums both, with dots for a zero; the spaces after
        // the dots move them away from the right edge. A narrow line holds one amount: a nonzero
        // debit is taken, otherwise the credit, even if that is 0. Only the amount shown is added,
        // so the narrow sums agree with the printed lines.
        if (wide) {
            mdText = md == 0 ? QStringLiteral("...    ") : format_grouped(md);
            dalText = dal == 0 ? QStringLiteral("...    ") : format_grouped(dal);
            debit.add(md);
            credit.add(dal);
        } else if (md != 0) {
            mdText = format_grouped(md);
            debit.add(md);
        } else {
            dalText = format_grouped(dal);
            credit.add(dal);
        }
        // Both zero leave the cell empty; if just one is zero it becomes dots, so 3 and 0 give "3
        // / ...".
        const double nj1 = r.number(QStringLiteral("Nj1")), nj2 = r.number(QStringLiteral("Nj2"));
        const QString units =
            nj1 == 0 && nj2 == 0 ? QString() : or_dots(nj1, 0) + QStringLiteral(" / ") + or_dots(nj2, 0);
        const int calcUnit = r.integer(QStringLiteral("Kalk_jed"));
        // The eleven values are matched to the columns by position and must keep the order of the
        // list above. The first joins three numbers: month 3, Davka 12 and Pocitadlo 457 give
        // "3-12-457".
        lines->add_row({QStringLiteral("%1-%2-%3")
                            .arg(r.integer(QStringLiteral("Mesic_zuctovani")))
                            .arg(r.integer(QStringLiteral("Davka")))
                            .arg(r.integer(QStringLiteral("Pocitadlo"))),
                        r.date(QStringLiteral("Datum_Zuctovani")).date().toString(QStringLiteral("d.M.yyyy")),
                        r.integer(QStringLiteral("Doklad")),
                        selection_account_text(r.integer(QStringLiteral("Su")), r.integer(QStringLiteral("Au")),
                                               r.integer(QStringLiteral("St")), r.integer(QStringLiteral("Vykon"))),
                        mdText, dalText, r.text(QStringLiteral("Text")), r.text(QStringLiteral("Puvod")),
                        or_dots(r.number(QStringLiteral("Cfa")), 0.1),
                        calcUnit == 0 ? QStringLiteral("...") : QString::number(calcUnit), units});
    }
    // A dataset with a single row, because the title band addresses the firm's lines as firma.ADR1
    // and so on.
    auto firma = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("ADR1"), QStringLiteral("ADR2"), QStringLiteral("ADR3"), QStringLiteral("ICO")});
    firma->add_row({firm.adr1, firm.adr2, firm.adr3, firm.ico});

    report::DataSources sources;
    sources.add(QStringLiteral("polozky"), lines).add(QStringLiteral("firma"), firma);
    // Sums are set after the loop has finished. The narrow print marks their sides with " MD" and
    // " D"; the wide one shows bare numbers.
    sources.set(QStringLiteral("nadpis"), heading.title)
        .set(QStringLiteral("omezeni"), heading.description)
        .set(QStringLiteral("datum"), printed.date().toString(QStringLiteral("d.M.yyyy")))
        .set(QStringLiteral("cas"), printed.time().toString(QStringLiteral("hh:mm:ss")))
        .set(QStringLiteral("rok"), heading.year)
        .set(QStringLiteral("suma_md"),
             format_grouped(debit.value()) + (wide ? QString() : QStringLiteral(" MD")))
        .set(QStringLiteral("suma_dal"),
             format_grouped(credit.value()) + (wide ? QString() : QStringLiteral(" D")));
    return sources;
}

} // namespace morvel::ledger
