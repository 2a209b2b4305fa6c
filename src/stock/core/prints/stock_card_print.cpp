/*
 * Turns the stored movements of one card into print lines and lays out the report that shows them.
 * The request becomes a condition, parameters and sort columns, and stock_card_lines() runs them
 * as one query and walks the rows once, opening and closing a block whenever the month changes.
 * Balances are not summed here: they come from the state stored with each movement. The report
 * finds its values by column name, so the names in the lines and in the fields have to agree.
 */
#include "stock/core/prints/stock_card_print.h"

#include "platform/date_value.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

namespace morvel::stock {

// Both month bounds are inclusive, so the same month twice selects that month and a start after
// the end selects nothing. Text that is not a number becomes 0 through toInt(), not the default
// for a blank field.
CardMovementsQuery card_movements_query(const CardMovementsRequest& r) {
    CardMovementsQuery q;
    q.from = r.monthFrom.trimmed().isEmpty() ? 1 : r.monthFrom.trimmed().toInt();
    q.to = r.monthTo.trimmed().isEmpty() ? 12 : r.monthTo.trimmed().toInt();
    q.condition = QStringLiteral("Sklad = ? AND Mat_sk = ? AND Nomenklatura = ? AND ucetni_obdobi BETWEEN ? AND ?");
    // The values are bound by position and must follow the question marks of the condition.
    q.params = {r.store, r.group, r.nomenclature, q.from, q.to};
    // Pocitadlo closes every list, so movements equal in the first column still come out in a
    // fixed order. These texts go straight into the SQL, which is why they come from this table
    // and not from the request.
    static const QStringList orders[] = {{QStringLiteral("Pocitadlo")},
                                         {QStringLiteral("Doklad"), QStringLiteral("Pocitadlo")},
                                         {QStringLiteral("Datum"), QStringLiteral("Pocitadlo")},
                                         {QStringLiteral("Pohyb"), QStringLiteral("Pocitadlo")}};
    // A number outside 0 to 3 falls to the nearest end: -1 sorts as 0, 7 as 3.
    q.order = orders[qBound(0, r.order, 3)];
    return q;
}

// The position of a caption is the number expected in CardMovementsRequest::order, so this list
// and the table in card_movements_query() must keep the same sequence.
QStringList card_movement_order_captions() {
    return {QStringLiteral("pořadové číslo"), QStringLiteral("dokladu"), QStringLiteral("datumu, pořadové číslo"),
            QStringLiteral("pohybu")};
}

QString stock_card_period(int from, int to, int year) {
    if (from <= 1 && to >= 12) return {};
    if (from == to) return QStringLiteral("za  období  %1 / %2").arg(from).arg(year);
    return QStringLiteral("za  období  %1  az  %2 / %3").arg(from).arg(to).arg(year);
}

PrintLines stock_card_lines(store::Database& db, const CardMovementsRequest& request, int year, int issue_from) {
    const CardMovementsQuery cq = card_movements_query(request);
    store::Query q = db.query(QStringLiteral("SELECT ucetni_obdobi, datum, doklad, pohyb, mnozstvi, cena, celkem_Kc, stav_mno, "
                                             "stav_Kc, Stredisko, Vykon FROM Pohyby WHERE %1 ORDER BY %2")
                                  .arg(cq.condition, cq.order.join(QStringLiteral(", "))),
                              cq.params);
    PrintLines lines({QStringLiteral("popis"), QStringLiteral("datum"), QStringLiteral("mesic"), QStringLiteral("doklad"),
                      QStringLiteral("prijem"), QStringLiteral("vydej"), QStringLiteral("mnozstvi"), QStringLiteral("cena"),
                      QStringLiteral("kc"), QStringLiteral("stav_mno"), QStringLiteral("stav_kc"), QStringLiteral("stredisko"),
                      QStringLiteral("vykon")});
    // Unset until the first row, which tells "no block open yet" from a change of month; with no
    // movements no line is added at all.
    std::optional<int> month;
    double last_quantity = 0, last_value = 0;
    // Prints the state left by the last row read, so it has to run before month and the last_
    // values move on to the next row. The year is passed on because the length of February depends
    // on it.
    const auto close_month = [&] {
        lines.add({{"popis", QStringLiteral("stav  k  %1.%2.%3 :").arg(days_in_month(*month, year)).arg(*month).arg(year)},
                   {"stav_mno", last_quantity},
                   {"stav_kc", last_value}});
    };
    while (q.next()) {
        const int m = q.value(0).toInt();
        const double quantity = q.value(4).toDouble(), value = q.value(6).toDouble();
        const double state_quantity = q.value(7).toDouble(), state_value = q.value(8).toDouble();
        if (month && *month != m) close_month();
        if (!month || *month != m) {
            lines.add({{"popis", month_name(m, year).replace(QLatin1Char(' '), QStringLiteral("  "))}});
            // The stored state already includes its movement, so the opening state is worked back
            // from the first row of the block: 15 in stock after a receipt of 5 means it opened
            // with 10.
            lines.add({{"popis", QStringLiteral("stav  k  1.%1.%2 :").arg(m).arg(year)},
                       {"stav_mno", state_quantity - quantity},
                       {"stav_kc", state_value - value}});
        }
        month = m;
        const int code = q.value(3).toInt();
        // Codes from issue_from upwards are issues. With issue_from 50, code 60 goes to the issue
        // column and the receipt column gets dots; code 20 does the reverse.
        const bool issue = code >= issue_from;
        // An empty database value also reads as 0 and is printed as dots.
        const int centre = q.value(9).toInt(), activity = q.value(10).toInt();
        lines.add({{"datum", DateValue::fromIso(q.value(1).toString()).toText()},
                   {"mesic", m},
                   {"doklad", q.value(2)},
                   {"prijem", issue ? QStringLiteral("...") : QString::number(code)},
                   {"vydej", issue ? QString::number(code) : QStringLiteral("...")},
                   {"mnozstvi", quantity},
                   {"cena", q.value(5).toDouble()},
                   {"kc", value},
                   {"stav_mno", state_quantity},
                   {"stav_kc", state_value},
                   {"stredisko", centre ? QString::number(centre) : QStringLiteral("..")},
                   {"vykon", activity ? QString::number(activity) : QStringLiteral("...")}});
        last_quantity = state_quantity;
        last_value = state_value;
    }
    // The loop closes a month only when another one follows, so the last block is closed here.
    if (month) close_month();
    return lines;
}

report::Report stock_card_report() {
    double width = 0;
    // The frame call comes first because it receives width by reference, and the items below are
    // sized with it.
    report::ReportBuilder b = stock_print_frame(QStringLiteral("TForm27"), QStringLiteral("skladová karta"), true, width);
    // stock_card_lines() sets none of these variables; they have to be supplied separately.
    for (const char* v : {"sklad", "skupina", "nomenklatura", "nazev", "mj", "obdobi"}) b.variable(QLatin1String(v));
    b.column_header(30);
    b.field(QStringLiteral("obdobi"), 0, 0, width, 4).center();
    b.field(QStringLiteral("'sklad: ' + sklad"), 0, 5, 30, 4);
    b.field(QStringLiteral("'materiálová skupina: ' + skupina"), 32, 5, 50, 4);
    b.field(QStringLiteral("'nomenklatura: ' + nomenklatura"), 84, 5, 60, 4);
    b.field(QStringLiteral("'název: ' + nazev"), 146, 5, 90, 4);
    b.field(QStringLiteral("'měrná jednotka ' + mj"), 238, 5, 39, 4);
    // The row at 12 holds captions spanning several columns, the row at 20 the column titles. The
    // x values repeat those of the detail fields below, so a column has to be moved in both
    // places.
    const struct {
        const char* text;
        double x, y, w;
        bool right;
    } titles[] = {{"datum", 0, 20, 20, false},        {"měsíc", 21, 20, 10, false},     {"doklad", 32, 20, 18, false},
                  {"druh pohybu", 51, 12, 30, false}, {"příjem - výdej", 51, 20, 30, false},
                  {"p o h y b  n a  s k l a d o v é  k a r t ě", 82, 12, 88, false},
                  {"množství", 82, 20, 28, true},     {"cena", 111, 20, 28, true},      {"Kč", 140, 20, 30, true},
                  {"stav po provedeném pohybu", 172, 12, 60, false},
                  {"množství", 172, 20, 30, true},    {"Kč", 203, 20, 30, true},        {"středisko", 235, 20, 20, false},
                  {"výkon", 257, 20, 20, false}};
    for (const auto& t : titles) {
        b.text(QString::fromUtf8(t.text), t.x, t.y, t.w, 4);
        // right() acts on the item added last, so it must directly follow its text().
        if (t.right) b.right();
    }
    b.line(0, 25, width, 25);
    b.detail(4.5);
    // This field lies over the date to quantity columns. That works because a line carries either
    // a description or a movement, while the two state columns serve both kinds.
    b.field(QStringLiteral("popis"), 0, 0, 100, 4).bold();
    b.field(QStringLiteral("datum"), 0, 0, 20, 4);
    b.field(QStringLiteral("mesic"), 21, 0, 10, 4);
    b.field(QStringLiteral("doklad"), 32, 0, 18, 4);
    b.field(QStringLiteral("prijem"), 51, 0, 14, 4);
    b.field(QStringLiteral("vydej"), 66, 0, 14, 4);
    b.field(QStringLiteral("mnozstvi"), 82, 0, 28, 4).format(QStringLiteral("# ##0.000")).right();
    b.field(QStringLiteral("cena"), 111, 0, 28, 4).format(QStringLiteral("# ##0.00")).right();
    b.field(QStringLiteral("kc"), 140, 0, 30, 4).format(QStringLiteral("# ##0.00")).right();
    b.field(QStringLiteral("stav_mno"), 172, 0, 30, 4).format(QStringLiteral("# ##0.000")).right();
    b.field(QStringLiteral("stav_kc"), 203, 0, 30, 4).format(QStringLiteral("# ##0.00")).right();
    b.field(QStringLiteral("stredisko"), 235, 0, 20, 4);
    b.field(QStringLiteral("vykon"), 257, 0, 20, 4);
    b.summary(8);
    add_stock_print_end(b, width, 2, QStringLiteral("konec stránky: "));
    return b.build();
}

} // namespace morvel::stock
