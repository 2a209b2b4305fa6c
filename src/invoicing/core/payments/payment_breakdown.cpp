#include "invoicing/core/payments/payment_breakdown.h"

#include "platform/report/report_builder.h"
#include "shared/core/bank_files/bank_file_fields.h"
#include "shared/core/bank_files/bank_order_print.h"
#include "shared/core/text_format.h"

namespace morvel::invoicing {

namespace {

const QString breakdown_dataset = QStringLiteral("rozpis");
constexpr double lh = 4.5;
constexpr double page_width = 277;

struct Column {
    const char* field;
    const char* head1;
    const char* head2;
    double x, w;
    bool right;
};
const Column breakdown_columns[] = {
    {"kolikaty", "číslo", "příkazu", 0, 19, true},
    {"ucet", "bankovní účet", "", 21, 40, false},
    {"kod", "kód banky", "", 62, 24, false},
    {"ks", "konst.", "symbol", 87, 16, false},
    {"castka", "částka Kč", "", 104, 30, true},
    {"vs", "variabilní", "symbol", 136, 26, false},
    {"ss", "specifický", "symbol", 163, 26, false},
    {"komu", "komu platíme  -  za co", "", 190, 62, false},
    {"poradi", "poř. číslo", "v knize", 252, 25, true},
};

QString book_order_text(const QString& year_and_order) {
    return QString::number(year_and_order.mid(4, 6).toInt()) + QStringLiteral(" / ") + year_and_order.left(4);
}


} // namespace

report::Report payment_breakdown_report() {
    report::ReportBuilder b(QStringLiteral("TForm31"), QStringLiteral("rozpis položek"));
    b.landscape();
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    b.master(breakdown_dataset);
    for (const char* v : {"vytisteno", "rok", "adr1", "adr2", "adr3", "ico", "nadpis", "banka", "celkem"})
        b.variable(QLatin1String(v));

    b.title(8 * lh);
    b.field(QStringLiteral("vytisteno"), 0, 0, 120, lh);
    b.field(QStringLiteral("rok"), page_width - 40, 0, 40, lh).right();
    b.field(QStringLiteral("adr1"), 0, lh, 120, lh);
    b.field(QStringLiteral("adr2"), 0, 2 * lh, 120, lh);
    b.field(QStringLiteral("adr3"), 0, 3 * lh, 120, lh);
    b.field(QStringLiteral("ico"), 0, 4 * lh, 120, lh);
    b.field(QStringLiteral("nadpis"), 0, 5.5 * lh, page_width, lh).center().bold().size(10);
    b.field(QStringLiteral("banka"), 0, 6.7 * lh, page_width, lh).center();

    b.column_header(2 * lh + 1);
    for (const Column& c : breakdown_columns) {
        b.text(QString::fromUtf8(c.head1), c.x, 0, c.w, lh);
        if (c.right) b.right();
        b.text(QString::fromUtf8(c.head2), c.x, lh, c.w, lh);
        if (c.right) b.right();
    }
    b.line(0, 2 * lh + 0.5, page_width, 2 * lh + 0.5);

    b.group_header(0, QStringLiteral("kolikaty"), lh + 1);
    b.field(QStringLiteral("'P Ř Í K A Z  č. ' + kolikaty"), 0, 0.5, 100, lh).bold();
    b.detail(lh);
    for (const Column& c : breakdown_columns) {
        b.field(QString::fromUtf8(c.field), c.x, 0, c.w, lh);
        if (c.right) b.right();
    }
    b.group_footer(0, lh + 1);
    b.text(QStringLiteral("součet:"), 72, 0.5, 30, lh).right();
    b.field(QStringLiteral("soucet"), 104, 0.5, 30, lh).right();

    b.summary(3 * lh);
    b.line(0, 0.5, page_width, 0.5);
    b.text(QStringLiteral("CELKEM:"), 72, 1, 30, lh).right().bold();
    b.field(QStringLiteral("celkem"), 104, 1, 30, lh).right().bold();
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 2 * lh, page_width, lh).center();

    b.page_footer(lh);
    b.field(QStringLiteral("'konec stránky: ' + PAGE"), 0, 0, page_width, lh).right();
    return b.build();
}

report::DataSources payment_breakdown_sources(const QList<OrderLine>& lines, const BreakdownHeader& header) {
    auto data = std::make_shared<report::MemoryDataset>(QStringList{
        "kolikaty", "ucet", "kod", "ks", "castka", "vs", "ss", "komu", "poradi", "soucet"});
    QList<const OrderLine*> paid;
    for (const OrderLine& line : lines)
        if (line.payment.hellers != 0) paid << &line;
    std::int64_t total = 0;
    for (qsizetype first = 0; first < paid.size(); first += bank_files::payments_per_printed_order) {
        const qsizetype end = std::min<qsizetype>(paid.size(), first + bank_files::payments_per_printed_order);
        std::int64_t sum = 0;
        for (qsizetype k = first; k < end; ++k) sum += paid[k]->payment.hellers;
        total += sum;
        const int order = int(first / bank_files::payments_per_printed_order) + 1;
        for (qsizetype k = first; k < end; ++k) {
            const bank_files::PaymentOrderLine& p = paid[k]->payment;
            data->add_row({order, p.account.trimmed(), p.bank_code, p.constant_symbol, bank_files::hellers_text(p.hellers),
                           p.variable_symbol.trimmed(), p.specific_symbol.trimmed(), p.payee_text.trimmed(),
                           book_order_text(paid[k]->book_order), bank_files::hellers_text(sum)});
        }
    }
    const QString title = QStringLiteral("ROZPIS  POLOŽEK  BANKOVNÍHO  PŘÍKAZU");
    report::DataSources sources;
    sources.add(breakdown_dataset, data);
    sources.set(QStringLiteral("vytisteno"), QStringLiteral("Datum: %1    Čas: %2")
                                                 .arg(header.printed.date().toString(QStringLiteral("d.M.yyyy")),
                                                      header.printed.time().toString(QStringLiteral("HH:mm"))));
    sources.set(QStringLiteral("rok"), QStringLiteral("Rok: %1").arg(header.firm_year));
    sources.set(QStringLiteral("adr1"), header.firm.adr1);
    sources.set(QStringLiteral("adr2"), header.firm.adr2);
    sources.set(QStringLiteral("adr3"), header.firm.adr3);
    sources.set(QStringLiteral("ico"), QStringLiteral("IČ ") + header.firm.ico);
    sources.set(QStringLiteral("nadpis"), header.due_date.trimmed().isEmpty()
                                              ? title
                                              : title + QStringLiteral("  splatný  dne  ") + header.due_date.trimmed());
    sources.set(QStringLiteral("banka"), header.bank_line);
    sources.set(QStringLiteral("celkem"), bank_files::hellers_text(total));
    return sources;
}

} // namespace morvel::invoicing
