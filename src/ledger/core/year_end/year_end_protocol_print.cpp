#include "ledger/core/year_end/year_end_protocol_print.h"

#include "ledger/core/firm/firm_print_header.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/band_event.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

namespace {

QString block_heading(int block, const ProtocolPrintInput& in) {
    if (block == 1) return QStringLiteral("1. UZAVŘENÍ  ÚČETNÍ  KNIHY  ZA  ROK  %1").arg(in.year);
    const QDate& d = in.opening_date;
    return QStringLiteral("2. OTEVŘENÍ  ÚČETNÍ  KNIHY  K  %1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year());
}

QString paragraph_heading(int paragraph, const ProtocolPrintInput& in) {
    const QString year = QString::number(in.year);
    switch (paragraph) {
    case 1: return QStringLiteral("1.1. Uzavření nákladových účtů za rok ") + year;
    case 2: return QStringLiteral("1.2. Uzavření výnosových účtů za rok ") + year;
    case 3: return QStringLiteral("1.3. Uzavření hospodářského výsledku za rok ") + year;
    case 4: return QStringLiteral("1.4. Uzavření ostatních majetkových účtů za rok ") + year;
    default: break;
    }
    if (in.changes.isEmpty()) return {};
    QString text = QStringLiteral("Mění se účty:  ");
    for (const QString& line : in.changes) text += QStringLiteral("  <<") + line + QStringLiteral(">>  ");
    return text;
}

} // namespace

report::Report year_end_protocol_report() {
    report::ReportBuilder b(QStringLiteral("TForm80"), QStringLiteral("roční uzávěrka"));
    b.margins(10, 10, 10, 10).master(QStringLiteral("protokol")).uses(QStringLiteral("firma"));
    for (const char* v : {"datum", "cas", "rok", "stav"}) b.variable(QString::fromLatin1(v));

    b.title(52);
    add_firm_print_header(b, QStringLiteral("rok"));
    b.text(QStringLiteral("PROTOKOL  O  UZAVŘENÍ  (OTEVŘENÍ)  ÚČETNÍ  KNIHY"), 0, 24, 190, 7).size(12).bold().center();
    b.text(QStringLiteral("KONCEM  ROKU"), 0, 31, 190, 7).size(12).bold().center();
    b.field(QStringLiteral("stav"), 0, 42, 190, 5).name(QStringLiteral("qrStav")).center();

    b.column_header(9);
    b.text(QStringLiteral("účtovaná částka v Kč"), 0, 1, 55, 6).center().frame();
    b.text(QStringLiteral("ú  č  e  t  n  í        p  ř  e  d  p  i  s"), 55, 1, 135, 6).center().frame();

    b.group_header(0, QStringLiteral("blok"), 9, QStringLiteral("blok"));
    b.field(QStringLiteral("nadpis_bloku"), 0, 2, 190, 6).bold();
    b.group_header(1, QStringLiteral("odstavec"), 7, QStringLiteral("odstavec"));
    b.on_print([](report::BandEvent& e) { e.set_band_visible(!e.value_of(QStringLiteral("nadpis_odstavce")).toString().isEmpty()); });
    b.field(QStringLiteral("nadpis_odstavce"), 5, 1, 185, 5).wrap();

    b.detail(5);
    b.field(QStringLiteral("SQL_Kcs"), 0, 0, 45, 5).right().formatter([](const QVariant& v) {
        return format_grouped(v.toDouble());
    });
    b.field(QStringLiteral("Uctovy_predpis"), 60, 0, 130, 5);

    b.group_footer(1, 3, QStringLiteral("konec_odstavce"));
    b.line(0, 1.5, 190, 1.5);
    b.group_footer(0, 0, QStringLiteral("konec_bloku")).hidden();

    b.summary(10);
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 3, 190, 5).center();
    b.page_footer(7);
    b.field(QStringLiteral("'Konec stránky: ' + PAGE"), 0, 1, 190, 5).right();
    return b.build();
}

report::DataSources year_end_protocol_sources(store::Database& ledger_db, const FirmSetup& firm,
                                              const ProtocolPrintInput& input) {
    auto rows = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("blok"), QStringLiteral("odstavec"), QStringLiteral("Uctovy_predpis"),
                    QStringLiteral("SQL_Kcs"), QStringLiteral("nadpis_bloku"), QStringLiteral("nadpis_odstavce")});
    store::Query q = ledger_db.query(
        QStringLiteral("select blok,odstavec,Uctovy_predpis, sum(kcs) AS SQL_Kcs from Protokol group by "
                       "blok,odstavec,Uctovy_predpis order by blok,odstavec,uctovy_predpis"));
    while (q.next()) {
        const int block = q.value(0).toInt();
        const int paragraph = q.value(1).toInt();
        rows->add_row({block, paragraph, q.value(2), q.value(3), block_heading(block, input),
                       paragraph_heading(paragraph, input)});
    }
    auto firma = firm_print_dataset(firm);
    report::DataSources sources;
    sources.add(QStringLiteral("protokol"), rows).add(QStringLiteral("firma"), firma);
    sources.set(QStringLiteral("datum"), input.printed.date().toString(QStringLiteral("d.M.yyyy")))
        .set(QStringLiteral("cas"), input.printed.time().toString(QStringLiteral("hh:mm:ss")))
        .set(QStringLiteral("rok"), input.year)
        .set(QStringLiteral("stav"), input.state_text);
    return sources;
}

} // namespace morvel::ledger
