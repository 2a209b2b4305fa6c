#include "livestock/core/posting/document_lists.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/posting/posting_work.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/core/values/animal_values.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "platform/store/record.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace morvel::livestock {

namespace {

bool negligible(double x) { return std::fabs(x) <= 0.001; }

// Walks the rows of `sql`, reporting each; false when the reader was stopped.
bool read_rows(store::Database& db, const QString& table, const QString& sql, const QVariantList& params,
               const ReadProgress& progress, const std::function<void(const store::Record&)>& each) {
    const int total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    store::Query q = db.query(sql, params);
    int done = 0;
    while (q.next()) {
        if (progress && !progress(done, total)) return false;
        each(q.record());
        ++done;
    }
    return !progress || progress(total, total);
}

} // namespace

DocumentInterval document_interval(const QString& from, const QString& to) {
    DocumentInterval interval;
    if (!from.trimmed().isEmpty()) interval.from = from.trimmed().toLongLong();
    if (!to.trimmed().isEmpty()) interval.to = to.trimmed().toLongLong();
    if (interval.to < interval.from) interval.fault = QStringLiteral("Nestandardní zadání intervalu pro čísla dokladů.");
    return interval;
}

std::optional<QList<DocumentListRow>> document_list_rows(store::Database& db, int month, int year,
                                                         const DocumentInterval& interval, int gain_movement,
                                                         const ReadProgress& progress) {
    QList<DocumentListRow> rows;
    const bool groups = read_rows(
        db, group_records_table,
        QStringLiteral("SELECT * FROM %1 WHERE mesic_zuctovani = ? ORDER BY Pocitadlo").arg(group_records_table), {month},
        progress, [&](const store::Record& r) {
            const qint64 document = r.value(QStringLiteral("Doklad")).toLongLong();
            if (!interval.holds(document)) return;
            rows << DocumentListRow{document, r.date(QStringLiteral("Datum_pohybu")), r.integer(QStringLiteral("Kategorie")),
                                    r.integer(QStringLiteral("Staj")), r.integer(QStringLiteral("Pohyb")),
                                    r.text(QStringLiteral("Text")), 0, r.integer(QStringLiteral("Ksp")),
                                    r.number(QStringLiteral("Kgp")), r.number(QStringLiteral("Kcsp"))};
        });
    if (!groups) return std::nullopt;

    // The month's gains per document, category and stable.
    struct Gain {
        double kg = 0, amount = 0;
    };
    QMap<std::tuple<qint64, int, int>, Gain> gains;
    const QString m = QString::number(month);
    const bool items = read_rows(
        db, item_records_table, QStringLiteral("SELECT * FROM %1 ORDER BY Pocitadlo").arg(item_records_table), {}, progress,
        [&](const store::Record& r) {
            const int category = r.integer(QStringLiteral("Kategorie")), stable = r.integer(QStringLiteral("Staj"));
            const double number = r.number(QStringLiteral("Inv_cislo"));
            const qint64 entered = r.value(QStringLiteral("Doklad_zar")).toLongLong();
            if (r.integer(QStringLiteral("mesic_zuctovani_zar")) == month && interval.holds(entered))
                rows << DocumentListRow{entered, r.date(QStringLiteral("Datum_zarazeni")), category, stable,
                                        r.integer(QStringLiteral("Pohyb_zar")), r.text(QStringLiteral("Text_zar")), number, 1,
                                        r.number(QStringLiteral("kg_0")),
                                        r.number(QStringLiteral("kcs_0")) + r.number(QStringLiteral("koruny_0"))};
            const qint64 removed = r.value(QStringLiteral("Doklad_vyr")).toLongLong();
            if (r.integer(QStringLiteral("mesic_zuctovani_vyr")) == month && interval.holds(removed)) {
                const AnimalValues at = animal_values(r, month);
                rows << DocumentListRow{removed, r.date(QStringLiteral("Datum_vyrazeni")), category, stable,
                                        r.integer(QStringLiteral("Pohyb_vyr")), r.text(QStringLiteral("Text_vyr")), number, -1,
                                        -at.kg, -(at.crowns + at.asset_value)};
            }
            const double kg = r.number(QStringLiteral("kg_") + m) + r.number(QStringLiteral("kg_kor_") + m);
            const double amount = r.number(QStringLiteral("Koruny_") + m) + r.number(QStringLiteral("Koruny_kor_") + m);
            if (kg == 0 && negligible(amount)) return;
            Gain& g = gains[{r.value(QStringLiteral("Doklad_") + m).toLongLong(), category, stable}];
            g.kg += kg;
            g.amount += amount;
        });
    if (!items) return std::nullopt;
    const DateValue month_end = last_day_of(month, year);
    for (auto it = gains.cbegin(); it != gains.cend(); ++it) {
        const auto [document, category, stable] = it.key();
        if (!interval.holds(document) || (negligible(it.value().kg) && negligible(it.value().amount))) continue;
        rows << DocumentListRow{document, month_end, category, stable, gain_movement, QString(), 0, 0, it.value().kg,
                                it.value().amount};
    }
    std::stable_sort(rows.begin(), rows.end(), [](const DocumentListRow& a, const DocumentListRow& b) {
        return std::tuple(a.document, a.date.serial(), a.category, a.stable) <
               std::tuple(b.document, b.date.serial(), b.category, b.stable);
    });
    return rows;
}

std::optional<QList<qint64>> month_documents(store::Database& db, int month, const ReadProgress& progress) {
    QSet<qint64> documents;
    if (!read_rows(db, group_records_table,
                   QStringLiteral("SELECT Doklad FROM %1 WHERE mesic_zuctovani = ?").arg(group_records_table), {month},
                   progress, [&](const store::Record& r) { documents << r.value(0).toLongLong(); }))
        return std::nullopt;
    const QString m = QString::number(month);
    if (!read_rows(db, item_records_table,
                   QStringLiteral("SELECT mesic_zuctovani_zar, Doklad_zar, mesic_zuctovani_vyr, Doklad_vyr, Doklad_%1 FROM %2")
                       .arg(m, item_records_table),
                   {}, progress, [&](const store::Record& r) {
                       if (r.value(0).toInt() == month) documents << r.value(1).toLongLong();
                       if (r.value(2).toInt() == month) documents << r.value(3).toLongLong();
                       if (r.value(4).toLongLong() != 0) documents << r.value(4).toLongLong();
                   }))
        return std::nullopt;
    QList<qint64> sorted(documents.cbegin(), documents.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QStringList document_runs(const QList<qint64>& documents) {
    QStringList runs;
    for (int i = 0; i < documents.size();) {
        int j = i;
        while (j + 1 < documents.size() && documents[j + 1] == documents[j] + 1) ++j;
        runs << (j == i ? QString::number(documents[i])
                        : QStringLiteral("%1-%2").arg(documents[i]).arg(documents[j]));
        i = j + 1;
    }
    return runs;
}

double document_list_price(const DocumentListRow& row, const LivestockCodeLists& lists) {
    // Priced per piece the column shows the row's amount, also for a row of several pieces.
    if (lists.price_unit(row.category) == PerPiece) return row.amount;
    return negligible(row.kg) ? 0 : row.amount / row.kg;
}

report::DataSources document_list_sources(const QList<DocumentListRow>& rows, const LivestockCodeLists& lists) {
    auto out = std::make_shared<report::MemoryDataset>(QStringList{"Doklad", "Skupina", "Datum", "Kategorie", "Staj",
                                                                   "Pohyb", "Kusy", "Kg", "Cena", "Celkem", "InvCislo",
                                                                   "Text"});
    for (const DocumentListRow& r : rows) {
        const double price = document_list_price(r, lists);
        const double kg = std::round(r.kg);
        out->add_row({r.document, QStringLiteral("doklad číslo %1").arg(r.document), date_to_text_or(r.date, QStringLiteral("...")),
                      r.category, r.stable,
                      QStringLiteral("%1  %2").arg(r.movement).arg(lists.movement_name(r.movement).trimmed()),
                      r.pieces == 0 ? QStringLiteral("..") : QString::number(r.pieces),
                      kg == 0 ? QStringLiteral("...") : QString::number(kg, 'f', 0),
                      negligible(price) ? QStringLiteral("..") : format_grouped(price), format_grouped(r.amount),
                      r.number == 0 ? QStringLiteral("..") : general_number_text(r.number), r.text});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("doklady"), std::move(out));
    return sources;
}

report::Report document_list_report(const LivestockPrintHead& head, int month, const DocumentInterval& interval) {
    report::ReportBuilder b(QStringLiteral("TForm58"), QStringLiteral("seznam dokladů"));
    const double w = 277;
    b.landscape().margins(10, 10, 10, 10).master(QStringLiteral("doklady"));
    b.page_header(44);
    b.text(head.firm.adr1, 0, 0, 90, 5).bold();
    b.text(head.firm.adr2, 0, 5, 90, 5);
    b.text(head.firm.adr3, 0, 10, 90, 5);
    b.text(QStringLiteral("IČ ") + head.firm.ico, 0, 15, 90, 5);
    b.text(QStringLiteral("Datum: ") + head.printed.date().toString(QStringLiteral("d.M.yyyy")), w - 50, 0, 50, 5).right();
    b.text(QStringLiteral("Čas: ") + head.printed.time().toString(QStringLiteral("HH:mm")), w - 50, 5, 50, 5).right();
    b.text(QStringLiteral("Rok: %1").arg(head.year), w - 50, 10, 50, 5).right();
    b.text(QStringLiteral("SEZNAM  DOKLADŮ  -  ") + month_name(month, head.year), 0, 20, w, 7).center().bold();
    b.text(interval.limited() ? QStringLiteral("omezení: doklad %1 až %2").arg(interval.from).arg(interval.to)
                              : QStringLiteral("bez omezení"),
           0, 27, w, 5).center();
    struct Column {
        const char* field;
        const char* heading;
        double x, width;
        bool right;
    };
    const Column columns[] = {{"Doklad", "doklad", 0, 18, true},   {"Datum", "datum", 18, 18, false},
                              {"Kategorie", "kate-\ngorie", 36, 10, true}, {"Staj", "stáj", 46, 8, true},
                              {"Pohyb", "p o h y b\nprovedený pohyb", 56, 52, false},
                              {"Kusy", "kusy", 108, 12, true}, {"Kg", "kg", 120, 16, true},
                              {"Cena", "cena", 136, 22, true}, {"Celkem", "celkem", 158, 24, true},
                              {"InvCislo", "inventární\nčíslo", 182, 26, true}, {"Text", "t e x t", 210, w - 210, false}};
    for (const Column& c : columns)
        b.text(QString::fromUtf8(c.heading), c.x, 34, c.width, 9).bold().wrap().frame(report::FrameBottom).size(7);
    b.group_header(1, QStringLiteral("Doklad"), 7);
    b.field(QStringLiteral("Skupina"), 0, 1, 100, 5).bold().size(8);
    b.field(QStringLiteral("Skupina"), w - 100, 1, 100, 5).bold().right().size(8);
    b.detail(4.5);
    for (const Column& c : columns) {
        auto& item = b.field(QString::fromLatin1(c.field), c.x, 0, c.right ? c.width - 1.5 : c.width, 4.5).size(7);
        if (c.right) item.right();
    }
    b.summary(8).text(QStringLiteral("<<<  konec tisku  >>>"), 0, 2, w, 5).center();
    b.page_footer(6).field(QStringLiteral("'konec stránky: ' + PAGE"), w - 60, 1, 60, 5).right();
    return b.build();
}

} // namespace morvel::livestock
