/*
 * Turns stored cash vouchers into print data and describes the page they are printed on. One
 * function fills a memory dataset with a row for each voucher and sets the header variables; the
 * other builds the layout. The two meet only through text names of the dataset, its columns and
 * the variables, so a name changed on one side must change on the other. Neither opens the
 * database: the caller passes in the vouchers, firm, rates, year and print time.
 */
#include "ledger/core/cash/cash_voucher_report.h"

#include "ledger/core/entry/entry_text_rules.h"
#include "ledger/core/ledger_session.h"
#include "platform/report/report_builder.h"

namespace morvel::ledger {

namespace {

// The order matters: add_row below passes its fifteen values by position, so a column added or
// moved here needs the same change there.
const QStringList voucher_fields{"Pocitadlo", "Nadpis", "Komu", "Od_koho_komu_1", "Od_koho_komu_2", "Kcs",
                                 "Slovy",  "DPH19", "DPH5",          "Ucel_platby",    "Kde",
                                 "cfa",    "Dod_odb", "Podpis",      "Predpis"};

// Blank lines are dropped so that the printed block closes up: "a", "", "b" becomes two lines.
// Kept lines are not trimmed, because their leading blanks hold the columns in place.
QString accounting_block(const CashVoucher& v) {
    QStringList lines;
    for (const QString& line : v.lines)
        if (!line.trimmed().isEmpty()) lines << line;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

report::DataSources cash_voucher_sources(const QList<StoredVoucher>& vouchers, const FirmSetup& firm,
                                         const VatRates& rates, int year, const QDateTime& printed) {
    auto rows = std::make_shared<report::MemoryDataset>(voucher_fields);
    for (const StoredVoucher& s : vouchers) {
        const CashVoucher& v = s.voucher;
        // The kind decides three wordings of the row: the title, the label before the name and the
        // caption under the signature.
        const bool receipt = v.kind == CashVoucher::Receipt;
        rows->add_row({s.id, (receipt ? QStringLiteral("PŘÍJMOVÝ  POKLADNÍ  DOKLAD  č.  ")
                                : QStringLiteral("VÝDAJOVÝ  POKLADNÍ  DOKLAD  č.  ")) +
                           v.number,
                       receipt ? QStringLiteral("přijato od:") : QStringLiteral("zaplaceno komu:"), v.name_line,
                       v.address_line, s.amount, v.in_words, v.vat1, v.vat2, v.purpose, v.place, v.invoice,
                       v.partner, receipt ? QStringLiteral("podpis plátce") : QStringLiteral("podpis příjemce"),
                       accounting_block(v)});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("pokladna"), rows);
    // The layout prints sazba1 beside DPH19 and sazba2 beside DPH5, so the basic rate has to go
    // with the first VAT amount and the reduced one with the second.
    sources.set(QStringLiteral("adr1"), firm.adr1)
        .set(QStringLiteral("adr2"), firm.adr2)
        .set(QStringLiteral("adr3"), firm.adr3)
        .set(QStringLiteral("ico"), QStringLiteral("IČ ") + firm.ico)
        .set(QStringLiteral("sazba1"), rate_text(rates.basic) + QStringLiteral(" %"))
        .set(QStringLiteral("sazba2"), rate_text(rates.reduced1) + QStringLiteral(" %"))
        .set(QStringLiteral("datum"), QStringLiteral("Datum: ") + printed.date().toString(QStringLiteral("d.M.yyyy")))
        .set(QStringLiteral("cas"), QStringLiteral("Čas: ") + printed.time().toString(QStringLiteral("HH:mm")))
        .set(QStringLiteral("rok"), QStringLiteral("Rok: ") + QString::number(year));
    return sources;
}

// The fields span 190 mm, an A4 width of 210 less the two margins of 10. An unstretched voucher
// takes 110.3 + 10.6 = 120.9 mm, so two need 241.8 of the 277 mm between the margins and a third
// starts a new page.
report::Report cash_voucher_report() {
    report::ReportBuilder b(QStringLiteral("qrPokladniDoklad"), QStringLiteral("pokladní doklad"));
    b.margins(10, 10, 10, 10).master(QStringLiteral("pokladna"));
    // The same nine names that cash_voucher_sources sets.
    for (const char* v : {"adr1", "adr2", "adr3", "ico", "sazba1", "sazba2", "datum", "cas", "rok"})
        b.variable(QLatin1String(v));
    // One voucher a group: its block (110.3 mm, longer with many accounting lines), then a band
    // of 10.6 mm with the rule between two vouchers.
    b.group_header(0, QStringLiteral("Pocitadlo"), 0);
    // The height is the lower edge of the last field: Predpis starts at 108 and is 2.3 high.
    b.detail(110.3).stretch();
    b.field(QStringLiteral("adr1"), 0, 0, 70, 5).bold();
    b.field(QStringLiteral("adr2"), 0, 5, 70, 5);
    b.field(QStringLiteral("adr3"), 0, 10, 70, 5);
    b.field(QStringLiteral("ico"), 0, 15, 70, 5);
    b.field(QStringLiteral("Nadpis"), 45, 22, 100, 7).center().size(12).bold();
    b.field(QStringLiteral("datum"), 140, 0, 50, 5).right();
    b.field(QStringLiteral("cas"), 140, 5, 50, 5).right();
    b.field(QStringLiteral("rok"), 140, 10, 50, 5).right();

    // The left box ends at 120 and the right one starts at 122; both run from 31 to 79, so a field
    // moved down must stay above 79.
    b.box(0, 31, 120, 48);
    b.field(QStringLiteral("Komu"), 2, 32, 30, 5);
    b.field(QStringLiteral("Od_koho_komu_1"), 32, 32, 86, 5);
    b.field(QStringLiteral("Od_koho_komu_2"), 32, 37, 86, 5);
    b.text(QStringLiteral("částka:"), 2, 43, 30, 5);
    b.field(QStringLiteral("Kcs"), 32, 43, 40, 5).bold();
    b.text(QStringLiteral("slovy:"), 2, 49, 30, 5);
    b.field(QStringLiteral("Slovy"), 32, 49, 86, 10).wrap();
    b.text(QStringLiteral("účel platby:"), 2, 60, 30, 5);
    b.field(QStringLiteral("Ucel_platby"), 32, 60, 86, 5);
    b.field(QStringLiteral("Kde"), 2, 70, 116, 5);

    b.box(122, 31, 68, 48);
    b.text(QStringLiteral("daň z přidané hodnoty:"), 124, 32, 64, 5);
    b.field(QStringLiteral("sazba1"), 124, 38, 20, 5);
    b.field(QStringLiteral("DPH19"), 146, 38, 40, 5).right();
    b.field(QStringLiteral("sazba2"), 124, 44, 20, 5);
    b.field(QStringLiteral("DPH5"), 146, 44, 40, 5).right();
    b.text(QStringLiteral("CFA:"), 124, 54, 22, 5);
    b.field(QStringLiteral("cfa"), 146, 54, 40, 5);
    b.text(QStringLiteral("dod / odb:"), 124, 60, 22, 5);
    b.field(QStringLiteral("Dod_odb"), 146, 60, 40, 5);

    b.line(2, 88, 60, 88);
    b.field(QStringLiteral("Podpis"), 2, 89, 58, 5).center();
    b.line(130, 88, 188, 88);
    b.text(QStringLiteral("podpis  pokladníka"), 130, 89, 58, 5).center();

    b.text(QStringLiteral("Ú č e t n í   p ř e d p i s"), 0, 94, 120, 5).bold();
    report::FontStyle fixed;
    fixed.family = QStringLiteral("DejaVu Sans Mono");
    fixed.size = 8;
    // The fixed font is set after the bold heading and reset after Predpis, so it covers only the
    // two column headings and the accounting lines.
    b.default_font(fixed);
    // The blanks in these two headings place the words over the columns of the accounting lines,
    // which works only while both use the same fixed-pitch font and size.
    b.text(QStringLiteral("Kč            m á   d á t i           d a l"), 0, 99, 190, 4);
    b.text(QStringLiteral("                SU/AU  - st výkon    SU/AU   - st výkon"), 0, 103.5, 190, 4);
    // One text line high at first, it grows with the number of accounting lines. It stands last in
    // the band, so nothing below it can be overprinted.
    b.field(QStringLiteral("Predpis"), 0, 108, 190, 2.3).wrap();
    b.default_font({});
    // The rule lies at 5.3, the middle of the 10.6 mm band.
    b.group_footer(0, 10.6).line(0, 5.3, 190, 5.3, 0.5);
    return b.build();
}

} // namespace morvel::ledger
