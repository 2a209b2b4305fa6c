/*
 * Lays out the printed invoice as a title band, column captions, one detail row bound to the
 * dataset, and a foot. The foot is drawn by totals, tax_block and foot_texts through a shared
 * Foot, whose running position makes each block start where the previous one stopped. Those three
 * run twice, first on a scratch builder to learn the height and then on the real form. For an
 * inverse invoice the two parties swap their roles, and details of the supplier come from the
 * partner.
 */
#include "invoicing/core/issued/invoice_print_layout.h"

#include "invoicing/core/issued/invoice_terms.h"
#include "platform/report/report_builder.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::invoicing {

namespace {

// Height of one text line, shared by the detail row and the steps of the foot, so both are spaced
// alike.
constexpr double line_h = 4.6;

QString printed_date(DateValue d) { return d.isNull() ? QString() : d.date().toString(QStringLiteral("d.M.yyyy")); }
QString money(double x) { return format_grouped(x); }
// Totals within 0.0001 of zero print as dots instead of a zero; `money` prints the number whatever
// it is.
QString shown(double x) { return std::fabs(x) <= 0.0001 ? QStringLiteral("...   ") : format_grouped(x); }

// Lines of a foot block, each label and value at fixed columns.
class Foot {
public:
    explicit Foot(report::ReportBuilder& b) : b_(b) {}
    void pair(const QString& label, const QString& value, bool bold = false) {
        // The label ends at 145, where the value begins, and the value ends at 190, the right edge
        // of the form.
        b_.text(label, 60, y_, 85, line_h).right();
        if (bold) b_.bold();
        b_.text(value, 145, y_, 45, line_h).right();
        if (bold) b_.bold();
        y_ += line_h;
    }
    // `x` and `w` need at least as many entries as `texts`. The first cell stays left aligned as
    // the row's label, and the others are set right as figures unless the caller turns that off.
    void cells(const QStringList& texts, const QList<double>& x, const QList<double>& w, bool right_from_second = true) {
        for (int i = 0; i < texts.size(); ++i) {
            b_.text(texts[i], x[i], y_, w[i], line_h);
            if (i > 0 && right_from_second) b_.right();
        }
        y_ += line_h;
    }
    void line(const QString& text, bool bold = false) {
        b_.text(text, 0, y_, 190, line_h);
        if (bold) b_.bold();
        y_ += line_h;
    }
    void gap(double mm = 2) { y_ += mm; }
    // Adds 2 below the last line to match the 2 that `y_` starts with: a foot of a single line is
    // 2 + 4.6 + 2 = 8.6 high.
    double height() const { return y_ + 2; }

private:
    report::ReportBuilder& b_;
    double y_ = 2;
};

// Draws one party in a box 93 wide. The first three address lines stand at 16, 21 and 26; the
// fourth shares the row at 31 with the postcode, and the two identification numbers stand side by
// side at 41.
void address_block(report::ReportBuilder& b, double x, const QString& caption, const std::array<QString, 4>& lines,
                   const QString& postcode, const QString& ico, const QString& dic) {
    b.box(x, 10, 93, 38);
    b.text(caption, x + 2, 11, 60, 5).bold();
    for (int i = 0; i < 3; ++i) b.text(lines[i], x + 2, 16 + i * 5, 89, 5);
    b.text(postcode + QStringLiteral("   ") + lines[3], x + 2, 31, 89, 5);
    b.text(QStringLiteral("IČO: ") + ico, x + 2, 41, 40, 5);
    b.text(QStringLiteral("DIČ: ") + dic, x + 45, 41, 46, 5);
}

// Splits at the slashes into exactly three parts: "A/B" gives "A", "B" and an empty text, and
// whatever follows a third part is dropped.
std::array<QString, 3> short_name_parts(const QString& short_name) {
    std::array<QString, 3> parts;
    const QStringList split = short_name.split(QLatin1Char('/'));
    for (int i = 0; i < 3 && i < split.size(); ++i) parts[i] = split[i];
    return parts;
}

void title_band(report::ReportBuilder& b, const IssuedInvoice& inv, const InvoicePrintContext& ctx) {
    const QString kind = invoice_kind_texts().value(inv.kind);
    // All positions below are fixed and must stay within this height; the closing rule at 108 is
    // the lowest item.
    b.title(112);
    b.text(inv.inverse ? kind + QStringLiteral("  ") + inv.number : kind + QStringLiteral("  č. ") + inv.number, 0, 0,
           190, 8)
        .size(13)
        .bold()
        .wrap();
    const AddressEntry& own = ctx.own;
    // The firm's own address stays in the left box in both layouts. Only the captions change, so
    // in an inverse invoice the firm is the customer and the partner on the right the supplier.
    address_block(b, 0, inv.inverse ? QStringLiteral("ODBĚRATEL") : QStringLiteral("DODAVATEL"),
                  {own.radek1, own.radek2, own.radek3, own.radek4}, own.psc, own.ico, own.dic);
    address_block(b, 97, inv.inverse ? QStringLiteral("DODAVATEL") : QStringLiteral("ODBĚRATEL"), inv.address,
                  inv.postcode, inv.ico, inv.dic);
    if (inv.inverse) b.text(QStringLiteral("Inverzní faktura"), 140, 8.5, 50, 4).right().italic();

    b.text(QStringLiteral("bankovní spojení"), 0, 52, 60, 5).bold();
    // An IBAN is composed only for an ordinary invoice with a country code; otherwise the value
    // stays empty.
    const QString iban = !inv.inverse && is_not_blank(inv.countryCode)
                             ? iban_text(inv.countryCode, inv.bankCode, inv.account)
                             : QString();
    const QStringList captions{"peněžní ústav:", "účet:", "kód banky:", "IBAN:", "konst.symbol:", "způsob úhrady:"};
    const QStringList values{inv.bankName, inv.account, inv.bankCode, iban, inv.constantSymbol, inv.paymentMethod};
    for (int i = 0; i < captions.size(); ++i) {
        // Index 3 is the IBAN in both lists, so the lists must keep their order. The rows below do
        // not move up, because the position follows from i, and the row at 72 stays empty.
        if (inv.inverse && i == 3) continue;
        b.text(captions[i], 0, 57 + i * 5, 30, 5);
        b.text(values[i], 30, 57 + i * 5, 63, 5);
    }

    b.text(QStringLiteral("Zápis"), 97, 52, 30, 5).bold();
    b.text(QStringLiteral("v evidenci:"), 97, 57, 30, 5);
    // The registration belongs to the supplier. For an inverse invoice that is the partner, whose
    // three lines come from the parts of the short name.
    const std::array<QString, 3> registration = inv.inverse ? short_name_parts(inv.shortName) : ctx.registration;
    for (int i = 0; i < 3; ++i) b.text(registration[i], 122, 57 + i * 5, 68, 5);

    QStringList date_captions, date_values;
    // Only a tax document shows the taxable date, which shifts the other two down: three dates
    // stand at 73, 78 and 83, two at 73 and 78. The note on a received payment at 88 clears either
    // case.
    if (is_tax_document(inv.kind)) {
        date_captions << (inv.paymentReceived ? QStringLiteral("den přijetí platby:")
                                              : QStringLiteral("den uskutečnění zdanitelného plnění:"));
        date_values << printed_date(inv.taxableDate);
    }
    date_captions << QStringLiteral("datum vystavení:") << QStringLiteral("datum splatnosti:");
    date_values << printed_date(inv.issued) << printed_date(inv.due);
    for (int i = 0; i < date_captions.size(); ++i) {
        b.text(date_captions[i], 97, 73 + i * 5, 63, 5);
        b.text(date_values[i], 160, 73 + i * 5, 30, 5).right();
    }
    if (inv.paymentReceived) b.text(QStringLiteral("na  přijatou  platbu"), 97, 88, 93, 5).italic();

    b.text(QStringLiteral("PŘÍJEMCE  ZBOŽÍ"), 0, 89, 60, 5).bold();
    // The first two recipient lines go to the left column and the other two to the right, each
    // pair at 94 and 99.
    for (int i = 0; i < 4; ++i) b.text(inv.recipient[i], i < 2 ? 0 : 97, 94 + (i % 2) * 5, 93, 5);
    b.line(0, 108, 190, 108, 0.4);
}

// The captions use the same column positions as the fields in detail_band, so a column has to be
// moved in both places. The second row of captions says whether prices and amounts include VAT.
void column_header(report::ReportBuilder& b, const IssuedInvoice& inv) {
    const QString mode = inv.priceMode == PriceMode::WithVat ? QStringLiteral("včetně  DPH") : QStringLiteral("bez  DPH");
    b.column_header(10);
    b.text(QStringLiteral("t   e   x   t"), 0, 0, 78, 5);
    b.text(QStringLiteral("měrná"), 80, 0, 15, 5);
    b.text(QStringLiteral("jednotka"), 80, 4.5, 15, 5);
    b.text(QStringLiteral("množství"), 95, 0, 21, 5).right();
    b.text(QStringLiteral("cena"), 117, 0, 24, 5).right();
    b.text(mode, 117, 4.5, 24, 5).right();
    b.text(QStringLiteral("celkem  ") + inv.currency, 142, 0, 29, 5).right();
    b.text(mode, 142, 4.5, 29, 5).right();
    b.text(QStringLiteral("procento"), 172, 0, 18, 5).right();
    b.text(QStringLiteral("DPH"), 172, 4.5, 18, 5).right();
    b.line(0, 9.5, 190, 9.5);
}

void detail_band(report::ReportBuilder& b) {
    // The row must be able to grow, since the text wraps and may carry a discount note on a line
    // of its own. The field names have to match the columns built by issued_invoice_sources.
    b.detail(line_h).stretch();
    b.field(QStringLiteral("text"), 0, 0, 80, line_h).wrap();
    b.field(QStringLiteral("MJ"), 80, 0, 15, line_h);
    b.field(QStringLiteral("mnozstvi"), 95, 0, 21, line_h).right();
    b.field(QStringLiteral("cena"), 117, 0, 24, line_h).right();
    b.field(QStringLiteral("Kcs_bez_DPH"), 142, 0, 29, line_h).right();
    b.field(QStringLiteral("proc_DPH"), 172, 0, 18, line_h).right();
}

void totals(Foot& f, const IssuedInvoice& inv, const Recapitulation& recap, const Settlement& s) {
    const VatTable& r = recap.table;
    const QString cur = QStringLiteral(" ") + inv.currency;
    const bool net = inv.priceMode == PriceMode::WithoutVat;
    const bool advance = inv.hasAdvance();
    // The base and the VAT are listed separately only when prices are entered without VAT, and the
    // VAT only when there is some.
    if (net) f.pair(QStringLiteral("Součet:"), shown(r[RowBase][SlotSum]) + cur);
    if (net && std::fabs(r[RowVat][SlotSum]) > 0.001) f.pair(QStringLiteral("DPH celkem:"), shown(r[RowVat][SlotSum]) + cur);
    // With an advance or a rounding difference this total is not yet the amount to pay, so it
    // prints plain and the bold line at the end gives the final sum. Otherwise it is final and
    // bold itself. The condition must stay the same as the one at the end, or the foot would show
    // two final sums or none.
    if (advance || s.hasDifference())
        f.pair(QStringLiteral("Fakturováno s DPH celkem:"), shown(r[RowTotal][SlotSum]) + cur);
    else
        f.pair(inv.kind == InsolvencyCorrection ? QStringLiteral("OPRAVA CELKEM") : QStringLiteral("FAKTUROVÁNO CELKEM"),
               shown(r[RowTotal][SlotSum]) + cur, true);
    if (advance) {
        f.gap();
        int count = 0;
        // Counts the advances by their number, the same test that picks the rows printed below, so
        // the heading's singular or plural agrees with the table.
        for (const AdvanceRow& row : inv.advances) count += is_not_blank(row[AdvNumber]) ? 1 : 0;
        f.line(count == 1 ? QStringLiteral("údaje o odečítané zálohové platbě:")
                          : QStringLiteral("údaje o odečítaných zálohových platbách:"));
        const QList<double> x{20, 60, 95, 115, 150}, w{38, 34, 18, 34, 40};
        f.cells({"číslo faktury", "Kč základ", "% DPH", "DPH Kč", "celkem Kč"}, x, w);
        for (const AdvanceRow& row : inv.advances) {
            if (is_blank(row[AdvNumber])) continue;
            // A blank cell stays blank, so an amount that was not filled in is not shown as zero.
            auto amount = [&](int c) { return is_blank(row[c]) ? QString() : money(str_to_float_or_zero(row[c])); };
            f.cells({row[AdvNumber], amount(AdvBase), row[AdvRate], amount(AdvVat), amount(AdvTotal)}, x, w);
        }
        f.gap();
    }
    if (s.hasDifference()) f.pair(QStringLiteral("Zaokrouhlovací rozdíl:"), money(s.difference) + cur);
    if (advance || s.hasDifference())
        f.pair(QStringLiteral("CELKEM  K  ÚHRADĚ :"), format_grouped(s.toPay) + cur, true);
}

// For a kind that is not a tax document it returns before touching the position, so the block
// takes no height at all.
void tax_block(Foot& f, const IssuedInvoice& inv, const InvoicePrintContext& ctx, const Recapitulation& recap) {
    if (!is_tax_document(inv.kind)) return;
    f.gap(3);
    const QList<double> x{0, 70, 110, 150}, w{70, 40, 40, 40};
    f.line(QStringLiteral("DAŇOVÁ  SUMARIZACE"), true);
    const QString& c = inv.currency;
    f.cells({QString(), QStringLiteral("základ  ") + c + QStringLiteral(" :"), QStringLiteral("DPH  ") + c + QStringLiteral(" :"),
             QStringLiteral("Celkem  ") + c + QStringLiteral(" :")},
            x, w);
    for (const TaxSummaryLine& line : tax_summary(recap, advance_sums(inv, ctx.rates), ctx.rates, inv.inverse))
        f.cells({line.label, money(line.values[0]), money(line.values[1]), money(line.values[2])}, x, w);
}

void foot_texts(Foot& f, const IssuedInvoice& inv, const Recapitulation& recap) {
    if (std::fabs(recap.discount) > 0.001)
        f.line(QStringLiteral("Sleva celkem:  ") + money(recap.discount) + QStringLiteral("  ") + inv.currency);
    // Finds the last filled text, so that blank ones between filled ones are kept as spacing and
    // trailing ones are not. With the first and third filled, `last` is 2 and three lines print,
    // the middle one empty.
    int last = -1;
    for (int i = 0; i < 5; ++i)
        if (is_not_blank(inv.constantTexts[i])) last = i;
    if (last >= 0) f.gap(3);
    for (int i = 0; i <= last; ++i) f.line(inv.constantTexts[i]);
}

} // namespace

report::Report build_invoice_layout(const IssuedInvoice& inv, const InvoicePrintContext& ctx) {
    report::ReportBuilder b(inv.inverse ? QStringLiteral("TForm41") : QStringLiteral("TForm6"),
                            invoice_kind_texts().value(inv.kind) + QStringLiteral(" ") + inv.number);
    // The master name must equal the one under which issued_invoice_sources adds its rows.
    b.margins(10, 10, 10, 10).master(QStringLiteral("faktura"));
    title_band(b, inv, ctx);
    column_header(b, inv);
    detail_band(b);
    const Recapitulation recap = recapitulate(inv, ctx.rates);
    const Settlement s = settle(inv, recap);
    // The foot's height follows from what it prints; it is laid out on a scratch builder first.
    report::ReportBuilder scratch{QString(), QString()};
    // Opens a band for the measured texts to go to. Its height does not matter, because the
    // scratch builder is never built into a report.
    scratch.summary(1);
    Foot measure(scratch);
    totals(measure, inv, recap, s);
    tax_block(measure, inv, ctx, recap);
    foot_texts(measure, inv, recap);
    // The summary band takes its height when it is opened, before its contents are known, hence
    // the measuring pass.
    b.summary(measure.height());
    Foot foot(b);
    b.line(0, 0.5, 190, 0.5, 0.4);
    // Must repeat the measured calls with the same arguments and in the same order. A block added
    // to one pass only would make the band too low or too high for what it holds.
    totals(foot, inv, recap, s);
    tax_block(foot, inv, ctx, recap);
    foot_texts(foot, inv, recap);
    return b.build();
}

} // namespace morvel::invoicing
