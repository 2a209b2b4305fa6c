#include "shared/core/bank_files/bank_order_print.h"

#include "platform/report/report_builder.h"
#include "shared/core/bank_files/bank_file_fields.h"
#include "shared/core/text_format.h"

namespace morvel::bank_files {

namespace {

const QString dataset = QStringLiteral("prikazy");
const QStringList fields{QStringLiteral("kolikaty"), QStringLiteral("castka"), QStringLiteral("ucet"),
                         QStringLiteral("kod"),      QStringLiteral("vs"),     QStringLiteral("ks"),
                         QStringLiteral("ss"),       QStringLiteral("celkem")};
constexpr double h = 5;
constexpr double width = 190;

struct PrintColumn {
    const char* field;
    const char* heading;
    double x, w;
    bool right;
};
const PrintColumn print_columns[] = {
    {"ucet", "číslo účtu příjemce", 0, 50, false}, {"kod", "kód banky", 51, 24, false},
    {"castka", "částka", 75, 30, true},             {"vs", "variabilní", 108, 26, false},
    {"ks", "konstantní", 135, 26, false},          {"ss", "specifický", 162, 28, false},
};


} // namespace

report::Report bank_order_report() {
    report::ReportBuilder b(QStringLiteral("TForm26"), QStringLiteral("bankovní příkaz"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 9});
    b.master(dataset);
    for (const char* v : {"banka", "pobocka", "ucet_platce", "kod_platce", "splatnost", "vystaveno"})
        b.variable(QLatin1String(v));

    b.group_header(0, QStringLiteral("kolikaty"), 11 * h).new_page_before();
    b.text(QStringLiteral("H R O M A D N Ý     P Ř Í K A Z     K     Ú H R A D Ě"), 0, 0, width, 2 * h).center().bold().size(12);
    b.text(QStringLiteral("bance:"), 0, 2.5 * h, 20, h);
    b.field(QStringLiteral("banka"), 22, 2.5 * h, 80, h);
    b.text(QStringLiteral("pobočce:"), 104, 2.5 * h, 20, h);
    b.field(QStringLiteral("pobocka"), 126, 2.5 * h, 64, h);
    b.text(QStringLiteral("číslo účtu plátce"), 0, 4 * h, 45, h);
    b.field(QStringLiteral("ucet_platce"), 47, 4 * h, 55, h);
    b.text(QStringLiteral("kód banky"), 104, 4 * h, 25, h);
    b.field(QStringLiteral("kod_platce"), 131, 4 * h, 20, h);
    b.text(QStringLiteral("datum splatnosti"), 0, 5.5 * h, 45, h);
    b.field(QStringLiteral("splatnost"), 47, 5.5 * h, 55, h);
    b.text(QStringLiteral("celková částka"), 104, 5.5 * h, 35, h);
    b.field(QStringLiteral("celkem"), 141, 5.5 * h, 49, h).right();
    b.line(0, 8 * h, width, 8 * h);
    for (const PrintColumn& c : print_columns) {
        b.text(QString::fromUtf8(c.heading), c.x, 8.5 * h, c.w, h);
        if (c.right) b.right();
    }
    b.line(0, 10 * h, width, 10 * h);

    b.detail(h + 1);
    for (const PrintColumn& c : print_columns) {
        b.field(QString::fromUtf8(c.field), c.x, 0, c.w, h);
        if (c.right) b.right();
    }
    b.line(0, h + 0.5, width, h + 0.5, 0.1);

    b.group_footer(0, 6 * h);
    b.field(QStringLiteral("vystaveno"), 0, 2 * h, 90, h);
    b.line(0, 3.2 * h, 90, 3.2 * h, 0.1);
    b.text(QStringLiteral("datum a místo vystavení"), 0, 3.5 * h, 90, h);
    b.line(110, 3.2 * h, width, 3.2 * h, 0.1);
    b.text(QStringLiteral("razítko a podpisy příkazce"), 110, 3.5 * h, 80, h);

    b.summary(2 * h);
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, h, width, h).center();
    return b.build();
}

report::DataSources bank_order_sources(const QList<PaymentOrderLine>& lines, const PrintedOrderHeader& header) {
    QList<const PaymentOrderLine*> paid;
    for (const PaymentOrderLine& line : lines)
        if (line.hellers != 0) paid << &line;
    const int orders = std::max<int>(1, int((paid.size() + payments_per_printed_order - 1) / payments_per_printed_order));
    auto data = std::make_shared<report::MemoryDataset>(fields);
    for (int order = 0; order < orders; ++order) {
        std::int64_t total = 0;
        for (int k = 0; k < payments_per_printed_order; ++k) {
            const qsizetype at = qsizetype(order) * payments_per_printed_order + k;
            if (at < paid.size()) total += paid[at]->hellers;
        }
        for (int k = 0; k < payments_per_printed_order; ++k) {
            const qsizetype at = qsizetype(order) * payments_per_printed_order + k;
            if (at >= paid.size()) {
                data->add_row({order, QString(), QString(), QString(), QString(), QString(), QString(), hellers_text(total)});
                continue;
            }
            const PaymentOrderLine& line = *paid[at];
            data->add_row({order, hellers_text(line.hellers), line.account.trimmed(), line.bank_code,
                           line.variable_symbol.trimmed(), line.constant_symbol, line.specific_symbol.trimmed(),
                           hellers_text(total)});
        }
    }
    report::DataSources sources;
    sources.add(dataset, data);
    sources.set(QStringLiteral("banka"), header.bank);
    sources.set(QStringLiteral("pobocka"), header.branch);
    sources.set(QStringLiteral("ucet_platce"), header.payer_account);
    sources.set(QStringLiteral("kod_platce"), header.payer_bank_code);
    sources.set(QStringLiteral("splatnost"), header.due_date);
    sources.set(QStringLiteral("vystaveno"), header.place_and_date);
    return sources;
}

} // namespace morvel::bank_files
