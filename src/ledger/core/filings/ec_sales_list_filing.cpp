#include "ledger/core/filings/ec_sales_list_filing.h"

#include "ledger/core/filings/partner_vat_number.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace morvel::ledger {

namespace {

// c_rad holds two digits: the rows go on numbered pages.
constexpr int rows_per_page = 99;

// The portal's notes: a line's value is rounded up to whole crowns, after its haléře are summed.
QString whole_crowns_up_text(double x) {
    const double hallers = std::round(x * 100);
    return QString::number(static_cast<qint64>(std::ceil(hallers / 100 - 1e-9)));
}

} // namespace

std::optional<QList<int>> parse_return_rows(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[0-9]{1,4}\\s*$"));
    QList<int> rows;
    for (const QString& part : text.split(QLatin1Char(','))) {
        if (!number.match(part).hasMatch()) return std::nullopt;
        rows << part.trimmed().toInt();
    }
    return rows;
}

EcSupplies ec_supplies(store::Database& db, const QList<VatRowAccount>& accounts, const QList<int>& rows, int year,
                       int from, int to) {
    QList<VatRowAccount> listed;
    QSet<int> synthetic;
    for (const VatRowAccount& a : accounts)
        if (rows.contains(a.row)) {
            listed << a;
            synthetic.insert(a.su);
        }
    EcSupplies out;
    if (listed.isEmpty()) return out;
    QStringList marks;
    QVariantList params{year, from, to};
    for (int su : synthetic) {
        marks << QStringLiteral("?");
        params << su;
    }
    store::Query q = db.query(QStringLiteral("select Su, Au, Mesic_zuctovani, Rok_zuctovani, Kcs_Dal - Kcs_MD, Text, Dic, "
                                             "Davka, Datum_Zuctovani, Doklad, Puvod from uctovano where Rok_zuctovani = ? "
                                             "and Mesic_zuctovani between ? and ? and Su in (%1) order by Pocitadlo")
                                  .arg(marks.join(QLatin1Char(','))),
                              params);
    while (q.next()) {
        const int su = q.value(0).toInt();
        const int au = q.value(1).toInt();
        for (const VatRowAccount& a : listed) {
            if (!vat_account_matches(a.su, a.au, su, au)) continue;
            EcSupplyRow r;
            r.row = a.row;
            r.su = su;
            r.au = a.au;
            r.month = q.value(2).toInt();
            r.year = q.value(3).toInt();
            // A supply stands on the credit side of its revenue account; a credit note on the debit side
            // takes its value off.
            r.amount = q.value(4).toDouble();
            r.text = q.value(5).toString();
            r.dic = trim_text(q.value(6).toString());
            r.batch = q.value(7).toInt();
            r.posted = q.value(8).toDate();
            r.document = q.value(9).toLongLong();
            r.origin = q.value(10).toString();
            out.rows << r;
        }
    }
    std::stable_sort(out.rows.begin(), out.rows.end(),
                     [](const EcSupplyRow& a, const EcSupplyRow& b) { return a.row < b.row; });
    std::map<std::pair<int, QString>, EcSupplyGroup> groups;
    for (const EcSupplyRow& r : out.rows) {
        // "AT U123 456 78" and "ATU12345678" are one partner.
        const QString partner = cleaned_vat_number(r.dic);
        EcSupplyGroup& g = groups[{r.row, partner}];
        g.row = r.row;
        g.dic = partner;
        ++g.count;
        g.sum += r.amount;
    }
    for (const auto& [key, group] : groups) out.groups << group;
    return out;
}

report::DataSources ec_sales_list_sources(const EcSupplies& supplies, int year, const QString& period) {
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{
        "radek", "SU", "AU", "Mesic_zuctovani", "Rok_zuctovani", "Kcs", "Text", "Dic", "Davka", "Datum_Zuctovani",
        "Doklad", "Puvod"});
    for (const EcSupplyRow& r : supplies.rows)
        rows->add_row({r.row, r.su, r.au, r.month, r.year, r.amount, r.text, r.dic, r.batch, r.posted, r.document, r.origin});
    auto groups = std::make_shared<report::MemoryDataset>(QStringList{"radek", "POCET", "SOUCET", "Dic"});
    for (const EcSupplyGroup& g : supplies.groups) groups->add_row({g.row, g.count, g.sum, g.dic});
    report::DataSources sources;
    sources.add(QStringLiteral("SH1"), rows).add(QStringLiteral("SH2"), groups);
    sources.set(QStringLiteral("roro"), year).set(QStringLiteral("obdobi"), period);
    return sources;
}

QString ec_supply_kind(int return_row) {
    if (return_row == 21) return QStringLiteral("3");
    if (return_row == 31) return QStringLiteral("2");
    return QStringLiteral("0");
}

EpoDocument ec_sales_list_document(const EcSalesListFiling& f) {
    EpoDocument d{ec_sales_list_form, ec_sales_list_form_version, xml::XmlLayout::LinePerItem, {}};
    EpoRecord veta_d{QStringLiteral("VetaD"), {}, {}};
    veta_d.required(QStringLiteral("k_uladis"), QStringLiteral("DPH"))
        .required(QStringLiteral("dokument"), QStringLiteral("SHV"))
        .required(QStringLiteral("rok"), QString::number(f.year), EpoKind::Number)
        .required(QStringLiteral("shvies_forma"), f.follow_up ? QStringLiteral("N") : QStringLiteral("R"))
        .date(QStringLiteral("d_poddp"), epo_date(f.filed))
        .number(QStringLiteral("mesic"), f.period.month)
        .number(QStringLiteral("ctvrt"), f.period.quarter);
    TaxFiler filer = f.filer;
    filer.naz_obce = filer.naz_obce.toUpper();
    EpoRecord veta_p{QStringLiteral("VetaP"), {}, {}};
    add_filer_attributes(veta_p, filer,
                         {"c_ufo", "c_pracufo", "dic", "typ_ds", "zkrobchjm", "naz_obce", "ulice", "c_pop", "c_orient",
                          "psc", "opr_prijmeni", "opr_jmeno", "opr_postaveni", "sest_prijmeni", "sest_jmeno",
                          "sest_telef", "stat", "jmeno", "prijmeni"});
    d.records << veta_d << veta_p;
    for (int i = 0; i < f.groups.size(); ++i) {
        const EcSupplyGroup& g = f.groups[i];
        EpoRecord r{QStringLiteral("VetaR"), {}, QStringLiteral("řádek %1, DIČ %2").arg(g.row).arg(g.dic)};
        PartnerVatNumber vat = eu_vat_number(g.dic);
        if (vat.fault.isEmpty() && vat.state == QLatin1String("CZ"))
            vat.fault = QStringLiteral("partner s českým DIČ do souhrnného hlášení nepatří");
        r.number(QStringLiteral("por_c_stran"), QString::number(i / rows_per_page + 1))
            .number(QStringLiteral("c_rad"), QString::number(i % rows_per_page + 1))
            .text(QStringLiteral("k_stat"), vat.state, 2)
            .refused_for(vat.fault)
            .text(QStringLiteral("c_vat"), vat.number, 12)
            .number(QStringLiteral("k_pln_eu"), ec_supply_kind(g.row))
            .number(QStringLiteral("pln_pocet"), QString::number(g.count))
            .number(QStringLiteral("pln_hodnota"), whole_crowns_up_text(g.sum));
        d.records << r;
    }
    return d;
}

} // namespace morvel::ledger
