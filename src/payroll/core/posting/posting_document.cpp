#include "payroll/core/posting/posting_document.h"

#include "ledger/core/documents/accounting_document_print.h"
#include "payroll/core/posting/machine_posting.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::payroll {

namespace {

const QStringList document_fields{"Pocitadlo", "Doklad", "Ucet", "MD", "DAL", "Kcs_MD", "Kcs_Dal", "Kod",
                                  "Text",      "Datum",  "Skupina", "NJ"};

} // namespace

void add_firm_heading(report::ReportBuilder& b, const ledger::FirmSetup& firm, int year, const QDateTime& printed) {
    b.text(firm.adr1, 0, 0, 90, 5).bold();
    b.text(firm.adr2, 0, 5, 90, 5);
    b.text(firm.adr3, 0, 10, 90, 5);
    b.text(QStringLiteral("IČ ") + firm.ico, 0, 15, 90, 5);
    b.text(QStringLiteral("Datum: ") + printed.date().toString(QStringLiteral("d.M.yyyy")), 140, 0, 50, 5).right();
    b.text(QStringLiteral("Čas: ") + printed.time().toString(QStringLiteral("HH:mm")), 140, 5, 50, 5).right();
    b.text(QStringLiteral("Rok: %1").arg(year), 140, 10, 50, 5).right();
}

QString wage_item_group_title(int code) {
    switch (code / 100) {
    case 1: return QStringLiteral("nákladové  mzdy");
    case 2: return QStringLiteral("dávky");
    case 3: return QStringLiteral("srážky");
    case 4: return QStringLiteral("sociální  pojištění nákladové");
    case 5: return QStringLiteral("zdravotní  pojištění nákladové");
    case 9: return QStringLiteral("Sociální pojištění - 1/2 náhrad a slevy");
    default: return {};
    }
}

QString posting_document_account_text(int su, int au, int centre, int output) {
    return (su ? zero_pad(su, 3) : QStringLiteral("...")) + (au ? QStringLiteral("/") + zero_pad(au, 3) : QStringLiteral("/ ...")) +
           (centre ? QStringLiteral("-") + zero_pad(centre, 2) : QString()) +
           (output ? QStringLiteral(" ") + zero_pad(output, 3) : QString());
}

report::DataSources machine_costs_sources(const MachineCosts& costs) {
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{"Stroj", "Hodiny", "Sazba", "Kcs", "Ma_dati", "Dal"});
    for (const MachineCostRow& row : costs.rows)
        rows->add_row({row.machine, row.hours, row.rate, row.amount, row.debit, row.credit});
    report::DataSources sources;
    sources.add(QStringLiteral("stroje"), std::move(rows));
    return sources;
}

report::Report machine_costs_report(const ledger::FirmSetup& firm, int month, int year, const QDateTime& printed) {
    report::ReportBuilder b(QStringLiteral("qrMechanizace"), QStringLiteral("zúčtování mechanizace"));
    b.margins(10, 10, 10, 10).master(QStringLiteral("stroje"));
    b.page_header(44);
    add_firm_heading(b, firm, year, printed);
    b.text(QStringLiteral("ZÚČTOVÁNÍ  MECHANIZACE  -  ") + month_name(month, year), 20, 19, 150, 7).center().bold();
    b.text(QStringLiteral("ú č e t n í   p ř e d p i s"), 120, 27, 70, 5).center();
    const struct {
        const char* heading;
        double x, w;
    } columns[] = {{"číslo stroje", 0, 22}, {"odpracované hodiny", 22, 28}, {"hodinová sazba", 50, 28},
                   {"Kč", 78, 32},          {"MÁ  DÁTI", 120, 35},        {"DAL", 155, 35}};
    for (const auto& c : columns)
        b.text(QString::fromUtf8(c.heading), c.x, 33, c.w, 9).bold().wrap().frame(report::FrameBottom).size(7);
    b.detail(5);
    b.field(QStringLiteral("Stroj"), 0, 0, 22, 5).size(8);
    b.field(QStringLiteral("Hodiny"), 22, 0, 26, 5).format(QStringLiteral("# ##0.00")).right().size(8);
    b.field(QStringLiteral("Sazba"), 50, 0, 26, 5).format(QStringLiteral("# ##0.00")).right().size(8);
    b.field(QStringLiteral("Kcs"), 78, 0, 30, 5).format(QStringLiteral("# ##0.00")).right().size(8);
    b.field(QStringLiteral("Ma_dati"), 120, 0, 35, 5).size(8);
    b.field(QStringLiteral("Dal"), 155, 0, 35, 5).size(8);
    b.summary(8).text(QStringLiteral("<<<  konec tisku  >>>"), 0, 2, 190, 5).center();
    b.page_footer(6).field(QStringLiteral("'konec stránky: ' + PAGE"), 130, 1, 60, 5).right();
    return b.build();
}

report::DataSources posting_document_sources(store::Database& db, const QList<qint64>& ids) {
    auto rows = std::make_shared<report::MemoryDataset>(document_fields);
    QString group;
    for (const qint64 id : ids) {
        store::Query q = db.query(QStringLiteral("SELECT Pocitadlo, Doklad, Su, Au, St, Vykon, Kcs_MD, Kcs_Dal, Puvod, Text, "
                                                 "Datum_Zuctovani, Nj1 FROM Uctovano WHERE Pocitadlo = ?"),
                                  {id});
        if (!q.next()) continue;
        const double md = q.value(6).toDouble(), dal = q.value(7).toDouble(), hours = q.value(11).toDouble();
        const QString code = q.value(8).toString().mid(5, 3);
        if (const QString title = wage_item_group_title(code.toInt()); !title.isEmpty()) group = title;
        const QDate date = q.value(10).toDate();
        rows->add_row({q.value(0), q.value(1),
                       posting_document_account_text(q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt()),
                       ledger::document_amount_text(md), ledger::document_amount_text(dal), md, dal, code, q.value(9),
                       date.isValid() ? date.toString(QStringLiteral("d.M.yyyy")) : QString(), group,
                       ledger::document_amount_text(hours)});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("doklad"), std::move(rows));
    return sources;
}

report::Report posting_document_report(PostingDocumentKind kind, const ledger::FirmSetup& firm, int month, int year,
                                       int batch, const QDateTime& printed) {
    const bool wages = kind == PostingDocumentKind::Wages;
    report::ReportBuilder b(wages ? QStringLiteral("qrDokladMzdy") : QStringLiteral("qrDokladMechanizace"),
                            wages ? QStringLiteral("účetní doklad mzdy") : QStringLiteral("účetní doklad mechanizace"));
    b.margins(10, 10, 10, 10).master(QStringLiteral("doklad"));
    const QString run = wages ? QStringLiteral("zúčtování mezd") : QStringLiteral("zúčtování mechanizace");
    b.page_header(42);
    add_firm_heading(b, firm, year, printed);
    b.text(QStringLiteral("ÚČETNÍ  DOKLAD  -  %1  -  %2").arg(run, month_name(month, year)), 20, 19, 150, 7).center().bold();
    b.text(QStringLiteral("dávka  %1").arg(batch), 20, 26, 150, 5).center();
    const double amounts = wages ? 0 : 22;  // the hours column takes room from the text
    b.text(QStringLiteral("číslo úč.dokladu"), 0, 34, 18, 8).bold().wrap().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("SU / AU  st  výkon"), 18, 34, 32, 8).bold().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("Kč Má dáti"), 50, 34, 26, 8).bold().right().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("Kč Dal"), 76, 34, 26, 8).bold().right().frame(report::FrameBottom).size(7);
    if (wages)
        b.text(QStringLiteral("kód původu"), 104, 34, 14, 8).bold().wrap().frame(report::FrameBottom).size(7);
    else
        b.text(QStringLiteral("natur.jed. 1 (hodiny)"), 104, 34, 22, 8).bold().wrap().right().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("t e x t"), 120 + amounts, 34, 56 - amounts, 8).bold().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("položka účetnictví"), 176, 34, 14, 8).bold().wrap().right().frame(report::FrameBottom).size(7);
    if (wages) {
        b.group_header(1, QStringLiteral("Skupina"), 7);
        b.field(QStringLiteral("Skupina"), 0, 1, 95, 5).bold().size(8);
        b.field(QStringLiteral("Skupina"), 95, 1, 95, 5).bold().right().size(8);
        b.group_footer(1, 2).line(0, 1, 190, 1);
    }
    b.detail(5);
    b.field(QStringLiteral("Doklad"), 0, 0, 18, 5).size(8);
    b.field(QStringLiteral("Ucet"), 18, 0, 32, 5).size(8);
    b.field(QStringLiteral("MD"), 50, 0, 26, 5).right().size(8);
    b.field(QStringLiteral("DAL"), 76, 0, 26, 5).right().size(8);
    if (wages)
        b.field(QStringLiteral("Kod"), 104, 0, 14, 5).size(8);
    else
        b.field(QStringLiteral("NJ"), 104, 0, 22, 5).right().size(8);
    b.field(QStringLiteral("Text"), 120 + amounts, 0, 56 - amounts, 5).size(8);
    b.field(QStringLiteral("Pocitadlo"), 176, 0, 14, 5).right().size(8);
    b.summary(42);
    b.line(50, 1, 102, 1);
    b.text(QStringLiteral("Součet:"), 0, 2, 45, 5).bold();
    b.field(QStringLiteral("SUM(Kcs_MD)"), 50, 2, 26, 5).format(QStringLiteral("# ##0.00")).right().bold();
    b.field(QStringLiteral("SUM(Kcs_Dal)"), 76, 2, 26, 5).format(QStringLiteral("# ##0.00")).right().bold();
    b.field(QStringLiteral("'Zúčtováno dne: ' + Datum"), 0, 10, 120, 5);
    b.text(QStringLiteral("Zúčtováno v měsíci:  %1/%2").arg(month).arg(year), 0, 15, 120, 5);
    b.box(0, 23, 90, 16).text(QStringLiteral("Zúčtoval:"), 2, 24, 60, 5);
    b.box(100, 23, 90, 16).text(QStringLiteral("Schválil:"), 102, 24, 60, 5);
    b.page_footer(6).field(QStringLiteral("'Konec stránky: ' + PAGE"), 130, 1, 60, 5).right();
    return b.build();
}

} // namespace morvel::payroll
