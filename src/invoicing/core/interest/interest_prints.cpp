#include "invoicing/core/interest/interest_prints.h"

#include "invoicing/core/issued/invoice_pages.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::invoicing {

namespace {

constexpr double interest_h = 4.6;

QString interest_amount(double x) { return std::fabs(x) <= 0.001 ? QStringLiteral("...   ") : format_grouped(x); }
QString interest_date(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : QString(); }

QString rate_of(const InterestItem& item) {
    if (item.rate_crowns && std::fabs(*item.rate_crowns) > 0.001)
        return format_grouped(*item.rate_crowns) + QStringLiteral(" Kč");
    if (item.rate_percent) return format_number_auto(*item.rate_percent) + QStringLiteral(" %");
    return {};
}

QVariantList payment_cells(const InterestItem& item) {
    const LatePayment& p = item.payment;
    return {QString::number(qint64(p.invoice)), format_grouped(p.paid), interest_date(p.paid_on), interest_date(p.due),
            p.days, rate_of(item), item.waived ? QStringLiteral("neúčtujeme") : interest_amount(item.per_day),
            interest_amount(item.total)};
}

const QStringList payment_fields{"cislo_fa", "platba", "zaplaceno", "splatno", "dny", "sazba", "denne", "celkem"};
const QList<double> payment_x{0, 28, 58, 80, 102, 116, 140, 164};
const QList<double> payment_w{27, 28, 22, 22, 12, 24, 24, 26};

void payment_titles(report::ReportBuilder& b, double y) {
    const QStringList first{"číslo", "zaplaceno", "datum", "datum", "dny", "sazba", "úrok", "úrok"};
    const QStringList second{"faktury", "Kč", "platby", "splatnosti", "prodl.", "denní", "denní", "celkem"};
    for (int i = 0; i < first.size(); ++i) {
        b.text(first[i], payment_x[i], y, payment_w[i], interest_h);
        if (i != 0) b.right();
        b.text(second[i], payment_x[i], y + interest_h, payment_w[i], interest_h);
        if (i != 0) b.right();
    }
    b.line(0, y + 2 * interest_h + 0.5, 190, y + 2 * interest_h + 0.5);
}

void payment_detail(report::ReportBuilder& b) {
    b.detail(interest_h).stretch();
    for (int i = 0; i < payment_fields.size(); ++i) {
        b.field(payment_fields[i], payment_x[i], 0, payment_w[i], interest_h);
        if (i != 0) b.right();
    }
}

void interest_party(report::ReportBuilder& b, double x, const QString& caption, const QStringList& lines, bool fields) {
    b.box(x, 10, 93, 38);
    b.text(caption, x + 2, 11, 40, 5).bold();
    for (int i = 0; i < 4; ++i) {
        if (fields) b.field(lines[i], x + 2, 16 + i * 5, 89, 5);
        else b.text(lines[i], x + 2, 16 + i * 5, 89, 5);
    }
    if (fields) {
        b.field(QStringLiteral("'IČO: ' + ") + lines[4], x + 2, 41, 40, 5);
        b.field(QStringLiteral("'DIČ: ' + ") + lines[5], x + 45, 41, 46, 5);
    } else {
        b.text(QStringLiteral("IČO: ") + lines[4], x + 2, 41, 40, 5);
        b.text(QStringLiteral("DIČ: ") + lines[5], x + 45, 41, 46, 5);
    }
}

QStringList printed_lines(const std::array<QString, 5>& texts) {
    int last = -1;
    for (int i = 0; i < 5; ++i)
        if (!texts[size_t(i)].trimmed().isEmpty()) last = i;
    QStringList lines;
    for (int i = 0; i <= last; ++i) lines << texts[size_t(i)];
    return lines;
}

} // namespace

report::DataSources interest_statement_sources(const QList<InterestItem>& items) {
    QStringList fields{"Odberatel", "hlavicka", "adresa", "soucet_popis", "celkem_num", "adresa_radky"};
    fields << payment_fields;
    auto rows = std::make_shared<report::MemoryDataset>(fields);
    for (const InterestItem& item : items) {
        const LatePayment& p = item.payment;
        QStringList address;
        for (const QString& line : p.address)
            if (!line.trimmed().isEmpty()) address << line.trimmed();
        const bool named = p.customer != 0;
        QVariantList row{p.customer,
                         named ? QStringLiteral("Odběratel číslo %1 :").arg(p.customer) : QString(),
                         named ? address.join(QStringLiteral(", ")) : QString(),
                         named ? QStringLiteral("Úroky celkem za odběratele %1 :").arg(p.customer) : QString(),
                         item.total,
                         named ? QString() : address.join(QLatin1Char('\n')).trimmed()};
        row << payment_cells(item);
        rows->add_row(row);
    }
    report::DataSources sources;
    sources.add(QStringLiteral("uroky"), rows);
    return sources;
}

report::Report interest_statement_report(const ledger::FirmSetup& firm, int year, const QDateTime& printed) {
    report::ReportBuilder b(QStringLiteral("TForm39"), QStringLiteral("úroky z prodlení"));
    b.margins(10, 10, 10, 10).master(QStringLiteral("uroky"));
    b.title(30);
    b.text(QStringLiteral("ÚROKY  Z  PRODLENÍ"), 0, 0, 190, 8).size(14).bold().center();
    b.text(firm.adr1, 0, 10, 120, 5).bold();
    b.text(firm.adr2 + QStringLiteral("  ") + firm.adr3, 0, 15, 120, 5);
    b.text(QStringLiteral("IČ: ") + firm.ico, 0, 20, 60, 5);
    b.text(printed.toString(QStringLiteral("d.M.yyyy  H:mm")), 130, 10, 60, 5).right();
    b.text(QStringLiteral("Rok: %1").arg(year), 130, 15, 60, 5).right();
    b.column_header(2 * interest_h + 2);
    payment_titles(b, 0);
    b.group_header(0, QStringLiteral("Odberatel"), interest_h + 2, QStringLiteral("odberatel"));
    b.field(QStringLiteral("hlavicka"), 0, 1, 50, interest_h).bold();
    b.field(QStringLiteral("adresa"), 50, 1, 140, interest_h);
    payment_detail(b);
    b.field(QStringLiteral("adresa_radky"), 28, interest_h, 120, interest_h).wrap();
    b.group_footer(0, interest_h + 3, QStringLiteral("soucet"));
    b.field(QStringLiteral("soucet_popis"), 60, 1, 100, interest_h).right().bold();
    b.field(QStringLiteral("SUM(celkem_num)"), 164, 1, 26, interest_h).format(QStringLiteral("# ##0.00")).right().bold();
    b.summary(10).text(QStringLiteral("<<<  konec tisku  >>>"), 0, 3, 190, 5).center();
    b.page_footer(6).field(QStringLiteral("'Strana ' + PAGE"), 130, 1, 60, 5).right();
    report::Report report = b.build();
    // A payment without a customer has no heading and no sum of its own.
    report.band(QStringLiteral("odberatel"))->print_if = QStringLiteral("hlavicka");
    report.band(QStringLiteral("soucet"))->print_if = QStringLiteral("soucet_popis");
    return report;
}

report::DataSources interest_invoice_sources(const QList<InterestInvoice>& invoices) {
    QStringList fields{"klic", "cislo", "faktura", "r1", "r2", "r3", "r4", "r5", "r6", "Odberatel", "uroky", "postovne_popis",
                       "postovne", "rozdil_popis", "rozdil", "fakturovano"};
    fields << payment_fields;
    auto rows = std::make_shared<report::MemoryDataset>(fields);
    int key = 0;
    for (const InterestInvoice& inv : invoices) {
        ++key;
        for (const InterestItem& item : inv.items) {
            QVariantList row{key, QStringLiteral("FAKTURA  č.  ") + inv.number, inv.number};
            for (const QString& r : inv.recipient) row << r;
            row << (inv.customer == 0 ? QString() : QStringLiteral("č. %1").arg(inv.customer))
                << format_grouped(inv.interest) << (inv.postage != 0 ? QStringLiteral("Poštovné:") : QString())
                << (inv.postage != 0 ? format_grouped(inv.postage) : QString())
                << (inv.hasDifference() ? QStringLiteral("Zaokrouhlovací rozdíl:") : QString())
                << (inv.hasDifference() ? format_grouped(inv.difference) : QString()) << format_grouped(inv.rounded);
            row << payment_cells(item);
            rows->add_row(row);
        }
    }
    report::DataSources sources;
    sources.add(QStringLiteral("faktura"), rows);
    return sources;
}

report::Report interest_invoice_report(const InterestPrintContext& ctx) {
    report::ReportBuilder b(QStringLiteral("TForm38"), QStringLiteral("fakturace úroků z prodlení"));
    b.margins(10, 10, 10, 10).master(QStringLiteral("faktura"));
    const QStringList opening = printed_lines(ctx.record.opening_texts);
    const QStringList closing = printed_lines(ctx.record.closing_texts);
    add_invoice_page_bands(b);
    const double texts_y = 90;
    const double header_h = texts_y + opening.size() * interest_h + 2 + 2 * interest_h + 2;
    b.group_header(0, QStringLiteral("klic"), header_h, QStringLiteral("hlavicka")).new_page_before();
    add_invoice_title(b, ctx.logos, QStringLiteral("cislo"));
    const AddressEntry& own = ctx.own;
    interest_party(b, 0, QStringLiteral("DODAVATEL"),
                   {own.radek1, own.radek2, own.radek3, own.psc + QStringLiteral("   ") + own.radek4, own.ico, own.dic},
                   false);
    interest_party(b, 97, QStringLiteral("ODBĚRATEL"), {"r1", "r2", "r3", "r4", "r5", "r6"}, true);
    b.field(QStringLiteral("Odberatel"), 140, 11, 48, 5).right();
    const InterestRecord& rec = ctx.record;
    b.text(QStringLiteral("bankovní spojení"), 0, 52, 60, 5).bold();
    const QStringList captions{"peněžní ústav:", "účet:", "kód banky:", "konst.symbol:"};
    const QStringList values{rec.bank_name, rec.account_number, rec.bank_code, rec.constant_symbol};
    for (int i = 0; i < captions.size(); ++i) {
        b.text(captions[i], 0, 57 + i * 5, 32, 5);
        b.text(values[i], 33, 57 + i * 5, 62, 5);
    }
    b.text(QStringLiteral("Zápis"), 97, 52, 30, 5).bold();
    b.text(QStringLiteral("v evidenci:"), 97, 57, 30, 5);
    for (int i = 0; i < 3; ++i) b.text(ctx.registration[size_t(i)], 122, 57 + i * 5, 68, 5);
    const auto date_text = [](DateValue d) { return d.isNull() ? QString() : d.date().toString(QStringLiteral("d.M.yyyy")); };
    b.text(QStringLiteral("datum vystavení:"), 97, 75, 63, 5);
    b.text(date_text(ctx.issued), 160, 75, 30, 5).right();
    b.text(QStringLiteral("datum splatnosti:"), 97, 80, 63, 5);
    b.text(date_text(ctx.due), 160, 80, 30, 5).right();
    for (int i = 0; i < opening.size(); ++i) b.text(opening[i], 0, texts_y + i * interest_h, 190, interest_h);
    payment_titles(b, texts_y + opening.size() * interest_h + 2);
    payment_detail(b);

    const double foot_texts_y = 4 * interest_h + 8;
    b.group_footer(0, foot_texts_y + closing.size() * interest_h + 2, QStringLiteral("pata"));
    b.line(0, 0.5, 190, 0.5, 0.4);
    const auto pair = [&](const QString& label, const QString& value, double y, bool bold = false) {
        b.field(label, 60, y, 90, interest_h).right();
        if (bold) b.bold();
        b.field(value, 150, y, 40, interest_h).right();
        if (bold) b.bold();
    };
    pair(QStringLiteral("'Úroky celkem:'"), QStringLiteral("uroky"), 2);
    pair(QStringLiteral("postovne_popis"), QStringLiteral("postovne"), 2 + interest_h);
    pair(QStringLiteral("rozdil_popis"), QStringLiteral("rozdil"), 2 + 2 * interest_h);
    pair(QStringLiteral("'FAKTUROVÁNO   CELKEM :'"), QStringLiteral("fakturovano"), 4 + 3 * interest_h, true);
    for (int i = 0; i < closing.size(); ++i) b.text(closing[i], 0, foot_texts_y + i * interest_h, 190, interest_h);
    report::Report report = b.build();
    number_invoice_pages(report, QStringLiteral("klic"), QStringLiteral("faktura"), QStringLiteral("pata"));
    return report;
}

} // namespace morvel::invoicing
