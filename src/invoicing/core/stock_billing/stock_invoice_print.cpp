#include "invoicing/core/stock_billing/stock_invoice_print.h"

#include "invoicing/core/issued/invoice_pages.h"
#include "invoicing/core/issued/invoice_terms.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::invoicing {

namespace {

constexpr double stock_line_h = 4.6;

QString summary_cell(double x) { return std::fabs(x) <= 0.001 ? QStringLiteral("...   ") : format_grouped(x); }
QString stock_date(DateValue d) { return d.isNull() ? QString() : d.date().toString(QStringLiteral("d.M.yyyy")); }

const QStringList& stock_print_fields() {
    static const QStringList fields{
        "Odberatel", "sekce", "misto_text", "cislo", "faktura", "r1", "r2", "r3", "r4", "r5", "r6",
        "datum", "Nazev", "MJ", "mnozstvi", "cena", "castka", "proc", "misto",
        "bez_dph", "dph_popis", "dph_celkem", "rozdil_popis", "rozdil",
        "z0", "z1", "z2", "zs", "d0", "d1", "d2", "ds", "c0", "c1", "c2", "cs", "celkem_popis", "celkem"};
    return fields;
}

QVariantList stock_print_row(const StockInvoice& inv, const StockBillingLine& line, const StockPrintContext& ctx) {
    QVariantList row{inv.customer,
                     QStringLiteral("%1/%2").arg(inv.customer).arg(line.delivery_point),
                     ctx.delivery_points.contains({inv.customer, line.delivery_point})
                         ? QStringLiteral("Odběrní místo %1 : %2")
                               .arg(line.delivery_point)
                               .arg(ctx.delivery_points.value({inv.customer, line.delivery_point}))
                         : QString(),
                     QStringLiteral("FAKTURA - DAŇOVÝ  DOKLAD  č. ") + inv.number, inv.number};
    for (const QString& r : inv.recipient) row << r;
    const double amount = stock_line_amount(line.quantity, line.price);
    row << line.date.date().toString(QStringLiteral("d.M.")) << line.name << line.unit
        << format_number_auto(line.quantity) << format_grouped(line.price) << format_grouped(amount)
        << ledger::rate_text(line.vat_percent)
        << (line.delivery_point == 0 ? QString() : QString::number(line.delivery_point));
    const StockVatMatrix& m = inv.vat;
    const bool vat = std::fabs(m[StockVat][StockVatSum]) > 0.001;
    row << format_grouped(m[StockBase][StockVatSum]) << (vat ? QStringLiteral("DPH celkem:") : QString())
        << (vat ? format_grouped(m[StockVat][StockVatSum]) : QString())
        << (inv.hasDifference() ? QStringLiteral("Zaokrouhlovací rozdíl:") : QString())
        << (inv.hasDifference() ? format_grouped(inv.difference) : QString());
    for (int r = StockBase; r <= StockTotal; ++r)
        for (int c = StockVat0; c <= StockVatSum; ++c) row << summary_cell(m[r][c]);
    row << (inv.hasDifference() ? QStringLiteral("CELKEM  K  ÚHRADĚ :") : QStringLiteral("FAKTUROVÁNO  CELKEM :"))
        << format_grouped(inv.rounded);
    return row;
}

void stock_address_block(report::ReportBuilder& b, double x, const QString& caption, const QStringList& lines) {
    b.box(x, 10, 93, 38);
    b.text(caption, x + 2, 11, 60, 5).bold();
    for (int i = 0; i < 4; ++i) b.text(lines.value(i), x + 2, 16 + i * 5, 89, 5);
    b.text(QStringLiteral("IČO: ") + lines.value(4), x + 2, 41, 40, 5);
    b.text(QStringLiteral("DIČ: ") + lines.value(5), x + 45, 41, 46, 5);
}

void stock_customer_block(report::ReportBuilder& b) {
    b.box(97, 10, 93, 38);
    b.text(QStringLiteral("ODBĚRATEL"), 99, 11, 30, 5).bold();
    b.field(QStringLiteral("'č. ' + Odberatel"), 130, 11, 58, 5).right();
    for (int i = 0; i < 4; ++i) b.field(QStringLiteral("r%1").arg(i + 1), 99, 16 + i * 5, 89, 5);
    b.field(QStringLiteral("'IČO: ' + r5"), 99, 41, 40, 5);
    b.field(QStringLiteral("'DIČ: ' + r6"), 142, 41, 46, 5);
}

void stock_title(report::ReportBuilder& b, const StockPrintContext& ctx) {
    const StockInvoicingRecord& rec = ctx.record;
    b.group_header(0, QStringLiteral("Odberatel"), 104, QStringLiteral("hlavicka")).new_page_before();
    add_invoice_title(b, ctx.logos, QStringLiteral("cislo"));
    const AddressEntry& own = ctx.own;
    stock_address_block(b, 0, QStringLiteral("DODAVATEL"),
                        {own.radek1, own.radek2, own.radek3, own.psc + QStringLiteral("   ") + own.radek4, own.ico,
                         own.dic});
    stock_customer_block(b);
    b.text(QStringLiteral("bankovní spojení"), 0, 52, 60, 5).bold();
    const QStringList captions{"peněžní ústav:", "účet:", "kód banky:", "IBAN:", "konst.symbol:"};
    const QStringList values{rec.bank_name, rec.account_number, rec.bank_code,
                             // As on the issued invoice: no IBAN without its country code.
                             rec.country_code.trimmed().isEmpty()
                                 ? QString()
                                 : iban_text(rec.country_code, rec.bank_code, rec.account_number),
                             rec.constant_symbol};
    for (int i = 0; i < captions.size(); ++i) {
        b.text(captions[i], 0, 57 + i * 5, 32, 5);
        b.text(values[i], 33, 57 + i * 5, 62, 5);
    }
    b.text(QStringLiteral("Zápis"), 97, 52, 30, 5).bold();
    b.text(QStringLiteral("v evidenci:"), 97, 57, 30, 5);
    for (int i = 0; i < 3; ++i) b.text(ctx.registration[size_t(i)], 122, 57 + i * 5, 68, 5);
    const QStringList dates{"datum uskutečnění zdanitelného plnění:", "datum vystavení:", "datum splatnosti:"};
    const QStringList shown{stock_date(ctx.taxable), stock_date(ctx.issued), stock_date(ctx.due)};
    for (int i = 0; i < 3; ++i) {
        b.text(dates[i], 97, 75 + i * 5, 70, 5);
        b.text(shown[i], 167, 75 + i * 5, 23, 5).right();
    }
    b.line(0, 91, 190, 91, 0.4);
    // Column titles stand under the header, on the invoice's first page.
    const QList<std::array<const char*, 2>> titles{{"datum", ""},         {"t   e   x   t", ""},  {"měrná", "jednotka"},
                                                   {"množství", ""},      {"cena", "bez DPH"},  {"celkem Kč", "bez  DPH"},
                                                   {"DPH", "procento"},   {"odběrní", "místo"}};
    const QList<double> x{0, 14, 74, 90, 108, 130, 154, 172}, w{14, 60, 16, 18, 22, 24, 18, 18};
    for (int i = 0; i < titles.size(); ++i) {
        b.text(QString::fromUtf8(titles[i][0]), x[i], 93, w[i], 4.5);
        if (i >= 3) b.right();
        b.text(QString::fromUtf8(titles[i][1]), x[i], 97.5, w[i], 4.5);
        if (i >= 3) b.right();
    }
    b.line(0, 103, 190, 103);
}

void stock_detail(report::ReportBuilder& b) {
    b.group_header(1, QStringLiteral("sekce"), 6, QStringLiteral("misto"));
    b.field(QStringLiteral("misto_text"), 14, 1, 170, 4.6).bold();
    b.detail(stock_line_h).stretch();
    const QStringList fields{"datum", "Nazev", "MJ", "mnozstvi", "cena", "castka", "proc", "misto"};
    const QList<double> x{0, 14, 74, 90, 108, 130, 154, 172}, w{14, 60, 16, 18, 22, 24, 18, 18};
    for (int i = 0; i < fields.size(); ++i) {
        b.field(fields[i], x[i], 0, w[i], stock_line_h);
        if (i == 1) b.wrap();
        if (i >= 3) b.right();
    }
}

void stock_footer(report::ReportBuilder& b, const StockPrintContext& ctx) {
    int last_text = -1;
    for (int i = 0; i < 5; ++i)
        if (!ctx.record.invoice_texts[size_t(i)].trimmed().isEmpty()) last_text = i;
    const double texts_y = 62;
    b.group_footer(0, texts_y + (last_text + 1) * stock_line_h + 2, QStringLiteral("pata"));
    b.line(0, 0.5, 190, 0.5, 0.4);
    const auto pair = [&](const QString& label, const QString& value, double y) {
        b.field(label, 60, y, 85, stock_line_h).right();
        b.field(value, 145, y, 45, stock_line_h).right();
    };
    pair(QStringLiteral("'Celkem fakturováno bez DPH:'"), QStringLiteral("bez_dph"), 2);
    pair(QStringLiteral("dph_popis"), QStringLiteral("dph_celkem"), 2 + stock_line_h);
    pair(QStringLiteral("rozdil_popis"), QStringLiteral("rozdil"), 2 + 2 * stock_line_h);
    b.text(QStringLiteral("DAŇOVÁ"), 0, 20, 40, stock_line_h).bold();
    b.text(QStringLiteral("SUMARIZACE"), 0, 20 + stock_line_h, 40, stock_line_h).bold();
    const QList<double> cx{60, 92, 124, 156};
    const QStringList heads{QStringLiteral("bez daně"), QStringLiteral("DPH ") + ledger::rate_text(ctx.rates[0]) + " %",
                            QStringLiteral("DPH ") + ledger::rate_text(ctx.rates[1]) + " %", QStringLiteral("CELKEM")};
    for (int c = 0; c < 4; ++c) b.text(heads[c], cx[c], 20, 32, stock_line_h).right().bold();
    const QStringList rows{"základ Kč:", "DPH Kč:", "celkem Kč:"};
    const QStringList prefixes{"z", "d", "c"};
    for (int r = 0; r < 3; ++r) {
        const double y = 20 + (r + 1) * stock_line_h;
        b.text(rows[r], 30, y, 30, stock_line_h);
        for (int c = 0; c < 4; ++c)
            b.field(prefixes[r] + (c == 3 ? QStringLiteral("s") : QString::number(c)), cx[c], y, 32, stock_line_h).right();
    }
    b.field(QStringLiteral("celkem_popis"), 60, 44, 85, 6).right().bold().size(11);
    b.field(QStringLiteral("celkem"), 145, 44, 45, 6).right().bold().size(11);
    for (int i = 0; i <= last_text; ++i)
        b.text(ctx.record.invoice_texts[size_t(i)], 0, texts_y + i * stock_line_h, 190, stock_line_h);
}

} // namespace

report::DataSources stock_invoice_sources(const QList<StockInvoice>& invoices, const StockPrintContext& context) {
    auto rows = std::make_shared<report::MemoryDataset>(stock_print_fields());
    for (const StockInvoice& inv : invoices)
        for (const StockBillingLine& line : inv.lines) rows->add_row(stock_print_row(inv, line, context));
    report::DataSources sources;
    sources.add(QStringLiteral("faktura"), rows);
    return sources;
}

report::Report stock_invoice_report(const StockPrintContext& context) {
    report::ReportBuilder b(QStringLiteral("TForm16"), QStringLiteral("faktura skladová"));
    b.margins(10, 10, 10, 10).master(QStringLiteral("faktura"));
    add_invoice_page_bands(b);
    stock_title(b, context);
    stock_detail(b);
    stock_footer(b, context);
    report::Report report = b.build();
    number_invoice_pages(report, QStringLiteral("Odberatel"), QStringLiteral("faktura"), QStringLiteral("pata"));
    // A delivery point the table does not name prints no section line.
    report.band(QStringLiteral("misto"))->print_if = QStringLiteral("misto_text");
    return report;
}

QString stock_archive_stamp(const QDateTime& moment) {
    const QDate d = moment.date();
    const QTime t = moment.time();
    const auto two = [](int x) { return QString::number(x).rightJustified(2, QLatin1Char('0')); };
    return two(d.year() % 1000) + QLatin1Char('-') + two(d.month()) + QLatin1Char('-') + two(d.day()) +
           QLatin1Char(' ') + two(t.hour()) + QLatin1Char('-') + two(t.minute());
}

} // namespace morvel::invoicing
