#include "ledger/core/vat/old_vat_basis_print.h"

#include "ledger/core/books/book_report_frame.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::ledger {

namespace {

// The dataset's columns: a caption line uses `text` alone.
const QStringList basis_fields{QStringLiteral("text"),   QStringLiteral("kod"),   QStringLiteral("doklad"),
                               QStringLiteral("panel"),  QStringLiteral("datum"), QStringLiteral("zaklad"),
                               QStringLiteral("p"),      QStringLiteral("dph"),   QStringLiteral("specifikace"),
                               QStringLiteral("polozka"), QStringLiteral("zuct"), QStringLiteral("kcs"),
                               QStringLiteral("vpravo")};

QString amount(double x) { return format_grouped(x); }
QString amount_or_blank(double x) { return std::fabs(x) <= 0.001 ? QString() : amount(x); }
QString date_text(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : QString(); }

QStringList caption(const QString& text, const QString& right = {}) {
    QStringList row(basis_fields.size());
    row[0] = text;
    row[12] = right;
    return row;
}

QString group_caption(OldVatType type) {
    switch (type) {
    case OldVatType::NotAllowed: return QStringLiteral("DUPLIKOVANÉ DOKLADY");
    case OldVatType::NoCode: return QStringLiteral("položky, které jsou na účtě DPH, ale nemají zápis na panelu");
    case OldVatType::Sale: return QStringLiteral("PRODEJE");
    case OldVatType::Purchase: break;
    }
    return QStringLiteral("NÁKUPY");
}

QString group_end(OldVatType type) {
    switch (type) {
    case OldVatType::NotAllowed: return QStringLiteral("KONEC DUPLIKOVANÝCH DOKLADŮ");
    case OldVatType::NoCode: return QStringLiteral("KONEC POLOŽEK BEZ ZÁPISU NA PANELU");
    case OldVatType::Sale: return QStringLiteral("PRODEJE CELKEM:");
    case OldVatType::Purchase: break;
    }
    return QStringLiteral("NÁKUPY CELKEM:");
}

bool sale_or_purchase(OldVatType t) { return t == OldVatType::Sale || t == OldVatType::Purchase; }

QStringList item_line(const OldVatItem& i) {
    QStringList row(basis_fields.size());
    row[1] = QString::number(i.code);
    row[2] = QString::number(i.document);
    const QString dots = QStringLiteral("...");
    if (i.assigned()) {
        for (int c : {3, 4, 5, 7, 8}) row[c] = dots;
        row[9] = QString::number(i.journal_row);
        row[10] = date_text(i.posted);
        row[11] = amount(i.amount);
        return row;
    }
    row[3] = i.panel_document;
    row[4] = date_text(i.supply);
    for (int c : {9, 10, 11}) row[c] = dots;
    if (sale_or_purchase(i.type)) {
        row[5] = amount(i.base);
        row[6] = i.base_given ? QString() : QStringLiteral("P");
        row[7] = amount(i.tax);
        row[8] = (i.code >= 1 && i.code <= 12 ? QStringLiteral("PR-") : QStringLiteral("NÁ -")) + i.fa_po;
    } else {
        row[7] = amount(i.vat_booked);
    }
    return row;
}

} // namespace

OldVatBasisPrint old_vat_basis_account(store::Database& db, int year, int from, int to, const VatRowRules& rules) {
    OldVatBasisPrint p{year, from, to, rules.control().vat_account};
    if (p.vat_account == 0) return p;
    const int r1 = int(std::lround(rules.rate(VatGroup::Basic))), r2 = int(std::lround(rules.rate(VatGroup::Reduced1)));
    const QVariantList analytics{r1, r2, r1 + 100, r2 + 100, r1 + 200, r2 + 200, r1 + 300, r2 + 300};
    QVariantList params{year, from, to, p.vat_account};
    params += analytics;
    store::Query t = db.query(QStringLiteral("SELECT COALESCE(SUM(Kcs_Dal), 0), COALESCE(SUM(Kcs_MD), 0) FROM Uctovano "
                                             "WHERE Rok_zuctovani = ? AND Mesic_zuctovani BETWEEN ? AND ? AND Su = ? "
                                             "AND Au IN (?, ?, ?, ?, ?, ?, ?, ?)"),
                              params);
    if (t.next()) {
        p.sales_turnover = t.value(0).toDouble();
        p.purchase_turnover = t.value(1).toDouble();
    }
    p.balance = db.scalar(QStringLiteral("SELECT COALESCE(SUM(Kcs_MD), 0) - COALESCE(SUM(Kcs_Dal), 0) FROM Uctovano "
                                         "WHERE Su = ? AND (Rok_zuctovani < ? OR (Rok_zuctovani = ? AND Mesic_zuctovani <= ?))"),
                          {p.vat_account, year, year, to})
                    .toDouble();
    return p;
}

QList<QStringList> old_vat_basis_lines(const QList<OldVatItem>& items, const OldVatBasisPrint& p) {
    QList<QStringList> lines;
    double difference = 0;
    for (int i = 0; i < items.size();) {
        const OldVatType type = items[i].type;
        const QString title = group_caption(type);
        lines << caption(title, type == OldVatType::NoCode ? QString() : title);
        double group_base = 0, group_tax = 0, group_amount = 0;
        while (i < items.size() && items[i].type == type) {
            const int code = items[i].code;
            double code_base = 0, code_tax = 0, code_amount = 0;
            for (; i < items.size() && items[i].type == type && items[i].code == code; ++i) {
                const OldVatItem& item = items[i];
                lines << item_line(item);
                if (!item.assigned() && sale_or_purchase(type) && std::fabs(std::fabs(item.tax) - item.vat_booked) > 0.001) {
                    QStringList warn = caption(QStringLiteral("POZOR: na účtě DPH zúčtována odlišná částka:"));
                    warn[7] = amount(item.vat_booked);
                    lines << warn;
                }
                if (!item.assigned() && sale_or_purchase(type) && item.supply.isValid() && item.month >= 1 &&
                    item.supply > QDate(p.year, item.month, days_in_month_leap(item.month, p.year)))
                    lines << caption(QStringLiteral("POZOR: nesouhlasí datum zdanitelného plnění ! ! !"));
                lines << caption(QStringLiteral("DIČ ") + item.dic + QStringLiteral("      Sekce ") + item.section);
                if (type == OldVatType::NotAllowed) continue;
                code_base += item.base;
                code_tax += item.tax;
                code_amount += item.amount;
                difference += (item.code < 40 && item.code != 30 && item.code != 31) ? item.tax : -item.tax;
            }
            group_base += code_base;
            group_tax += code_tax;
            group_amount += code_amount;
            if (sale_or_purchase(type)) {
                QStringList sum = caption(QStringLiteral("Součet za kód :"));
                sum[5] = amount(code_base);
                sum[7] = amount(code_tax);
                sum[11] = amount_or_blank(code_amount);
                lines << sum;
            }
        }
        QStringList end = caption(group_end(type));
        if (sale_or_purchase(type)) {
            end[5] = amount(group_base);
            end[7] = amount(group_tax);
            end[11] = amount_or_blank(group_amount);
        }
        lines << end;
        if (p.vat_account != 0 && type == OldVatType::Sale)
            lines << caption(QStringLiteral("Obrat DAL účtu %1 : %2 Kč").arg(p.vat_account).arg(amount(p.sales_turnover), 15));
        if (p.vat_account != 0 && type == OldVatType::Purchase)
            lines << caption(
                QStringLiteral("Obrat MÁ DÁTI účtu %1 : %2 Kč").arg(p.vat_account).arg(amount(p.purchase_turnover), 15));
    }
    QStringList diff = caption(QStringLiteral("R O Z D Í L   D P H  prodeje - nákupy:"));
    diff[7] = amount(difference);
    lines << diff << caption(QStringLiteral("<<<  konec tisku  >>>"));
    if (p.vat_account != 0)
        lines << caption(QStringLiteral("Zůstatek SU k %1.%2.%3: %4 Kč")
                             .arg(days_in_month_leap(p.to, p.year))
                             .arg(p.to)
                             .arg(p.year)
                             .arg(amount(p.balance)));
    return lines;
}

report::Report old_vat_basis_report() {
    report::ReportBuilder b(QStringLiteral("TForm37"), QStringLiteral("podklady pro DPH"));
    b.landscape();
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7});
    const double width = 277;
    b.master(book_lines_dataset);
    add_book_title(b, width);
    b.column_header(9);
    const struct {
        const char* text;
        double x, w;
        bool right;
    } columns[] = {{"kód", 0, 10, false},           {"účetní doklad", 10, 22, false},
                   {"doklad na panelu", 33, 34, false}, {"datum zd. plnění nebo datum přijetí daň. dokladu", 68, 30, false},
                   {"základ DPH", 99, 26, true},    {"D P H  Kč", 131, 26, true},
                   {"specifikace", 159, 18, false}, {"položka", 178, 18, true},
                   {"datum zúčt.", 198, 20, false}, {"zúčtováno Kč", 219, 26, true}};
    for (const auto& c : columns) {
        b.text(QString::fromUtf8(c.text), c.x, 0.5, c.w, 8).wrap().bold();
        if (c.right) b.right();
    }
    b.line(0, 8.8, width, 8.8);
    b.detail(4);
    b.field(QStringLiteral("text"), 0, 0, 200, 4).name(QStringLiteral("qrText"));
    b.field(QStringLiteral("vpravo"), 200, 0, 77, 4).right();
    const char* fields[] = {"kod", "doklad", "panel", "datum", "zaklad", "p", "dph", "specifikace", "polozka", "zuct", "kcs"};
    const double xs[] = {0, 10, 33, 68, 99, 126, 131, 159, 178, 198, 219};
    const double ws[] = {10, 22, 34, 30, 26, 4, 26, 18, 18, 20, 26};
    for (int i = 0; i < 11; ++i) {
        b.field(QString::fromLatin1(fields[i]), xs[i], 0, ws[i], 4);
        if (i == 4 || i == 6 || i == 8 || i == 10) b.right();
    }
    add_book_page_footer(b, width);
    return b.build();
}

report::DataSources old_vat_basis_sources(const QList<OldVatItem>& items, const OldVatBasisPrint& p, const FirmSetup& firm) {
    auto rows = std::make_shared<report::MemoryDataset>(basis_fields);
    for (const QStringList& line : old_vat_basis_lines(items, p)) {
        QVariantList row;
        for (const QString& cell : line) row << cell;
        rows->add_row(row);
    }
    BookHeading heading;
    heading.firm = firm;
    heading.title = QStringLiteral("POLOŽKOVÉ  PODKLADY  PRO  SESTAVENÍ  VÝKAZU  DPH");
    heading.period = p.from == p.to ? QStringLiteral("obdobi %1 / %2  -  tříděno kódem").arg(p.from).arg(p.year)
                                    : QStringLiteral("obdobi  %1  az  %2 / %3  -  tříděno kódem").arg(p.from).arg(p.to).arg(p.year);
    heading.year = p.year;
    return book_sources(rows, heading);
}

} // namespace morvel::ledger
