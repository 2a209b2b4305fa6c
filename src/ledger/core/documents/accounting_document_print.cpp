/*
 * Prepares the printed accounting document in two halves that meet only through names. The source
 * functions query the journal and let add_rows fill an in-memory dataset called "doklad", with
 * ready-made display texts beside the raw columns. accounting_document_report builds the layout
 * without touching the database; its fields and expressions refer to the dataset's columns by
 * name. A renamed column must therefore change in row_fields and in the layout together. The
 * approval settings come from the ini file separately and are handed to the layout by the caller.
 */
#include "ledger/core/documents/accounting_document_print.h"

#include "ledger/core/control/ledger_settings.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/path_resolver.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/ini_access.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::ledger {

namespace {

// The journal's own columns, and the texts the print shows of them.
const QStringList row_fields{"Pocitadlo", "Doklad", "Mesic_zuctovani", "Datum_Zuctovani", "Su",   "Au",
                             "St",        "Vykon",  "Kcs_MD",          "Kcs_Dal",         "Text", "Cfa",
                             "Datum",     "Ucet",   "MD",              "DAL",             "Faktura"};
// add_rows reads these columns by position, 0 to 11, and they are also the first twelve names of
// row_fields in the same order. Moving or adding one means changing all three places.
const QString journal_columns = QStringLiteral(
    "Pocitadlo, Doklad, Mesic_zuctovani, Datum_Zuctovani, Su, Au, St, Vykon, Kcs_MD, Kcs_Dal, Text, Cfa");

// Appends to whatever the dataset already holds, so it can be called once per query on the same
// dataset, as written_rows_sources does.
void add_rows(report::MemoryDataset& rows, store::Query& q) {
    while (q.next()) {
        const double md = q.value(8).toDouble(), dal = q.value(9).toDouble();
        const QDate date = q.value(3).toDate();
        // Seventeen values in the order of row_fields: twelve journal columns, then five texts
        // derived from them. The amounts also go in as numbers, because the group footer sums
        // them; a NULL amount becomes 0.
        rows.add_row({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6), q.value(7),
                      md, dal, q.value(10), q.value(11),
                      date.isValid() ? date.toString(QStringLiteral("d.M.yyyy")) : QString(),
                      document_account_text(q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt(),
                                            q.value(7).toInt()),
                      document_amount_text(md), document_amount_text(dal),
                      document_invoice_text(q.value(11).toDouble())});
    }
}

// The name given here must equal the master set in accounting_document_report, otherwise the
// layout has no rows to run over.
report::DataSources sources_of(std::shared_ptr<report::MemoryDataset> rows) {
    report::DataSources sources;
    sources.add(QStringLiteral("doklad"), std::move(rows));
    return sources;
}

// Zero becomes two dots for width 2 and three dots for any other width, so the columns keep their
// width only for the widths 2 and 3 that the callers use.
QString dots_or(int value, int width) {
    return value == 0 ? QString(width == 2 ? 2 : 3, QLatin1Char('.')) : zero_pad(value, width);
}

} // namespace

// For example 501, 0, 0, 12 gives "501 / ...  ..  012".
QString document_account_text(int su, int au, int st, int output) {
    return dots_or(su, 3) + QStringLiteral(" / ") + dots_or(au, 3) + QStringLiteral("  ") + dots_or(st, 2) +
           QStringLiteral("  ") + dots_or(output, 3);
}

// The sign is ignored in the test, so anything from -0.001 to 0.001 counts as zero, which absorbs
// the tiny remainders of floating-point sums. The blanks after the dots belong to the text.
QString document_amount_text(double amount) {
    return std::fabs(amount) <= 0.001 ? QStringLiteral("...     ") : format_grouped(amount);
}

// The journal's invoice number arrives as a double, so it is written with no decimals and without
// the digit grouping that amounts get.
QString document_invoice_text(double invoice) {
    return std::fabs(invoice) <= 0.001 ? QStringLiteral("...     ") : fixed_decimal_text(invoice, 0);
}

DocumentApproval read_document_approval(const QString& ledger_folder) {
    const QString file = resolve_path(ledger_folder + QLatin1Char('/') + ledger_settings_file_name);
    const QString section = QStringLiteral("ucetni_doklad_podrobnosti");
    // The names are read with an empty default even when the block is switched off; only the
    // layout looks at the print switch.
    const auto text = [&](const char* key) { return read_ini_string(file, section, QLatin1String(key), {}); };
    DocumentApproval a;
    a.print = read_ini_bool(file, section, QStringLiteral("tisk_informaci"), false);
    a.prikazce = text("prikazce");
    a.spravce = text("spravce");
    a.prubezna_kontrola = text("prubezna_kontrola");
    a.nasledna_kontrola = text("nasledna_kontrola");
    return a;
}

// A blank side keeps the default of DocumentRange: "120" and "" give 120 to 999999999. Text that
// is not a whole number converts to 0. The bounds stay filled in beside a fault, so the caller has
// to check the fault before using them.
DocumentRange document_range(const QString& from, const QString& to) {
    DocumentRange r;
    if (!from.trimmed().isEmpty()) r.from = from.trimmed().toLongLong();
    if (!to.trimmed().isEmpty()) r.to = to.trimmed().toLongLong();
    if (r.to < r.from) r.fault = QStringLiteral("Zadaný interval pro doklad neexistuje.");
    return r;
}

report::DataSources documents_in_range_sources(store::Database& db, int year, int month,
                                               const DocumentRange& range) {
    auto rows = std::make_shared<report::MemoryDataset>(row_fields);
    // Both bounds are inclusive. Sorting by Doklad keeps the rows of a document together for the
    // report's group on that column, and Pocitadlo fixes their order within it. The fault of the
    // range is not looked at here; a reversed range simply matches nothing.
    store::Query q = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE Rok_zuctovani = ? AND Mesic_zuctovani = ? "
                                             "AND Doklad >= ? AND Doklad <= ? ORDER BY Doklad, Pocitadlo")
                                  .arg(journal_columns, journal_table_name),
                              {year, month, range.from, range.to});
    add_rows(*rows, q);
    return sources_of(rows);
}

report::DataSources written_rows_sources(store::Database& db, const QList<qint64>& ids) {
    auto rows = std::make_shared<report::MemoryDataset>(row_fields);
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE Pocitadlo = ?").arg(journal_columns, journal_table_name);
    // One query per id keeps the order of the list, which a single query over all ids would not
    // guarantee. An id that is no longer in the journal adds no row, and a repeated id adds its
    // row again.
    for (const qint64 id : ids) {
        store::Query q = db.query(sql, {id});
        add_rows(*rows, q);
    }
    return sources_of(rows);
}

// The form changes nothing but the date caption in the group footer. The approval switch changes
// three things: the print date and time in the header, the height of the group footer, and the
// block inside it.
report::Report accounting_document_report(DocumentForm form, const FirmSetup& firm, int year,
                                          const DocumentApproval& approval, const QDateTime& printed) {
    report::ReportBuilder b(QStringLiteral("qrUcetniDoklad"), QStringLiteral("účetní doklad"));
    report::PageSetup page;
    // Width 230 less the two side margins of 10 leaves 210, the right edge that the rightmost
    // items reach (190 + 20, 160 + 50).
    page.paper = report::PaperSize::Custom;
    page.width = 230;
    page.height = 297;
    b.paper(page).margins(10, 10, 10, 10).master(QStringLiteral("doklad"));
    const QString year_text = QString::number(year);

    b.page_header(34);
    b.text(firm.adr1, 0, 0, 80, 5).bold();
    b.text(firm.adr2, 0, 5, 80, 5);
    b.text(firm.adr3, 0, 10, 80, 5);
    b.text(QStringLiteral("IČ ") + firm.ico, 0, 15, 80, 5);
    // An expression evaluated from the dataset, with its fixed part in inner apostrophes, because
    // the number differs from document to document; the texts around it are fixed when the report
    // is built.
    b.field(QStringLiteral("'ÚČETNÍ DOKLAD č. ' + Doklad"), 60, 3, 90, 8).center().size(14).bold();
    if (!approval.print) {
        b.text(QStringLiteral("Datum: ") + printed.date().toString(QStringLiteral("d.M.yyyy")), 160, 0, 50, 5).right();
        b.text(QStringLiteral("Čas: ") + printed.time().toString(QStringLiteral("HH:mm")), 160, 5, 50, 5).right();
    }
    b.text(QStringLiteral("Rok: ") + year_text, 160, 10, 50, 5).right();
    b.text(QStringLiteral("z ú č t o v á n o "), 48, 22, 60, 5).center();
    // These captions use the same left edges and widths as the detail fields below, and the two
    // totals repeat those of the amount columns. Move a column in all of these places at once.
    b.text(QStringLiteral("SU / AU  st  výkon"), 0, 27, 46, 6).bold().frame(report::FrameBottom);
    b.text(QStringLiteral("Kč Má dáti"), 48, 27, 30, 6).bold().right().frame(report::FrameBottom);
    b.text(QStringLiteral("Kč Dal"), 80, 27, 30, 6).bold().right().frame(report::FrameBottom);
    b.text(QStringLiteral("t e x t"), 114, 27, 54, 6).bold().frame(report::FrameBottom);
    b.text(QStringLiteral("číslo faktury"), 168, 27, 22, 6).bold().right().frame(report::FrameBottom);
    b.text(QStringLiteral("položka účetnictví"), 190, 27, 20, 6).bold().right().frame(report::FrameBottom).size(6);

    // Every document on a page of its own.
    b.group_header(0, QStringLiteral("Doklad"), 0).new_page_before();
    b.detail(5);
    // Ucet, MD, DAL and Faktura are the prepared texts, so zeros print as dots here.
    b.field(QStringLiteral("Ucet"), 0, 0, 46, 5);
    b.field(QStringLiteral("MD"), 48, 0, 30, 5).right();
    b.field(QStringLiteral("DAL"), 80, 0, 30, 5).right();
    b.field(QStringLiteral("Text"), 114, 0, 54, 5);
    b.field(QStringLiteral("Faktura"), 168, 0, 22, 5).right();
    b.field(QStringLiteral("Pocitadlo"), 190, 0, 20, 5).right();

    // The approval block needs the extra 42: it starts at 41, its four name lines stand at 47, 53,
    // 59 and 65, and the closing statement runs from 72 to 80, inside a footer of 82.
    const double approval_height = approval.print ? 42 : 0;
    b.group_footer(0, 40 + approval_height);
    b.line(48, 1, 110, 1);
    b.text(QStringLiteral("Součet:"), 0, 2, 46, 5).bold();
    // Sums the numeric journal columns, since MD and DAL hold formatted text.
    b.field(QStringLiteral("SUM(Kcs_MD)"), 48, 2, 30, 5).format(QStringLiteral("# ##0.00")).right().bold();
    b.field(QStringLiteral("SUM(Kcs_Dal)"), 80, 2, 30, 5).format(QStringLiteral("# ##0.00")).right().bold();
    const QString date_caption = form == DocumentForm::ByRange ? QStringLiteral("Datum uskutečnění účetního případu: ")
                                                               : QStringLiteral("Zúčtováno dne: ");
    // The caption is pasted between apostrophes inside the expression, so it must not contain an
    // apostrophe itself.
    b.field(QStringLiteral("'%1' + Datum").arg(date_caption), 0, 10, 120, 5);
    b.field(QStringLiteral("'Zúčtováno v měsíci: ' + Mesic_zuctovani + ' / %1'").arg(year_text), 0, 15, 120, 5);
    b.box(0, 22, 100, 16).text(QStringLiteral("Zúčtoval:"), 2, 23, 60, 5);
    b.box(110, 22, 100, 16).text(QStringLiteral("Schválil:"), 112, 23, 60, 5);
    if (approval.print) {
        const QString dots = QStringLiteral(" ..................................................... datum "
                                            ".........................");
        b.text(QStringLiteral("Příslib: individuální / limitovaný"), 0, 41, 210, 5);
        const std::pair<const char*, QString> people[] = {
            {"Příkazce operace: ", approval.prikazce},
            {"Správce rozpočtu: ", approval.spravce},
            {"Průběžná řídící kontrola: ", approval.prubezna_kontrola},
            {"Následná řídící kontrola: ", approval.nasledna_kontrola}};
        double y = 47;
        for (const auto& [caption, name] : people) {
            // The captions are plain char strings with Czech letters, hence the explicit UTF-8
            // conversion. An empty name still prints its caption and the dotted line.
            b.text(QString::fromUtf8(caption) + name + dots, 0, y, 210, 5);
            y += 6;
        }
        b.text(QStringLiteral("Schvalovací postup je v souladu se zákonem č. 320/2001 Sb. (včetně prováděcích "
                              "předpisů) v platném znění."),
               0, y + 1, 210, 8)
            .wrap();
    }
    b.page_footer(6).field(QStringLiteral("'konec stránky: ' + PAGE"), 150, 1, 60, 5).right();
    return b.build();
}

} // namespace morvel::ledger
