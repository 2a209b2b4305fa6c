#include "ledger/core/books/trial_balance_report.h"

#include "ledger/core/books/book_texts.h"
#include "platform/report/dataset.h"

namespace morvel::ledger {

namespace {

using TrialKind = TrialBalanceLine::Kind;

const QString kTrialDots = QStringLiteral("...     ");
constexpr int kAmountColumns = 8;

QStringList fields() {
    QStringList f{QStringLiteral("oddil"), QStringLiteral("popis"), QStringLiteral("stred"), QStringLiteral("su"),
                  QStringLiteral("au"),    QStringLiteral("st"),    QStringLiteral("nazev")};
    for (int i = 1; i <= kAmountColumns; ++i) f << QStringLiteral("a%1").arg(i);
    return f;
}

QVariantList row_of(const TrialBalanceLine& l, bool wide) {
    QVariantList row(7 + kAmountColumns);
    const bool recap = l.kind == TrialKind::Recapitulation;
    row[0] = l.kind == TrialKind::Total ? 2 : recap ? 3 : 1;
    switch (l.kind) {
    case TrialKind::Centre:
        row[3] = l.su;
        row[4] = l.au;
        row[5] = l.st;
        break;
    case TrialKind::Analytic:
        if (wide)
            row[1] = QStringLiteral("Součet za %1 %2").arg(l.su).arg(l.au);
        else
            row[3] = l.su, row[4] = l.au;
        break;
    case TrialKind::Synthetic:
        row[1] = wide ? QStringLiteral("CELKEM SU %1").arg(l.su) : QStringLiteral("SU %1").arg(l.su);
        break;
    case TrialKind::Total: row[1] = QStringLiteral("CELKOVÝ SOUČET"); break;
    case TrialKind::Recapitulation: row[1] = QStringLiteral("třída %1:").arg(l.su); break;
    }
    row[6] = l.name;
    int column = 7;
    for (const DebitCredit& pair : l.amounts) {
        row[column++] = recap ? amount_text(pair.md) : amount_or(pair.md, kTrialDots);
        row[column++] = recap ? amount_text(pair.dal) : amount_or(pair.dal, kTrialDots);
    }
    return row;
}

// The column headings over each debit and credit pair.
QStringList amount_headings(const TrialBalanceOptions& o) {
    const BookPeriod& p = o.period;
    QString end = end_date_text(p);
    end.chop(1);
    const QString period = p.single_month()
                               ? QStringLiteral("OBRAT ZA %1/%2").arg(p.first_text).arg(p.year)
                               : QStringLiteral("OBRAT ZA %1 - %2/%3").arg(p.first_text, p.last_text).arg(p.year);
    if (o.wide)
        return {QStringLiteral("STAV K 1.1.%1").arg(p.year), period,
                QStringLiteral("OBRAT ZA 1 - %1/%2").arg(p.last_text).arg(p.year), QStringLiteral("ZŮSTATEK K ") + end};
    return {QStringLiteral("STAV K 1.%1.%2").arg(p.first_text).arg(p.year), period,
            QStringLiteral("ZŮSTATEK K ") + end};
}

} // namespace

report::Report trial_balance_report(bool wide) {
    report::ReportBuilder b(wide ? QStringLiteral("qrPredvahaSiroka") : QStringLiteral("qrPredvaha"),
                            QStringLiteral("obratová předvaha"));
    if (wide) b.landscape();
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7.5});
    const double width = wide ? 277 : 190;
    const int pairs = wide ? 4 : 3;
    // The wide form's amounts leave room for a chart name of its full 40 characters.
    const double amount_w = wide ? 23 : 27, first_x = 28;
    b.master(book_lines_dataset);
    add_book_title(b, width);
    for (int i = 1; i <= pairs; ++i) b.variable(QStringLiteral("h%1").arg(i));

    b.column_header(10);
    b.text(QStringLiteral("SU"), 0, 4.5, 9, 4.5).right();
    b.text(QStringLiteral("AU"), 9, 4.5, 9, 4.5).right();
    b.text(QStringLiteral("st"), 18, 4.5, 8, 4.5).right();
    for (int i = 0; i < pairs; ++i) {
        const double x = first_x + 2 * i * amount_w;
        b.field(QStringLiteral("h%1").arg(i + 1), x, 0, 2 * amount_w, 4.5).center();
        b.text(wide ? QStringLiteral("MÁ DÁTI") : QStringLiteral("MÁ  DÁTI"), x, 4.5, amount_w, 4.5).right();
        b.text(QStringLiteral("DAL"), x + amount_w, 4.5, amount_w, 4.5).right();
    }
    if (wide) b.text(QStringLiteral("název účtu slovy"), first_x + 8 * amount_w + 2, 4.5, 55, 4.5);
    b.line(0, 9.5, width, 9.5);

    add_section_breaks(b);
    b.detail(4);
    b.field(QStringLiteral("su"), 0, 0, 9, 4).right();
    b.field(QStringLiteral("au"), 9, 0, 9, 4).right();
    b.field(QStringLiteral("st"), 18, 0, 8, 4).right();
    // A total's label reaches into the first amount's box, whose figure stands at its right end.
    b.field(QStringLiteral("popis"), 0, 0, first_x + 6, 4).bold();
    for (int i = 0; i < 2 * pairs; ++i)
        b.field(QStringLiteral("a%1").arg(i + 1), first_x + i * amount_w, 0, amount_w, 4).right();
    if (wide) b.field(QStringLiteral("nazev"), first_x + 8 * amount_w + 2, 0, width - first_x - 8 * amount_w - 2, 4);

    b.field(QStringLiteral("stred"), 0, 0, width, 4).bold().center();
    add_book_page_footer(b, width);
    return b.build();
}

report::DataSources trial_balance_sources(const QList<TrialBalanceLine>& lines, const TrialBalanceOptions& o,
                                          const FirmSetup& firm) {
    auto dataset = std::make_shared<report::MemoryDataset>(fields());
    auto centred = [&](int section, const QString& text) {
        QVariantList row(7 + kAmountColumns);
        row[0] = section;
        row[2] = text;
        dataset->add_row(row);
    };
    for (const TrialBalanceLine& line : lines) {
        if (line.kind == TrialKind::Recapitulation && line.su == 0)
            centred(3, QStringLiteral("REKAPITULACE  DLE  ÚČTOVÝCH  TŘÍD"));
        dataset->add_row(row_of(line, o.wide));
        if (line.kind == TrialKind::Total) centred(2, QStringLiteral("<<<  konec tisku >>>"));
    }
    BookHeading h;
    h.firm = firm;
    h.title = o.by_centre ? QStringLiteral("OBRATOVÁ  PŘEDVAHA  STŘEDISKOVÁ")
                          : QStringLiteral("OBRATOVÁ  PŘEDVAHA  PODNIKOVÁ");
    h.period = period_heading(o.period);
    h.year = o.period.year;
    report::DataSources sources = book_sources(dataset, h);
    const QStringList headings = amount_headings(o);
    for (int i = 0; i < headings.size(); ++i) sources.set(QStringLiteral("h%1").arg(i + 1), headings[i]);
    return sources;
}

} // namespace morvel::ledger
