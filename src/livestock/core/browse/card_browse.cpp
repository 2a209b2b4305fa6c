#include "livestock/core/browse/card_browse.h"

#include "livestock/core/records/animal_rows.h"
#include "livestock/core/tables/livestock_tables.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::livestock {

namespace {

const char* const month_names[12] = {"leden",    "únor", "březen", "duben", "květen",   "červen",
                                     "červenec", "srpen", "září",  "říjen", "listopad", "prosinec"};

QString right_aligned(const QString& text, int width) { return text.rightJustified(width, QLatin1Char(' ')); }

QString range_piece(const char* caption, const QString& from, const QString& to) {
    return QString::fromUtf8(caption) + from + QStringLiteral(" - ") + to;
}

// An amount right-aligned in a column of the card's month lines.
QString amount_column(int width, double x) { return format_grouped(x).rightJustified(width); }

QString whole(double x) { return QString::number(x, 'f', 0); }

// A cell of two parts: the gain, and the correction with its sign, or the one sum.
QString paired_cell(const QString& a, const QString& b, bool a_zero, bool b_zero, int width) {
    QString cell;
    if (a_zero && !b_zero)
        cell = QStringLiteral("0/") + b;
    else if (!a_zero && b_zero)
        cell = a;
    else if (!a_zero && !b_zero)
        cell = a + QLatin1Char('/') + b;
    return right_aligned(cell, width);
}

} // namespace

bool card_selected(const store::Record& a, const CardLimits& l) {
    const int entered = a.integer(QStringLiteral("mesic_zuctovani_zar"));
    const int removed = a.integer(QStringLiteral("mesic_zuctovani_vyr"));
    if (l.period > 0) {
        if (entered > l.period) return false;
        if (removed != 0 && removed <= l.period) return false;
    }
    if (!l.day.isNull()) {
        const DateValue in = a.date(QStringLiteral("Datum_zarazeni"));
        const DateValue out = a.date(QStringLiteral("Datum_vyrazeni"));
        if (!in.isNull() && in.days() > l.day.days()) return false;
        if (!out.isNull() && out.days() <= l.day.days()) return false;
    }
    const int category = a.integer(QStringLiteral("Kategorie"));
    if (category < l.category_from || category > l.category_to) return false;
    if (l.entry_movement != 0 && a.integer(QStringLiteral("Pohyb_zar")) != l.entry_movement) return false;
    if (l.removal_movement != 0 && a.integer(QStringLiteral("Pohyb_vyr")) != l.removal_movement) return false;
    const qint64 entry_document = a.value(QStringLiteral("Doklad_zar")).toLongLong();
    if (entry_document < l.entry_document_from || entry_document > l.entry_document_to) return false;
    const qint64 removal_document = a.value(QStringLiteral("Doklad_vyr")).toLongLong();
    if (removal_document < l.removal_document_from || removal_document > l.removal_document_to) return false;
    const double number = a.number(QStringLiteral("Inv_cislo"));
    return number >= l.number_from - 0.001 && number <= l.number_to + 0.001;
}

QList<store::Record> load_cards(store::Database& db, const CardLimits& limits, const std::function<bool()>& stopped,
                                bool* interrupted, const std::function<void(int, int)>& progress) {
    if (interrupted) *interrupted = false;
    QList<store::Record> cards;
    const QList<store::Record> rows = db.query(QStringLiteral("SELECT * FROM Zvi_pol ORDER BY Pocitadlo")).all();
    int done = 0;
    for (const store::Record& row : rows) {
        if (stopped && stopped()) {
            if (interrupted) *interrupted = true;
            break;
        }
        if (card_selected(row, limits)) cards << row;
        if (progress) progress(++done, int(rows.size()));
    }
    return cards;
}

QString card_limits_description(const CardLimits& l) {
    QStringList pieces;
    if (l.period > 0) pieces << QStringLiteral("období: ") + QString::number(l.period);
    if (!l.day.isNull()) pieces << QStringLiteral("ke dni: ") + l.day.toText();
    if (l.category_from != 1 || l.category_to != 999)
        pieces << range_piece("kategorie: ", QString::number(l.category_from), QString::number(l.category_to));
    if (l.entry_movement != 0) pieces << QStringLiteral("pohyb zař.: ") + QString::number(l.entry_movement);
    if (l.removal_movement != 0) pieces << QStringLiteral("pohyb vyř.: ") + QString::number(l.removal_movement);
    if (l.entry_document_from != 0 || l.entry_document_to != 99999999)
        pieces << range_piece("doklad zař.: ", QString::number(l.entry_document_from), QString::number(l.entry_document_to));
    if (l.removal_document_from != 0 || l.removal_document_to != 99999999)
        pieces << range_piece("doklad vyř.: ", QString::number(l.removal_document_from),
                              QString::number(l.removal_document_to));
    if (std::abs(l.number_from) > 0.001 || std::abs(l.number_to - 9999999999999.0) > 0.001)
        pieces << range_piece("inv. číslo: ", whole(l.number_from), whole(l.number_to));
    return pieces.isEmpty() ? QStringLiteral("bez omezení") : QStringLiteral("OMEZENÍ: ") + pieces.join(QStringLiteral(",  "));
}

CardMonths card_months(const store::Record& row) {
    CardMonths c;
    double v = row.number(QStringLiteral("kcs_0")), o = row.number(QStringLiteral("opravky_0"));
    double k = row.number(QStringLiteral("kg_0")), cr = row.number(QStringLiteral("koruny_0"));
    for (int m = 1; m <= 12; ++m) {
        v += row.number(month_column("kcs_", m));
        o += row.number(month_column("odpis_", m));
        k += row.number(month_column("kg_", m)) + row.number(month_column("kg_kor_", m));
        cr += row.number(month_column("Koruny_", m)) + row.number(month_column("Koruny_kor_", m));
        c.asset_value[m - 1] = v;
        c.accumulated[m - 1] = o;
        c.kg[m - 1] = k;
        c.crowns[m - 1] = cr;
    }
    const int entered = row.integer(QStringLiteral("mesic_zuctovani_zar"));
    const int removed = row.integer(QStringLiteral("mesic_zuctovani_vyr"));
    const int movement = row.integer(QStringLiteral("Pohyb_zar"));
    for (int m = 1; m <= 12; ++m) {
        bool asset_out = false, weight_out = false;
        if (entered != 0) {
            // An animal moved or transferred in brings its value into its month; a bought or born one
            // counts from the month after.
            asset_out = (movement == move_in || movement == transfer_in) ? m < entered : m <= entered;
            weight_out = m < entered;
        }
        if (removed != 0) {
            asset_out = asset_out || m > removed;
            weight_out = weight_out || m >= removed;
        }
        if (asset_out) c.asset_value[m - 1] = c.accumulated[m - 1] = 0;
        if (weight_out) c.kg[m - 1] = c.crowns[m - 1] = 0;
    }
    return c;
}

QStringList asset_value_lines(const store::Record& row, int year) {
    const double value = row.number(QStringLiteral("kcs_0")), accumulated = row.number(QStringLiteral("opravky_0"));
    QStringList lines{QStringLiteral("    stav k 1.1. : ") + amount_column(15, value) + spaces(14) +
                      amount_column(15, accumulated) + amount_column(15, value - accumulated)};
    const CardMonths c = card_months(row);
    for (int m = 1; m <= 12; ++m)
        lines << right_aligned(QString::fromUtf8(month_names[m - 1]), 11) + QLatin1Char(' ') + QString::number(year) +
                     QStringLiteral(": ") + amount_column(15, c.asset_value[m - 1]) +
                     amount_column(14, row.number(month_column("odpis_", m))) +
                     amount_column(15, c.accumulated[m - 1]) +
                     amount_column(15, c.asset_value[m - 1] - c.accumulated[m - 1]);
    return lines;
}

QString kilogram_cell(qint64 gain, qint64 correction, bool separately) {
    if (gain == 0 && correction == 0) return spaces(11) + QStringLiteral("...");
    const qint64 a = separately ? gain : gain + correction, b = separately ? correction : 0;
    const QString B = (b > 0 ? QStringLiteral("+") : QString()) + QString::number(b);
    return paired_cell(QString::number(a), B, a == 0, b == 0, 14);
}

QString crown_cell(double gain, double correction, bool separately) {
    if (std::abs(gain) < 0.001 && std::abs(correction) < 0.001) return spaces(12) + QStringLiteral("...");
    const double a = separately ? gain : gain + correction, b = separately ? correction : 0;
    const QString B = (b > 0.001 ? QStringLiteral("+") : QString()) + format_fixed_comma(0, 0, b);
    return paired_cell(format_fixed_comma(0, 0, a), B, std::abs(a) < 0.001, std::abs(b) < 0.001, 15);
}

QStringList crown_value_lines(const store::Record& row, int year, bool separately) {
    QStringList lines{QStringLiteral("  stav k 1.1. : ") + spaces(37) + amount_column(15, row.number(QStringLiteral("kg_0"))) +
                      amount_column(15, row.number(QStringLiteral("koruny_0")))};
    const CardMonths c = card_months(row);
    for (int m = 1; m <= 12; ++m)
        lines << right_aligned(QString::fromUtf8(month_names[m - 1]), 9) + QLatin1Char(' ') + QString::number(year) +
                     QStringLiteral(": ") + format_fixed_comma(8, 0, row.number(month_column("Doklad_", m))) +
                     kilogram_cell(qint64(std::llround(row.number(month_column("kg_", m)))),
                                   qint64(std::llround(row.number(month_column("kg_kor_", m)))), separately) +
                     crown_cell(row.number(month_column("Koruny_", m)), row.number(month_column("Koruny_kor_", m)),
                                separately) +
                     amount_column(15, c.kg[m - 1]) + amount_column(15, c.crowns[m - 1]);
    return lines;
}

} // namespace morvel::livestock
