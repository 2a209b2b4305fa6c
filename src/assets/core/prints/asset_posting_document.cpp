#include "assets/core/prints/asset_posting_document.h"

#include "ledger/core/documents/accounting_document_print.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

namespace morvel::assets {

namespace {

const QStringList document_fields{"Kcs_MD", "Kcs_Dal", "Ucet", "MD", "DAL", "Text", "Faktura", "Kalk"};

QString document_account(int su, int au, int st, int output) {
    return (su ? zero_pad(su, 3) : QStringLiteral("...")) + (au ? QStringLiteral("/") + zero_pad(au, 3) : QStringLiteral("/ ..."))
           + (st ? QStringLiteral("-") + zero_pad(st, 2) : QString()) + (output ? QStringLiteral(" ") + zero_pad(output, 3) : QString());
}

QString number_or_dots(const QVariant& value) {
    return value.toLongLong() != 0 ? value.toString() : QStringLiteral("...");
}

} // namespace

report::DataSources asset_posting_document_sources(store::Database& db, const QList<qint64>& ids) {
    auto rows = std::make_shared<report::MemoryDataset>(document_fields);
    for (const qint64 id : ids) {
        store::Query q = db.query(QStringLiteral("SELECT Kcs_MD, Kcs_Dal, Su, Au, St, Vykon, Text, Cfa, Kalk_jed "
                                                 "FROM Uctovano WHERE Pocitadlo = ?"),
                                  {id});
        if (!q.next()) continue;
        const double md = q.value(0).toDouble(), dal = q.value(1).toDouble();
        rows->add_row({md, dal,
                       document_account(q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt()),
                       ledger::document_amount_text(md), ledger::document_amount_text(dal), q.value(6),
                       number_or_dots(q.value(7)), number_or_dots(q.value(8))});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("doklad"), std::move(rows));
    return sources;
}

report::Report asset_posting_document_report(const ledger::FirmSetup& firm, const AssetPostingHeading& h) {
    report::ReportBuilder b(QStringLiteral("qrDokladDaz"), QStringLiteral("zúčtování DAZ"));
    b.margins(10, 10, 10, 10).master(QStringLiteral("doklad"));
    b.page_header(40);
    b.text(firm.adr1, 0, 0, 80, 5).bold();
    b.text(firm.adr2, 0, 5, 80, 5);
    b.text(firm.adr3, 0, 10, 80, 5);
    b.text(QStringLiteral("IČ ") + firm.ico, 0, 15, 80, 5);
    b.text(QStringLiteral("Datum: ") + h.printed.date().toString(QStringLiteral("d.M.yyyy")), 140, 0, 50, 5).right();
    b.text(QStringLiteral("Čas: ") + h.printed.time().toString(QStringLiteral("HH:mm")), 140, 5, 50, 5).right();
    b.text(QStringLiteral("Rok: %1").arg(h.year), 140, 10, 50, 5).right();
    b.text(QStringLiteral("ÚČETNÍ  DOKLAD č. %1").arg(h.document), 40, 18, 110, 7).center().bold();
    b.text(QStringLiteral("dávka %1").arg(h.batch), 40, 25, 110, 5).center();
    b.text(QStringLiteral("SU / AU  st  výkon"), 0, 33, 34, 6).bold().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("Kč Má dáti"), 34, 33, 28, 6).bold().right().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("Kč Dal"), 62, 33, 28, 6).bold().right().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("t e x t"), 94, 33, 50, 6).bold().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("číslo faktury"), 144, 33, 22, 6).bold().wrap().frame(report::FrameBottom).size(6);
    b.text(QStringLiteral("kalkulační jednotka"), 166, 33, 24, 6).bold().wrap().frame(report::FrameBottom).size(6);
    b.detail(5);
    b.field(QStringLiteral("Ucet"), 0, 0, 34, 5).size(8);
    b.field(QStringLiteral("MD"), 34, 0, 28, 5).right().size(8);
    b.field(QStringLiteral("DAL"), 62, 0, 28, 5).right().size(8);
    b.field(QStringLiteral("Text"), 94, 0, 50, 5).size(8);
    b.field(QStringLiteral("Faktura"), 144, 0, 22, 5).size(8);
    b.field(QStringLiteral("Kalk"), 166, 0, 24, 5).size(8);
    b.summary(40);
    b.line(34, 1, 90, 1);
    b.text(QStringLiteral("Součet:"), 0, 2, 34, 5).bold();
    b.field(QStringLiteral("SUM(Kcs_MD)"), 34, 2, 28, 5).format(QStringLiteral("# ##0.00")).right().bold();
    b.field(QStringLiteral("SUM(Kcs_Dal)"), 62, 2, 28, 5).format(QStringLiteral("# ##0.00")).right().bold();
    const QString day = QStringLiteral("%1.%2.%3")
                            .arg(zero_pad(days_in_month(h.month, h.year), 2), zero_pad(h.month, 2), zero_pad(h.year, 4));
    b.text(QStringLiteral("Zúčtováno dne: ") + day, 0, 10, 120, 5);
    b.text(QStringLiteral("Zúčtováno v měsíci: %1/%2").arg(zero_pad(h.month, 2)).arg(h.year), 0, 15, 120, 5);
    b.box(0, 22, 90, 16).text(QStringLiteral("Zúčtoval:"), 2, 23, 60, 5);
    b.box(100, 22, 90, 16).text(QStringLiteral("Schválil:"), 102, 23, 60, 5);
    b.page_footer(6).field(QStringLiteral("'Konec stránky: ' + PAGE"), 130, 1, 60, 5).right();
    return b.build();
}

} // namespace morvel::assets
