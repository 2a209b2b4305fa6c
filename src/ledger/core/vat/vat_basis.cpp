/*
 * Reads the journal rows of a span of months and unfolds each into up to three report lines, one
 * per VAT column group. The lines are gathered with their sort keys beside the finished report
 * values, sorted in memory, and copied into a dataset that goes out with the variables naming the
 * period. One row can yield lines with different codes, so the query's own order is not enough.
 */
#include "ledger/core/vat/vat_basis.h"

#include "ledger/core/data/vat_codes.h"
#include "ledger/core/vat/vat_row_rules.h"
#include "platform/store/database.h"

#include <algorithm>
#include <tuple>

namespace morvel::ledger {

report::DataSources vat_basis_sources(store::Database& db, int year, int from, int to) {
    struct Line {
        int code;
        int document;
        qint64 counter;
        QVariantList values;
    };
    QList<Line> lines;
    store::Query q = db.query(
        QStringLiteral("select Pocitadlo, Doklad, Datum_Zdanitelneho_plneni, DPH_Doklad, KH_SEKCE, Dic, Datum_Zuctovani, "
                       "Mesic_zuctovani, Rok_zuctovani, DPH22_kod, DPH22_zaklad, DPH22_Kcs, DPH5_kod, DPH5_zaklad, "
                       "DPH5_Kcs, DPH10_kod, DPH10_zaklad, DPH10_kcs from uctovano where Rok_zuctovani = ? and "
                       "Mesic_zuctovani between ? and ? and Datum_Zdanitelneho_plneni is not null order by Pocitadlo"),
        {year, from, to});
    while (q.next()) {
        // First reduced, second reduced, then basic: the order the lines of one row keep.
        for (VatGroup g : {VatGroup::Reduced1, VatGroup::Reduced2, VatGroup::Basic}) {
            const VatGroupColumns c = vat_group_columns(g);
            const int code = q.value(QString::fromLatin1(c.code)).toInt();
            // An empty or null code column reads as 0, so a group without a code gives no line
            // even if it holds a base or tax.
            if (code <= 0) continue;
            const int document = q.value(1).toInt();
            // The values follow the dataset's column list below position by position, so a column
            // added or moved here must change there too.
            lines << Line{code, document, q.value(0).toLongLong(),
                          {code, vat_code_description(code), document, q.value(QString::fromLatin1(c.base)),
                           q.value(QString::fromLatin1(c.tax)), q.value(2), q.value(3), q.value(4), q.value(5),
                           q.value(6), q.value(7), q.value(8)}};
        }
    }
    // One row can carry the same code in two groups, and those lines tie on all three keys; a
    // stable sort keeps them in the group order they were added in.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return std::tie(a.code, a.document, a.counter) < std::tie(b.code, b.document, b.counter);
    });
    auto dataset = std::make_shared<report::MemoryDataset>(QStringList{
        "DPH_KOD", "DPH_KOD_POPIS", "DOKLAD", "DPH_ZAKLAD", "DPH_KCS", "DATUM_ZDANITELNEHO_PLNENI", "DPH_DOKLAD",
        "KH_SEKCE", "DIC", "DATUM_ZUCTOVANI", "MESIC_ZUCTOVANI", "ROK_ZUCTOVANI"});
    for (const Line& l : lines) dataset->add_row(l.values);
    report::DataSources sources;
    sources.add(QStringLiteral("PodkladyDPH"), dataset);
    sources.set(QStringLiteral("mesod"), QString::number(from))
        .set(QStringLiteral("mesdo"), QString::number(to))
        .set(QStringLiteral("roro"), year);
    return sources;
}

} // namespace morvel::ledger
