#include "ledger/core/vat/old_vat_basis.h"

#include "ledger/core/vat/vat_code_conversion.h"
#include "platform/store/database.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace morvel::ledger {

namespace {

bool noticeable(double x) { return std::fabs(x) > 0.001; }

// What the document under way has gathered.
struct Accumulator {
    std::array<int, 3> codes{};
    std::array<double, 3> tax{}, base{}, vat_booked{};
    int document = 0;
    QString dic, section, panel_document;
    QDate supply;
    QString fa_po = QStringLiteral("??");
};

void assign_type(OldVatItem& item, int code) {
    std::tie(item.type, item.code) = old_vat_type(old_to_new_vat_code(code));
}

} // namespace

std::pair<OldVatType, int> old_vat_type(int code) {
    if (code == 0) return {OldVatType::NoCode, 102};
    if (!vat_basis_code_allowed(code)) return {OldVatType::NotAllowed, 101};
    return {code >= 40 || code == 30 || code == 31 ? OldVatType::Purchase : OldVatType::Sale, code};
}

std::optional<double> jcd_amount(const QString& text) {
    const QString upper = text.toUpper();
    const qsizetype at = upper.indexOf(QLatin1String("(JCD"));
    if (at < 0 || at >= 25) return std::nullopt;
    qsizetype end = at + 4;
    while (end < upper.size() && upper[end].isDigit()) ++end;
    // An empty marker "(JCD)" names no amount.
    if (end == at + 4 || end >= upper.size() || upper[end] != u')' || end + 1 > 30) return std::nullopt;
    return upper.mid(at + 4, end - at - 4).toDouble();
}

QList<OldVatItem> old_vat_basis(store::Database& db, int year, int from, int to, const VatRowRules& rules,
                                const QList<VatRowAccount>& assigned) {
    store::Query q = db.query(
        QStringLiteral("SELECT Pocitadlo, Mesic_zuctovani, Doklad, Su, Au, Kcs_MD, Kcs_Dal, DPH22_kod, DPH22_Kcs, "
                       "DPH22_zaklad, DPH5_kod, DPH5_Kcs, DPH5_zaklad, DPH10_kod, DPH10_kcs, DPH10_zaklad, DPH_Doklad, "
                       "Dic, KH_SEKCE, Datum_zdanitelneho_plneni, Text, Datum_Zuctovani FROM Uctovano "
                       "WHERE Rok_zuctovani = ? AND Mesic_zuctovani BETWEEN ? AND ? "
                       "ORDER BY Rok_zuctovani, Mesic_zuctovani, Doklad, Pocitadlo"),
        {year, from, to});
    QList<OldVatItem> items;
    Accumulator doc;
    int doc_month = 0;
    std::optional<std::pair<int, int>> previous;
    std::optional<QString> last_panel_document;
    const QDate period_start(year, std::clamp(from, 1, 12), 1);

    const auto finish = [&] {
        for (const VatGroup g : vat_groups) {
            const size_t i = size_t(g);
            if (!noticeable(doc.tax[i]) && !noticeable(doc.vat_booked[i])) continue;
            OldVatItem item;
            assign_type(item, doc.codes[i]);
            item.month = doc_month;
            item.document = doc.document;
            item.panel_document = doc.panel_document;
            item.dic = doc.dic;
            item.section = doc.section;
            item.supply = doc.supply.isValid() ? doc.supply : period_start;
            item.tax = doc.tax[i];
            item.vat_booked = std::fabs(doc.vat_booked[i]);
            item.fa_po = doc.fa_po;
            if (noticeable(doc.base[i])) {
                item.base = doc.base[i];
                item.base_given = true;
            } else {
                item.base = vat_base_of_tax(rules.rate(g), doc.tax[i]);
                item.base_given = item.code == 102;
            }
            items.append(item);
        }
        doc = Accumulator();
    };

    while (q.next()) {
        const std::pair<int, int> key{q.value(1).toInt(), q.value(2).toInt()};
        const QString panel = q.value(16).toString().trimmed();
        const bool same_panel = !last_panel_document || panel.isEmpty() || panel == *last_panel_document;
        if (previous && (*previous != key || !same_panel)) finish();
        const VatJournalRow row{q.value(3).toInt(), q.value(4).toInt(), q.value(5).toDouble(), q.value(6).toDouble()};
        for (const VatRowAccount& a : assigned) {
            if (!vat_account_matches(a.su, a.au, row.su, row.au)) continue;
            OldVatItem item;
            assign_type(item, a.row);
            item.document = key.second;
            item.journal_row = q.value(0).toLongLong();
            item.posted = q.value(21).toDate();
            const auto jcd = jcd_amount(q.value(20).toString());
            item.amount = jcd ? *jcd : item.code == 48 ? row.debit : row.credit - row.debit;
            items.append(item);
        }
        for (const VatGroup g : vat_groups) {
            const VatGroupColumns c = vat_group_columns(g);
            const size_t i = size_t(g);
            doc.codes[i] += q.value(QString::fromLatin1(c.code)).toInt();
            doc.tax[i] += q.value(QString::fromLatin1(c.tax)).toDouble();
            doc.base[i] += q.value(QString::fromLatin1(c.base)).toDouble();
            if (rules.is_vat_account(row, g)) doc.vat_booked[i] += row.debit - row.credit;
        }
        doc.document = key.second;
        doc_month = key.first;
        if (const QString dic = q.value(17).toString().trimmed(); !dic.isEmpty()) doc.dic = dic;
        if (const QString section = q.value(18).toString().trimmed(); !section.isEmpty()) doc.section = section;
        if (!panel.isEmpty()) doc.panel_document = panel;
        if (const QDate supply = q.value(19).toDate(); supply.isValid()) doc.supply = supply;
        if (rules.is_invoice(row)) doc.fa_po = QStringLiteral("FA");
        if (rules.control().cash_account != 0 && row.su == rules.control().cash_account) doc.fa_po = QStringLiteral("PO");
        previous = key;
        if (!panel.isEmpty()) last_panel_document = panel;
    }
    if (previous) finish();
    std::stable_sort(items.begin(), items.end(), [](const OldVatItem& a, const OldVatItem& b) {
        return std::make_tuple(int(a.type), a.code, a.document, a.panel_document) <
               std::make_tuple(int(b.type), b.code, b.document, b.panel_document);
    });
    return items;
}

} // namespace morvel::ledger
