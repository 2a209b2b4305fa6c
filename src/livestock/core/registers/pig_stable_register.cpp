#include "livestock/core/registers/pig_stable_register.h"

#include "livestock/core/registers/cattle_register.h"
#include "livestock/core/tables/livestock_tables.h"
#include "platform/store/database.h"
#include "platform/store/record.h"
#include "shared/core/text_format.h"

#include <algorithm>
#include <cmath>

namespace morvel::livestock {

namespace {

QString partner_holding(double x) {
    const QString text = register_digits(x, 0);
    return text == QStringLiteral("0") ? QStringLiteral("00000000") : text.left(8);
}

// The statements of one stable: what each line kind sums and over which dates.
struct LineQuery {
    const char* kind;
    const char* sql;
    bool opening;
};

const LineQuery line_queries[] = {
    {"H0",
     "SELECT SUM(h.Ksp) AS Pocet FROM Zvi_hrom h LEFT JOIN Kateg k ON h.Kategorie = k.Cislo WHERE k.je_UE = 1 AND h.Staj = ?1 "
     "AND (h.Datum_pohybu < ?2 OR h.Pohyb IS NULL) AND h.Ksp <> 0 GROUP BY h.Staj HAVING COUNT(*) > 0",
     true},
    {"H+",
     "SELECT h.Datum_pohybu AS Datum, h.odkud_kam AS Odkud_kam, p.Cislo_UE AS Kod, SUM(h.Ksp) AS Pocet FROM Zvi_hrom h "
     "JOIN Pohyby p ON h.Pohyb = p.Cislo LEFT JOIN Kateg k ON h.Kategorie = k.Cislo WHERE k.je_UE = 1 AND h.Staj = ?1 "
     "AND h.Datum_pohybu >= ?2 AND h.Datum_pohybu <= ?3 AND h.Pohyb >= 1 AND h.Pohyb <= 49 AND h.Ksp <> 0 "
     "GROUP BY h.Staj, h.Datum_pohybu, h.odkud_kam, p.Cislo_UE ORDER BY h.Datum_pohybu, h.odkud_kam, p.Cislo_UE",
     false},
    {"H-",
     "SELECT h.Datum_pohybu AS Datum, h.odkud_kam AS Odkud_kam, p.Cislo_UE AS Kod, SUM(h.Ksp) AS Pocet FROM Zvi_hrom h "
     "JOIN Pohyby p ON h.Pohyb = p.Cislo LEFT JOIN Kateg k ON h.Kategorie = k.Cislo WHERE k.je_UE = 1 AND h.Staj = ?1 "
     "AND h.Datum_pohybu >= ?2 AND h.Datum_pohybu <= ?3 AND h.Pohyb >= 50 AND h.Pohyb <= 99 AND h.Ksp <> 0 "
     "GROUP BY h.Staj, h.Datum_pohybu, h.odkud_kam, p.Cislo_UE ORDER BY h.Datum_pohybu, h.odkud_kam, p.Cislo_UE",
     false},
    {"P0",
     "SELECT COUNT(*) AS Pocet FROM Zvi_pol z LEFT JOIN Kateg k ON z.Kategorie = k.Cislo WHERE k.je_UE = 1 AND z.Staj = ?1 "
     "AND (z.Datum_zarazeni IS NULL OR z.Datum_zarazeni < ?2) AND (z.Datum_vyrazeni IS NULL OR z.Datum_vyrazeni >= ?2) "
     "GROUP BY z.Staj",
     true},
    {"P+",
     "SELECT z.Datum_zarazeni AS Datum, z.odkud AS Odkud_kam, p.Cislo_UE AS Kod, COUNT(*) AS Pocet FROM Zvi_pol z "
     "JOIN Pohyby p ON z.Pohyb_zar = p.Cislo LEFT JOIN Kateg k ON z.Kategorie = k.Cislo WHERE k.je_UE = 1 AND z.Staj = ?1 "
     "AND z.Datum_zarazeni >= ?2 AND z.Datum_zarazeni <= ?3 "
     "GROUP BY z.Staj, z.Datum_zarazeni, z.odkud, p.Cislo_UE ORDER BY z.Datum_zarazeni, z.odkud, p.Cislo_UE",
     false},
    {"P-",
     "SELECT z.Datum_vyrazeni AS Datum, z.kam AS Odkud_kam, p.Cislo_UE AS Kod, COUNT(*) * -1 AS Pocet FROM Zvi_pol z "
     "JOIN Pohyby p ON z.Pohyb_vyr = p.Cislo LEFT JOIN Kateg k ON z.Kategorie = k.Cislo WHERE k.je_UE = 1 AND z.Staj = ?1 "
     "AND z.Datum_vyrazeni >= ?2 AND z.Datum_vyrazeni <= ?3 "
     "GROUP BY z.Staj, z.Datum_vyrazeni, z.kam, p.Cislo_UE ORDER BY z.Datum_vyrazeni, z.kam, p.Cislo_UE",
     false},
};

} // namespace

QStringList pig_tattoo_marks(store::Database& db) {
    QStringList marks;
    store::Query q = db.query(QStringLiteral("SELECT Cislo_UE_prasata FROM %1 WHERE Cislo_UE_prasata IS NOT NULL ORDER BY Pocitadlo")
                                  .arg(stables_table));
    while (q.next()) {
        const QString mark = q.record().text(QStringLiteral("Cislo_UE_prasata")).trimmed();
        if (!mark.isEmpty() && !marks.contains(mark)) marks << mark;
    }
    return marks;
}

PigMarkStables pig_mark_stables(store::Database& db, const QString& mark) {
    PigMarkStables out;
    store::Query q = db.query(QStringLiteral("SELECT * FROM %1 WHERE UPPER(Cislo_UE_prasata) = ? ORDER BY Pocitadlo").arg(stables_table),
                              {mark.toUpper()});
    while (q.next()) {
        const store::Record r = q.record();
        const int stable = r.integer(QStringLiteral("Staj"));
        const QString holding = register_digits(r.number(QStringLiteral("Cislo_UE")), 0).left(8);
        out.stables << stable;
        out.holdings << holding;
        out.lines << zero_pad(stable, 2) + QLatin1Char(' ') + r.text(QStringLiteral("Nazev")) + QStringLiteral(" (stáj ÚE ") +
                         holding + QLatin1Char(')');
    }
    return out;
}

QList<PigStableLine> pig_stable_lines(store::Database& db, const QList<int>& stables, const QDate& from, const QDate& to) {
    QList<PigStableLine> lines;
    const QString first = from.toString(Qt::ISODate), last = to.toString(Qt::ISODate);
    for (int stable : stables) {
        for (const LineQuery& lq : line_queries) {
            store::Query q = db.query(QString::fromLatin1(lq.sql), {stable, first, last});
            while (q.next()) {
                const store::Record r = q.record();
                PigStableLine l;
                l.kind = QString::fromLatin1(lq.kind);
                l.stable = stable;
                l.count = r.integer(QStringLiteral("Pocet"));
                if (lq.opening) {
                    l.date = from;
                    l.code = QStringLiteral("29");
                    l.partner = QStringLiteral("00000000");
                } else {
                    const QDate d = r.date(QStringLiteral("Datum")).date();
                    // A movement dated 1.1.2000 stands for the stock at the period's start.
                    l.date = d == QDate(2000, 1, 1) ? from : d;
                    l.code = register_digits(r.integer(QStringLiteral("Kod")), 0);
                    l.partner = partner_holding(r.number(QStringLiteral("Odkud_kam")));
                }
                lines << l;
            }
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const PigStableLine& a, const PigStableLine& b) {
        if (a.stable != b.stable) return a.stable < b.stable;
        if (a.date != b.date) return a.date < b.date;
        if (a.partner != b.partner) return a.partner < b.partner;
        return a.code < b.code;
    });
    int stock = 0;
    for (PigStableLine& l : lines) {
        stock += l.count;
        l.stock = stock;
    }
    return lines;
}

report::DataSources pig_stable_register_sources(const QList<PigStableLine>& lines, const QStringList& holdings,
                                                const QString& adr1, const QString& adr2, const QString& adr3) {
    auto data = std::make_shared<report::MemoryDataset>(
        QStringList{"SYS_TYP", "STAJ", "DATUM", "KOD_UDALOSTI", "POCET", "ODKUD_KAM", "KOD_ZEME", "KONECNY_STAV"});
    for (const PigStableLine& l : lines)
        data->add_row({l.kind, l.stable, l.date, l.code, l.count, l.partner, QStringLiteral("CZE"), l.stock});
    report::DataSources sources;
    sources.add(QStringLiteral("frxDBDataset1"), std::move(data));
    QString staje;
    for (const QString& h : holdings) staje += h + QStringLiteral("\r\n");
    sources.set(QStringLiteral("staje"), staje);
    sources.set(QStringLiteral("nazev_hospodarstvi"), adr1);
    QString address;
    if (!adr2.isEmpty()) address += adr2 + QStringLiteral("\r\n");
    address += adr3 + QStringLiteral("\r\n");
    sources.set(QStringLiteral("adresa_hospodarstvi"), address);
    return sources;
}

} // namespace morvel::livestock
