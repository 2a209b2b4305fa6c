/*
 * Produces the stocktaking list: the cards in stock by store and group, with book values and empty
 * boxes for the counted result. stocktaking_lines() builds one query from the typed restrictions
 * and walks it once, adding headings and sums where the store or group changes. Cards, headings
 * and sums share one set of columns, and the radek mark tells the report which lines are cards.
 * stocktaking_refusal() is not called by the other functions, so a caller has to ask it before
 * printing.
 */
#include "stock/core/prints/stocktaking_list.h"

#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "stock/core/code_lists/stock_code_lists.h"

namespace morvel::stock {

QString stocktaking_refusal(const StocktakingRequest& request) {
    if (!request.placeAndDay.trimmed().isEmpty()) return {};
    return QStringLiteral("Nezadali jste údaj \"V Praze dne ...\"");
}

namespace {

const QStringList stocktaking_fields{"poradi", "sklad", "mat_sk", "nomenklatura", "nazev", "mj", "cena",
                                     "mnozstvi", "kc",     "popis", "soucet",       "radek"};

// A group missing from the code list still gets a heading, so its cards stay under a group of
// their own. The lookup runs once per heading, not once per card.
QString group_heading(store::Database& db, int group) {
    const std::optional<MaterialGroup> found = find_group(db, group);
    return QStringLiteral("MATERIÁLOVÁ  SKUPINA  %1 :").arg(group) +
           (found ? QStringLiteral("    ") + found->name : QStringLiteral("  neznámá materiálová skupina"));
}

} // namespace

PrintLines stocktaking_lines(store::Database& db, const StocktakingRequest& request) {
    // The conditions and their parameters are collected side by side; values are bound by
    // position, so the store has to be added to both before the groups.
    QStringList where{QStringLiteral("(mnozstvi > 0.001 OR mnozstvi < -0.001)")};
    QVariantList params;
    if (!request.store.trimmed().isEmpty()) {
        where << QStringLiteral("sklad = ?");
        params << request.store.trimmed().toInt();
    }
    QVariantList groups;
    // Separates "no group typed", which means every group, from "only impossible groups typed",
    // which leaves the list of groups empty as well but must select nothing.
    bool any_group = false;
    for (const QString& typed : request.groups) {
        if (typed.trimmed().isEmpty()) continue;
        any_group = true;
        // A number no group has (100 or more) selects nothing.
        if (const int g = typed.trimmed().toInt(); g < 100) groups << g;
    }
    if (any_group) {
        // Typing 5 and 120 gives mat_sk IN (?) with the value 5; typing 120 alone gives the
        // condition 0, which is false for every card. A number typed twice only repeats a mark and
        // does not repeat cards.
        QStringList marks;
        for (qsizetype i = 0; i < groups.size(); ++i) marks << QStringLiteral("?");
        where << (groups.isEmpty() ? QStringLiteral("0") : QStringLiteral("mat_sk IN (%1)").arg(marks.join(QLatin1Char(','))));
        // Appends the elements one by one, matching one question mark each.
        params << groups;
    }
    // Store and group must lead the sort order, because the loop below finds its breaks by
    // comparing neighbouring rows only. Pocitadlo settles the order of cards with the same name or
    // number.
    store::Query q = db.query(QStringLiteral("SELECT sklad, mat_sk, Nomenklatura, Nazev, MJ, cena_skladova, mnozstvi, "
                                             "Kcs_celkem FROM cenik WHERE %1 ORDER BY sklad, mat_sk, %2, Pocitadlo")
                                  .arg(where.join(QStringLiteral(" AND ")),
                                       request.byName ? QStringLiteral("Nazev") : QStringLiteral("Nomenklatura")),
                              params);
    PrintLines lines(stocktaking_fields);
    // Three running sums take every card; the closing lambdas print and restart the two inner
    // ones, while the total runs to the end.
    AmountSum group_sum, store_sum, total;
    std::optional<int> store, group;
    const auto close_group = [&] {
        lines.add({{"popis", QStringLiteral("Součet za materiálovou skupinu:")}, {"soucet", group_sum.value()}});
        group_sum = AmountSum();
    };
    const auto close_store = [&] {
        lines.add({{"popis", QStringLiteral("SOUČET  ZA  SKLAD:")}, {"soucet", store_sum.value()}});
        store_sum = AmountSum();
    };
    int number = 0;
    while (q.next()) {
        const int s = q.value(0).toInt(), g = q.value(1).toInt();
        // A change of store also ends the group, even when the group number stays the same. Going
        // from store 1, group 7 to store 2, group 7 prints the sum of group 7, the sum of store 1,
        // the heading of store 2 and a new heading of group 7. Store and group are set together,
        // so testing store is enough before reading either.
        if (store && (*store != s || *group != g)) close_group();
        if (store && *store != s) close_store();
        if (!store || *store != s) lines.add({{"popis", QStringLiteral("SKLAD  %1").arg(s)}});
        if (!store || *store != s || *group != g) lines.add({{"popis", group_heading(db, g)}});
        store = s;
        group = g;
        const double value = q.value(7).toDouble();
        // The number runs on through all groups and stores without restarting. Only these lines
        // set radek.
        lines.add({{"poradi", QStringLiteral("%1.").arg(++number)},
                   {"sklad", s},
                   {"mat_sk", g},
                   {"nomenklatura", q.value(2)},
                   {"nazev", q.value(3)},
                   {"mj", q.value(4)},
                   {"cena", decimal_text(q.value(5).toDouble())},
                   {"mnozstvi", q.value(6).toDouble()},
                   {"kc", value},
                   {"radek", 1}});
        // Added after the breaks were handled, so the card counts towards its own group and store
        // and not the ones just closed.
        for (AmountSum* sum : {&group_sum, &store_sum, &total}) sum->add(value);
    }
    // The last group and store have no following row to close them; without any card there is
    // nothing to close.
    if (store) {
        close_group();
        close_store();
    }
    // The total travels as a report variable because the summary band prints it, not a line of the
    // list.
    lines.variables.insert(QStringLiteral("celkem_kc"), total.value());
    return lines;
}

QVariantHash stocktaking_texts(const StocktakingRequest& request) {
    // This text must name the order chosen by byName in the query of stocktaking_lines().
    return {{QStringLiteral("trideni"), request.byName ? QStringLiteral("tříděno:  sklad - materiálová skupina - název")
                                                       : QStringLiteral("tříděno:  sklad - materiálová skupina - nomenklatura")},
            {QStringLiteral("misto_a_den"), request.placeAndDay.trimmed()},
            {QStringLiteral("nadpis"), QStringLiteral("INVENTURNÍ  SOUPIS  ZÁSOB")}};
}

report::Report stocktaking_report() {
    double width = 0;
    report::ReportBuilder b = stock_print_frame(QStringLiteral("TForm29"), QStringLiteral("inventurní soupis zásob"), true, width);
    b.variable(QStringLiteral("trideni")).variable(QStringLiteral("misto_a_den")).variable(QStringLiteral("celkem_kc"));
    b.column_header(18);
    b.field(QStringLiteral("trideni"), 0, 0, width, 4);
    const struct {
        const char *top, *bottom, *third;
        double x, w;
        bool right;
    } titles[] = {{"poř.", "číslo", "", 0, 11, false},          {"", "sklad", "", 12, 9, false},
                  {"mater.", "skup.", "", 22, 11, false},       {"", "nomenklatura", "", 33, 27, false},
                  {"", "n á z e v", "", 61, 50, false},         {"měrná", "jednotka", "", 112, 14, false},
                  {"cena", "skladová", "", 127, 20, true},      {"", "množství", "", 148, 22, true},
                  {"účetní  stav", "Kč", "", 171, 26, true},    {"skutečný stav", "množství", "", 199, 26, false},
                  {"r o z d í l", "(- manko  +přebytek)", "Kč", 227, 50, false}};
    // Titles are stacked at heights 5, 9 and 13; the third row is added only where there is text
    // for it.
    for (const auto& t : titles) {
        b.text(QString::fromUtf8(t.top), t.x, 5, t.w, 4);
        if (t.right) b.right();
        b.text(QString::fromUtf8(t.bottom), t.x, 9, t.w, 4);
        if (t.right) b.right();
        if (*t.third) b.text(QString::fromUtf8(t.third), t.x, 13, t.w, 4);
    }
    b.line(0, 17.5, width, 17.5);
    // The two boxes would otherwise be drawn on heading and sum lines too. Their names here must
    // match those given with name() below.
    b.detail(6).on_print([](report::BandEvent& e) {
        const bool card = !e.value_of(QStringLiteral("radek")).isNull();
        for (const char* box : {"skutecny", "rozdil"}) e.set_visible(QLatin1String(box), card);
    });
    b.field(QStringLiteral("poradi"), 0, 1, 11, 4);
    b.field(QStringLiteral("sklad"), 12, 1, 9, 4);
    b.field(QStringLiteral("mat_sk"), 22, 1, 10, 4);
    b.field(QStringLiteral("nomenklatura"), 33, 1, 27, 4);
    b.field(QStringLiteral("nazev"), 61, 1, 50, 4);
    b.field(QStringLiteral("mj"), 112, 1, 14, 4);
    b.field(QStringLiteral("cena"), 127, 1, 20, 4).right();
    b.field(QStringLiteral("mnozstvi"), 148, 1, 22, 4).format(QStringLiteral("# ##0.00")).right();
    b.field(QStringLiteral("kc"), 171, 1, 26, 4).format(QStringLiteral("# ##0.00")).right();
    b.box(199, 0.5, 26, 5).name(QStringLiteral("skutecny"));
    b.box(227, 0.5, 50, 5).name(QStringLiteral("rozdil"));
    // Lies over the card columns, which are empty on heading and sum lines; soucet likewise shares
    // the place of kc, so sums line up under the values.
    b.field(QStringLiteral("popis"), 0, 1, 140, 4).bold();
    b.field(QStringLiteral("soucet"), 171, 1, 26, 4).format(QStringLiteral("# ##0.00")).right().bold();
    b.summary(12);
    b.line(0, 0.5, width, 0.5);
    b.text(QStringLiteral("C E L K O V Ý   S O U Č E T :"), 61, 1.5, 80, 4).bold();
    b.field(QStringLiteral("celkem_kc"), 171, 1.5, 26, 4).format(QStringLiteral("# ##0.00")).right().bold();
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 7, width, 5).center();
    // The declaration and signature lines belong to the page footer, so they appear on every page
    // and not just after the last card.
    b.page_footer(30);
    b.field(QStringLiteral("'Konec stránky: ' + PAGE"), width - 60, 0, 60, 4).right();
    b.field(QStringLiteral("misto_a_den"), 0, 0, 120, 4);
    b.text(QStringLiteral("Vyhotovil :"), 0, 6, 40, 4);
    b.text(QStringLiteral("Datum,  podpis :"), 40, 6, 40, 4);
    b.line(80, 10, 135, 10, 0.1);
    b.text(QStringLiteral("Členové  inventarizační  komise :"), 140, 6, 60, 4);
    b.text(QStringLiteral("Datum,  podpis :"), 200, 6, 30, 4);
    b.line(230, 10, width, 10, 0.1);
    b.text(QStringLiteral("Prohlašuji,  že  inventura  zásob  proběhla  za  mé  účasti  a  že  jsem  žádné  zásoby  nezatajil ."),
           0, 14, width, 4);
    b.text(QStringLiteral("Datum  a  podpis  odpovědného  pracovníka :"), 0, 21, 80, 4);
    b.line(80, 25, 180, 25, 0.1);
    return b.build();
}

} // namespace morvel::stock
