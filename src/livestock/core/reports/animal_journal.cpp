#include "livestock/core/reports/animal_journal.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/posting/posting_work.h"
#include "livestock/core/reports/herd_stock.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/core/values/animal_values.h"
#include "platform/grouped_number.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "platform/store/record.h"
#include "shared/core/dates.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace morvel::livestock {

namespace {

bool journal_negligible(double x) { return std::fabs(x) <= 0.001; }

QString journal_whole(double x) { return grouped_number(fixed_decimal_text(x, 0, DecimalRounding::HalfEven)); }

QString journal_signed_whole(double x) { return (x > 0 ? QStringLiteral("+") : QString()) + journal_whole(x); }

QString journal_split_text(double value, double correction, bool added, const QString& nothing) {
    if (journal_negligible(value) && journal_negligible(correction)) return nothing;
    if (added) {
        const double sum = value + correction;
        return journal_negligible(sum) ? QString() : journal_whole(sum);
    }
    if (journal_negligible(correction)) return journal_whole(value);
    if (journal_negligible(value)) return QStringLiteral("0/") + journal_signed_whole(correction);
    return journal_whole(value) + QStringLiteral("/") + journal_signed_whole(correction);
}

QString journal_condition(const HerdSelection& s, QVariantList& params) {
    params << s.from << s.to;
    if (s.all_stables()) return QStringLiteral(" Kategorie >= ? AND Kategorie <= ?");
    params << s.stable;
    return QStringLiteral(" Kategorie >= ? AND Kategorie <= ? AND Staj = ?");
}

double journal_stock_price(const LivestockCodeLists& lists, int category, int pieces, double kg, double value) {
    if (lists.price_unit(category) == PerPiece) return pieces == 0 ? 0 : herd_price(value, pieces);
    return herd_price(value, kg);
}

} // namespace

QString journal_kg_text(double kg, double correction, bool corrections_added) {
    return journal_split_text(kg, correction, corrections_added, QStringLiteral(".."));
}

QString journal_crowns_text(double value, double correction, bool corrections_added) {
    return journal_split_text(value, correction, corrections_added, QStringLiteral("..."));
}

QList<JournalSection> animal_journal(store::Database& db, const LivestockCodeLists& lists,
                                     const HerdSelection& selection, int month, const JournalOptions& options) {
    QList<JournalLine> lines;
    QVariantList params{month};
    store::Query groups = db.query(QStringLiteral("SELECT Kategorie, Staj, Pohyb, Doklad, Datum_pohybu, Ksp, Kgp, Cenap, "
                                                  "Kcsp, Text FROM %1 WHERE mesic_zuctovani = ? AND%2 ORDER BY Pocitadlo")
                                       .arg(group_records_table, journal_condition(selection, params)),
                                   params);
    while (groups.next()) {
        const store::Record r = groups.record();
        JournalLine l;
        l.category = r.integer(QStringLiteral("Kategorie"));
        l.stable = r.integer(QStringLiteral("Staj"));
        l.movement = r.integer(QStringLiteral("Pohyb"));
        l.document = r.value(QStringLiteral("Doklad")).toLongLong();
        l.date = r.date(QStringLiteral("Datum_pohybu"));
        l.pieces = r.integer(QStringLiteral("Ksp"));
        l.kg = r.number(QStringLiteral("Kgp"));
        l.price = r.number(QStringLiteral("Cenap"));
        l.value = r.number(QStringLiteral("Kcsp"));
        l.text = r.text(QStringLiteral("Text"));
        lines << l;
    }

    const QString m = QString::number(month);
    params.clear();
    store::Query items = db.query(
        // Only the columns the journal reads of the month: a whole row is many times as many.
        QStringLiteral("SELECT Kategorie, Staj, Inv_cislo, mesic_zuctovani_zar, Doklad_zar, Pohyb_zar, Datum_zarazeni, "
                       "Text_zar, mesic_zuctovani_vyr, Doklad_vyr, Pohyb_vyr, Datum_vyrazeni, Text_vyr, %3%4 FROM %1 "
                       "WHERE%2 ORDER BY Pocitadlo")
            .arg(item_records_table, journal_condition(selection, params), animal_value_columns(std::max(month, 0)),
                 month >= 1 && month <= 12 ? QStringLiteral(", Doklad_%1").arg(month) : QString()),
        params);
    while (items.next()) {
        const store::Record r = items.record();
        JournalLine base;
        base.item = true;
        base.category = r.integer(QStringLiteral("Kategorie"));
        base.stable = r.integer(QStringLiteral("Staj"));
        base.number = std::llround(r.number(QStringLiteral("Inv_cislo")));
        const int kind = lists.record_kind(base.category);
        if (r.integer(QStringLiteral("mesic_zuctovani_zar")) == month) {
            JournalLine l = base;
            l.document = r.value(QStringLiteral("Doklad_zar")).toLongLong();
            l.movement = r.integer(QStringLiteral("Pohyb_zar"));
            l.date = r.date(QStringLiteral("Datum_zarazeni"));
            l.pieces = 1;
            l.kg = r.number(QStringLiteral("kg_0"));
            l.value = r.number(QStringLiteral("koruny_0")) + r.number(QStringLiteral("kcs_0"));
            l.price = l.value;
            l.text = r.text(QStringLiteral("Text_zar"));
            lines << l;
        }
        if (r.integer(QStringLiteral("mesic_zuctovani_vyr")) == month) {
            const AnimalValues at = animal_values(r, month);
            JournalLine l = base;
            l.document = r.value(QStringLiteral("Doklad_vyr")).toLongLong();
            l.movement = r.integer(QStringLiteral("Pohyb_vyr"));
            l.date = r.date(QStringLiteral("Datum_vyrazeni"));
            l.pieces = -1;
            l.kg = -at.kg;
            l.value = -(at.crowns + at.asset_value);
            if (kind == ItemRecords) l.price = herd_price(-at.crowns, l.kg);
            else if (kind == ItemRecordsWithAssets) l.price = herd_price(at.asset_value, 1);
            l.text = r.text(QStringLiteral("Text_vyr"));
            lines << l;
        }
        if (!options.gains_summed && kind == ItemRecords) {
            const double kg = r.number(QStringLiteral("kg_") + m), kg_kor = r.number(QStringLiteral("kg_kor_") + m);
            const double crowns = r.number(QStringLiteral("Koruny_") + m);
            const double crowns_kor = r.number(QStringLiteral("Koruny_kor_") + m);
            if (!(journal_negligible(kg) && journal_negligible(kg_kor) && journal_negligible(crowns) && journal_negligible(crowns_kor))) {
                JournalLine l = base;
                l.document = r.value(QStringLiteral("Doklad_") + m).toLongLong();
                l.date = last_day_of(month, options.year);
                l.kg = kg;
                l.kg_correction = kg_kor;
                l.value = crowns;
                l.value_correction = crowns_kor;
                const bool increase = journal_negligible(kg);
                l.movement = increase ? options.increase_movement : options.gain_movement;
                l.text = increase ? QStringLiteral("povýšení hodnoty") : QStringLiteral("přírůstek");
                if (!journal_negligible(kg + kg_kor))
                    l.price = std::fabs(round_decimal(crowns, 0, DecimalRounding::HalfEven) + crowns_kor) / (kg + kg_kor);
                lines << l;
            }
        }
        if (kind == ItemRecordsWithAssets && !journal_negligible(r.number(QStringLiteral("kcs_") + m))) {
            JournalLine l = base;
            l.movement = options.increase_movement;
            l.value = r.number(QStringLiteral("kcs_") + m);
            l.text = QStringLiteral("povýšení hodnoty");
            lines << l;
        }
    }

    if (options.gains_summed) {
        params.clear();
        store::Query sums = db.query(
            QStringLiteral("SELECT Kategorie, Staj, SUM(kg_%1), SUM(kg_kor_%1), SUM(Koruny_%1), SUM(Koruny_kor_%1) FROM %2 "
                           "WHERE%3 GROUP BY Kategorie, Staj ORDER BY Kategorie, Staj")
                .arg(m, item_records_table, journal_condition(selection, params)),
            params);
        while (sums.next()) {
            const double kg = sums.value(2).toDouble(), kg_kor = sums.value(3).toDouble();
            const double crowns = sums.value(4).toDouble(), crowns_kor = sums.value(5).toDouble();
            if (journal_negligible(kg) && journal_negligible(kg_kor) && journal_negligible(crowns) && journal_negligible(crowns_kor)) continue;
            JournalLine l;
            l.item = true;
            l.category = sums.value(0).toInt();
            l.stable = sums.value(1).toInt();
            l.movement = -1;
            l.number = -999;
            l.date = last_day_of(month, options.year);
            l.kg = kg;
            l.kg_correction = kg_kor;
            l.value = crowns;
            l.value_correction = crowns_kor;
            if (!journal_negligible(kg + kg_kor))
                l.price = std::fabs(round_decimal(crowns, 0, DecimalRounding::HalfEven) + crowns_kor) / (kg + kg_kor);
            l.text = QStringLiteral("přír./povýš. sumární");
            lines << l;
        }
    }

    // Undated lines (value increases) sort before the dated ones of their category.
    std::stable_sort(lines.begin(), lines.end(), [](const JournalLine& a, const JournalLine& b) {
        const auto day = [](const JournalLine& l) { return l.date.isNull() ? -1 : l.date.serial(); };
        return std::tuple(a.stable, a.category, day(a)) < std::tuple(b.stable, b.category, day(b));
    });

    // The stock at the 1st of the month of every category and stable.
    struct Opening {
        int pieces = 0;
        double kg = 0, crowns = 0, asset_value = 0;
    };
    QMap<std::pair<int, int>, Opening> opening;
    params = {month};
    store::Query held_groups = db.query(
        QStringLiteral("SELECT Kategorie, Staj, SUM(Ksp), SUM(Kgp), SUM(Kcsp) FROM %1 "
                       "WHERE (mesic_zuctovani IS NULL OR mesic_zuctovani < ?) AND%2 GROUP BY Kategorie, Staj")
            .arg(group_records_table, journal_condition(selection, params)),
        params);
    while (held_groups.next())
        opening[{held_groups.value(0).toInt(), held_groups.value(1).toInt()}] =
            Opening{held_groups.value(2).toInt(), round_decimal(held_groups.value(3).toDouble(), 0, DecimalRounding::HalfEven),
                    held_groups.value(4).toDouble(), held_groups.value(4).toDouble()};
    params = {month, month};
    store::Query held_items = db.query(
        QStringLiteral("SELECT Kategorie, Staj, COUNT(*), SUM(%1), SUM(%2), SUM(%3) FROM %4 "
                       "WHERE (mesic_zuctovani_zar IS NULL OR mesic_zuctovani_zar < ?) "
                       "AND (mesic_zuctovani_vyr IS NULL OR mesic_zuctovani_vyr = 0 OR mesic_zuctovani_vyr >= ?) AND%5 "
                       "GROUP BY Kategorie, Staj")
            .arg(animal_kg_sum(month - 1), animal_value_sum(month - 1, true, false), animal_value_sum(month - 1, false, true),
                 item_records_table, journal_condition(selection, params)),
        params);
    while (held_items.next())
        opening[{held_items.value(0).toInt(), held_items.value(1).toInt()}] =
            Opening{held_items.value(2).toInt(), held_items.value(3).toDouble(), held_items.value(4).toDouble(),
                    held_items.value(5).toDouble()};

    QList<JournalSection> sections;
    for (JournalLine& l : lines) {
        if (sections.isEmpty() || sections.back().stable != l.stable || sections.back().category != l.category) {
            JournalSection s;
            s.stable = l.stable;
            s.category = l.category;
            const Opening o = opening.value({l.category, l.stable});
            s.opening_pieces = o.pieces;
            s.opening_kg = o.kg;
            s.opening_value = lists.record_kind(l.category) == ItemRecords ? o.crowns : o.asset_value;
            s.opening_price = journal_stock_price(lists, s.category, s.opening_pieces, s.opening_kg, s.opening_value);
            sections << s;
        }
        JournalSection& s = sections.back();
        s.change_pieces += l.pieces;
        s.change_kg += l.kg + l.kg_correction;
        s.change_value += l.value + l.value_correction;
        l.stock_pieces = s.opening_pieces + s.change_pieces;
        l.stock_kg = s.opening_kg + s.change_kg;
        l.stock_value = s.opening_value + s.change_value;
        l.stock_price = journal_stock_price(lists, l.category, l.stock_pieces, l.stock_kg, l.stock_value);
        s.lines << l;
    }
    return sections;
}

report::DataSources animal_journal_sources(const QList<JournalSection>& sections, const LivestockCodeLists& lists,
                                           const JournalOptions& options) {
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{
        "Staj", "Kategorie", "StajNazev", "KategorieNazev", "StavKusy", "StavKg", "StavCena", "StavCelkem", "Datum",
        "Doklad", "Kod", "Pohyb", "Kusy", "Kg", "Cena", "Celkem", "PoKusy", "PoKg", "PoCena", "PoCelkem", "InvCislo",
        "Text", "ZmenaKusy", "ZmenaKg", "ZmenaCelkem"});
    const auto dots = [](double x) { return journal_negligible(x) ? QStringLiteral("..") : format_grouped(x); };
    for (const JournalSection& s : sections) {
        const QString stable = QStringLiteral("stáj číslo %1  -  %2").arg(s.stable).arg(trim_side(2, lists.stable_name(s.stable)));
        const QString category =
            QStringLiteral("%1  -  %2").arg(s.category).arg(trim_side(2, lists.category_name(s.category)));
        const bool group = lists.record_kind(s.category) == GroupRecords;
        for (const JournalLine& l : s.lines) {
            QString pieces, kg, value;
            if (group) {
                pieces = l.pieces == 0 ? QStringLiteral("..") : QString::number(l.pieces);
                kg = journal_negligible(l.kg) ? QStringLiteral("..") : journal_whole(l.kg);
                value = format_grouped(l.value);
            } else {
                pieces = l.pieces == 0 ? QStringLiteral("..") : QString::number(l.pieces);
                kg = journal_kg_text(l.kg, l.kg_correction, options.corrections_added);
                value = journal_crowns_text(l.value, l.value_correction, options.corrections_added);
            }
            rows->add_row(
                {s.stable, s.category, stable, category, QString::number(s.opening_pieces), journal_whole(s.opening_kg),
                 format_grouped(s.opening_price), format_grouped(s.opening_value),
                 date_to_text_or(l.date, QStringLiteral("...")),
                 l.document == 0 ? QStringLiteral("..") : QString::number(l.document),
                 QString::number(l.category * 100 + l.movement),
                 l.movement < 1 ? QStringLiteral("přírůstky/povýšení")
                                : QStringLiteral("%1  %2").arg(l.movement).arg(lists.movement_name(l.movement).trimmed()),
                 pieces, kg, dots(l.price), value, QString::number(l.stock_pieces), journal_whole(l.stock_kg),
                 format_grouped(l.stock_price), format_grouped(l.stock_value),
                 l.number < 1 ? QStringLiteral("...") : QString::number(l.number), l.text,
                 QString::number(s.change_pieces), journal_whole(s.change_kg), format_grouped(s.change_value)});
        }
    }
    report::DataSources sources;
    sources.add(QStringLiteral("denik"), std::move(rows));
    return sources;
}

report::Report animal_journal_report(const LivestockPrintHead& head, int month, const HerdSelection& selection) {
    report::ReportBuilder b(QStringLiteral("TForm21"), QStringLiteral("deník zvířat"));
    const double w = 360;
    b.paper(herd_page(380, 297)).margins(10, 10, 10, 10).master(QStringLiteral("denik"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    b.page_header(50);
    herd_report_head(b, head, w, QStringLiteral("DENÍK  ZVÍŘAT  -  ") + month_name(month, head.year),
                     selection_text(selection));
    b.text(QStringLiteral("stav k 1.%1.%2").arg(month).arg(head.year), 0, 32, w, 5).center();
    struct Column {
        const char* field;
        const char* heading;
        double x, width;
        bool right;
    };
    const Column columns[] = {
        {"Staj", "stáj", 0, 9, true},          {"Kategorie", "kate-\ngorie", 10, 11, true},
        {"Datum", "Datum", 22, 20, false},     {"Doklad", "doklad", 42, 16, true},
        {"Kod", "účetní\nkód", 59, 14, true},  {"Pohyb", "p o h y b", 75, 56, false},
        {"Kusy", "kusy", 131, 12, true},       {"Kg", "kg", 143, 22, true},
        {"Cena", "cena", 165, 22, true},       {"Celkem", "celkem", 187, 30, true},
        {"PoKusy", "kusy", 218, 12, true},     {"PoKg", "kg", 230, 20, true},
        {"PoCena", "cena", 250, 22, true},     {"PoCelkem", "celkem", 272, 28, true},
        {"InvCislo", "Inventární\nčíslo", 301, 26, true}, {"Text", "t e x t", 329, 31, false}};
    b.text(QStringLiteral("provedený pohyb"), 131, 38, 86, 4).center().bold().frame(report::FrameBottom);
    b.text(QStringLiteral("stav po provedeném pohybu"), 218, 38, 82, 4).center().bold().frame(report::FrameBottom);
    for (const Column& c : columns) {
        b.text(QString::fromUtf8(c.heading), c.x, 42, c.width, 8).bold().wrap().frame(report::FrameBottom);
        if (c.right) b.right();
    }
    b.group_header(0, QStringLiteral("Staj"), 7);
    b.field(QStringLiteral("StajNazev"), 0, 1, 150, 5).bold();
    b.field(QStringLiteral("StajNazev"), w - 150, 1, 150, 5).bold().right();
    b.group_header(1, QStringLiteral("Kategorie"), 11);
    b.field(QStringLiteral("KategorieNazev"), 0, 0.5, 150, 5).bold();
    b.field(QStringLiteral("KategorieNazev"), w - 150, 0.5, 150, 5).bold().right();
    b.text(QStringLiteral("stav k 1. dni měsíce:"), 131, 5.5, 86, 4.5).right();
    b.field(QStringLiteral("StavKusy"), 218, 5.5, 11, 4.5).right();
    b.field(QStringLiteral("StavKg"), 230, 5.5, 19, 4.5).right();
    b.field(QStringLiteral("StavCena"), 250, 5.5, 21, 4.5).right();
    b.field(QStringLiteral("StavCelkem"), 272, 5.5, 27, 4.5).right();
    b.detail(4.5);
    for (const Column& c : columns) {
        b.field(QString::fromLatin1(c.field), c.x, 0, c.width - (c.right ? 1 : 0), 4.5);
        if (c.right) b.right();
    }
    b.group_footer(1, 7);
    b.line(131, 0.5, 300, 0.5);
    b.text(QStringLiteral("absolutní změna:"), 75, 1.5, 55, 4.5).right();
    b.field(QStringLiteral("ZmenaKusy"), 131, 1.5, 11, 4.5).right().bold();
    b.field(QStringLiteral("ZmenaKg"), 143, 1.5, 21, 4.5).right().bold();
    b.field(QStringLiteral("ZmenaCelkem"), 187, 1.5, 29, 4.5).right().bold();
    b.summary(8);
    herd_report_end(b, w, 8);
    return b.build();
}

} // namespace morvel::livestock
