#include "ledger/core/recap/statistics_report.h"

#include "ledger/core/firm/firm_print_header.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/recap/batch_statistics.h"
#include "platform/report/report_builder.h"

namespace morvel::ledger {

namespace {

// Column positions (mm) shared by the headings, the batch lines and the totals.
constexpr double kBatch = 0, kRows = 22, kRowsClean = 48, kDebit = 78, kCredit = 116, kOrigin = 150;
constexpr double kNumberWidth = 24, kAmountWidth = 36, kOriginWidth = 40;

// One line of the counts (twice) and the two sums, from fields of the batch or the totals' variables.
void figures_line(report::ReportBuilder& b, const QString& rows, const QString& debit,
                  const QString& credit) {
    b.field(rows, kRows, 0, kNumberWidth, 5).right();
    b.field(rows, kRowsClean, 0, kNumberWidth, 5).right();
    b.field(debit, kDebit, 0, kAmountWidth, 5).right().format(QStringLiteral("# ##0.00"));
    b.field(credit, kCredit, 0, kAmountWidth, 5).right().format(QStringLiteral("# ##0.00"));
}

} // namespace

QString statistics_title(int month, int year) {
    return QStringLiteral("STATISTIKA  POŘÍZENÝCH  ÚDAJŮ  %1/%2").arg(month).arg(year);
}

report::Report statistics_report() {
    report::ReportBuilder b(QStringLiteral("qrStatistika"), QStringLiteral("rozpis podkladů"));
    b.master(QStringLiteral("davky")).uses(QStringLiteral("firma"));
    for (const char* v : {"nadpis", "datum", "cas", "roro", "celkem_polozky", "celkem_md", "celkem_dal"})
        b.variable(QString::fromLatin1(v));

    b.title(38);
    add_firm_print_header(b, QStringLiteral("roro"));
    b.field(QStringLiteral("nadpis"), 0, 25, 190, 8)
        .name(QStringLiteral("qrNadpis"))
        .size(12)
        .bold()
        .center();

    b.column_header(12);
    const struct {
        double x, w;
        const char *top, *bottom;
    } headings[] = {{kBatch, 20, "číslo", "dávky"},
                    {kRows, kNumberWidth, "položky", "celkem"},
                    {kRowsClean, kNumberWidth + 4, "bez opravo-", "vaných vět"},
                    {kDebit, kAmountWidth, "", "má dáti"},
                    {kCredit, kAmountWidth, "", "dal"},
                    {kOrigin, kOriginWidth, "p ů v o d", "účetních položek"}};
    for (const auto& h : headings) {
        b.text(QString::fromUtf8(h.top), h.x, 0, h.w, 5).center();
        b.text(QString::fromUtf8(h.bottom), h.x, 5, h.w, 5).center();
    }
    b.text(QStringLiteral("k o n t r o l n í   č í s l a"), kDebit, 0, kCredit + kAmountWidth - kDebit, 5)
        .center();
    b.line(0, 11, 190, 11);

    b.detail(5);
    b.field(QStringLiteral("davka + '.'"), kBatch, 0, 16, 5).right();
    figures_line(b, QStringLiteral("polozky"), QStringLiteral("md"), QStringLiteral("dal"));
    b.field(QStringLiteral("puvod"), kOrigin, 0, kOriginWidth, 5);

    b.summary(16);
    b.line(0, 0.5, 190, 0.5);
    b.text(QStringLiteral("Celkem:"), kBatch, 1, 20, 5);
    figures_line(b, QStringLiteral("celkem_polozky"), QStringLiteral("celkem_md"),
                 QStringLiteral("celkem_dal"));
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 9, 190, 5).center();

    b.page_footer(7);
    b.field(QStringLiteral("'Konec stránky: ' + PAGE"), 0, 1, 190, 5).right();
    return b.build();
}

report::DataSources statistics_sources(const MonthStatistics& s, const FirmSetup& firm,
                                       const QDateTime& printed) {
    auto batches = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("davka"), QStringLiteral("polozky"), QStringLiteral("md"),
                    QStringLiteral("dal"), QStringLiteral("puvod")});
    for (const BatchStatistics& b : s.batches)
        batches->add_row({b.batch, b.rows, b.debit, b.credit, b.origin});
    auto firma = firm_print_dataset(firm);

    report::DataSources sources;
    sources.add(QStringLiteral("davky"), batches).add(QStringLiteral("firma"), firma);
    sources.set(QStringLiteral("nadpis"), statistics_title(s.month, s.year))
        .set(QStringLiteral("datum"), printed.date().toString(QStringLiteral("d.M.yyyy")))
        .set(QStringLiteral("cas"), printed.time().toString(QStringLiteral("hh:mm:ss")))
        .set(QStringLiteral("roro"), s.year)
        .set(QStringLiteral("celkem_polozky"), s.rows)
        .set(QStringLiteral("celkem_md"), s.debit)
        .set(QStringLiteral("celkem_dal"), s.credit);
    return sources;
}

} // namespace morvel::ledger
