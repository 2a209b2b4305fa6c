#include "ledger/core/statements/cash_flow_report.h"

#include "ledger/core/books/book_report_frame.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/text_format.h"

#include <QDate>

namespace morvel::ledger {

namespace {

bool thick_line(int r) {
    for (const int t : {1, 27, 31, 41, 42, 43, 44, 45})
        if (r == t) return true;
    return false;
}

bool thin_line(int r) {
    for (const int t : {2, 3, 12, 13, 14, 15, 16, 17, 21, 22, 26, 30, 32, 33, 39, 40})
        if (r == t) return true;
    return false;
}

} // namespace

report::Report cash_flow_report() {
    report::ReportBuilder b(QStringLiteral("qrCashFlow"), QStringLiteral("Přehled o peněžních tocích"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    const double width = 190;
    b.master(book_lines_dataset);
    add_book_title(b, width);
    b.column_header(7);
    // Each heading over its column: the row number prints first.
    b.text(QStringLiteral("řádek"), 0, 1, 10, 5);
    b.text(QStringLiteral("označení"), 10, 1, 25, 5);
    b.text(QStringLiteral("t e x t"), 35, 1, 115, 5);
    b.text(QStringLiteral("Kč"), 150, 1, 40, 5).right();
    b.line(0, 6.5, width, 6.5);
    add_section_breaks(b);
    b.detail(5);
    b.field(QStringLiteral("radek"), 0, 0, 10, 4.5);
    b.field(QStringLiteral("kod"), 10, 0, 25, 4.5);
    b.field(QStringLiteral("text"), 35, 0, 115, 4.5);
    b.field(QStringLiteral("Kcs"), 150, 0, 40, 4.5).right();
    b.line(0, 4.8, width, 4.8, 0.2).name(QStringLiteral("malaCara"));
    b.line(0, 4.8, width, 4.8, 0.8).name(QStringLiteral("velkaCara"));
    b.on_print([](report::BandEvent& e) {
        e.set_visible(QStringLiteral("malaCara"), e.value_of(QStringLiteral("mala_cara")).toBool());
        e.set_visible(QStringLiteral("velkaCara"), e.value_of(QStringLiteral("velka_cara")).toBool());
    });
    b.summary(10);
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 3, width, 5).center();
    add_book_page_footer(b, width);
    return b.build();
}

report::DataSources cash_flow_sources(const QList<CashFlowFigure>& figures, int year, int month,
                                      const FirmSetup& firm) {
    auto lines = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("oddil"), QStringLiteral("radek"), QStringLiteral("kod"), QStringLiteral("text"),
                    QStringLiteral("Kcs"), QStringLiteral("mala_cara"), QStringLiteral("velka_cara")});
    int r = 0;
    for (const CashFlowFigure& f : figures) {
        ++r;
        const QString mark = f.row.oznaceni;
        const QString number = mark.trimmed().isEmpty() ? QString() : mark.left(2) + QLatin1Char(':');
        const QString code = mark.mid(9, 10).trimmed();
        const QString amount = format_grouped(f.value);
        const bool thin = thin_line(r), thick = thick_line(r);
        const auto add = [&](const QString& n, const QString& c, const QString& text, bool last) {
            lines->add_row({f.row.strana, n, c, text, last ? amount : QString(), last && thin, last && thick});
        };
        const bool two_lines = !f.row.t2.trimmed().isEmpty();
        if (f.row.is_sum()) {
            add(number, code, f.row.t1, false);
            if (two_lines) add({}, {}, f.row.t2, false);
            add({}, {}, cash_flow_sum_text(f.row.type1), true);
        } else if (two_lines) {
            add(number, code, f.row.t1, false);
            add({}, {}, f.row.t2, true);
        } else {
            add(number, code, f.row.t1, true);
        }
    }
    BookHeading h;
    h.firm = firm;
    h.title = QStringLiteral("PŘEHLED  O  PENĚŽNÍCH  TOCÍCH");
    const QDate first(year, std::clamp(month, 1, 12), 1);
    h.period = QStringLiteral("stav k %1.%2.%3")
                   .arg(first.daysInMonth(), 2, 10, QLatin1Char('0'))
                   .arg(first.month(), 2, 10, QLatin1Char('0'))
                   .arg(year, 4, 10, QLatin1Char('0'));
    h.year = year;
    return book_sources(lines, h);
}

} // namespace morvel::ledger
