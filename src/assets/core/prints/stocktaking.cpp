/*
 * Collects the lines of a stocktaking list or a room list from the asset register and the small
 * assets, sorts them and prints them in groups. stocktaking_lines() reads and orders,
 * stocktaking_report() builds the layout, and stocktaking_sources() turns the lines into rows and
 * header texts. Only the first of these sorts, so the order given to it must also be the one in
 * the print settings, or the groups would not match the rows. The kind of a line, 1 for the
 * register and 2 for small assets, decides which value columns it fills.
 */
#include "assets/core/prints/stocktaking.h"

#include "assets/core/prints/asset_print_parts.h"
#include "assets/core/small_assets/small_asset_list.h"
#include "ledger/core/firm/firm_print_header.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace morvel::assets {

namespace {

bool within(int value, int from, int to) { return from <= value && value <= to; }

// Shared by both readers. The ranges always apply and include their ends; the centre is a single
// value and is tested only when set.
bool wanted_place(const StocktakingLimits& l, int room, int centre, int su, int au) {
    return within(room, l.roomFrom, l.roomTo) && (!l.centre || centre == *l.centre) && within(su, l.suFrom, l.suTo) &&
           within(au, l.auFrom, l.auTo);
}

// Appends the register assets in the state of month l.month of the given year; what is already in
// out stays.
void read_register(store::Database& db, int year, const StocktakingLimits& l, QList<StocktakingLine>& out) {
    store::Query q = db.query(QStringLiteral("SELECT * FROM Daz ORDER BY Pocitadlo"));
    // Becomes part of the column names vst and odpis below, so it must be a month number.
    const int m = l.month;
    while (q.next()) {
        const store::Record r = q.record();
        // The month matters only for assets placed in the given year; one placed earlier passes
        // with any month.
        if (r.integer(QStringLiteral("Rok_zarazeni")) == year && r.integer(QStringLiteral("Mesic_zarazeni")) > m) continue;
        const int disposed = r.integer(QStringLiteral("Mesic_vyrazeni"));
        // An asset drops out in the month of its disposal: with 5 it is still listed for April and
        // gone for May. 0 means not disposed of.
        if (disposed != 0 && m >= disposed) continue;
        StocktakingLine line;
        line.kind = 1;
        line.room = r.integer(QStringLiteral("Mistnost"));
        line.centre = r.integer(QStringLiteral("Stredisko"));
        line.accountSu = r.integer(QStringLiteral("maj_ucet_su"));
        line.accountAu = r.integer(QStringLiteral("maj_ucet_au"));
        if (!wanted_place(l, line.room, line.centre, line.accountSu, line.accountAu)) continue;
        // Padding makes the text order equal to the numeric order by SU and then AU: 22 and 1 give
        // "022001". Two zeros give "000000", which the captions treat as undetermined.
        line.account = zero_pad(line.accountSu, 3) + zero_pad(line.accountAu, 3);
        line.group = r.integer(QStringLiteral("Ucetni_skupina"));
        line.number = r.text(QStringLiteral("Inv_cislo"));
        line.name = r.text(QStringLiteral("Nazev"));
        // Each month has its own column, so March reads vst3.
        line.inputPrice = r.number(QStringLiteral("vst%1").arg(m));
        double depreciation = r.number(QStringLiteral("Opravky_ucetni_11"));
        // Adds the months up to and including m to the starting amount: 1 000 with 100 a month
        // gives 1 300 for March, and an input price of 5 000 leaves a residual of 3 700.
        for (int month = 1; month <= m; ++month) depreciation += r.number(QStringLiteral("odpis%1").arg(month));
        line.depreciation = depreciation;
        line.residual = line.inputPrice - depreciation;
        line.yearPlaced = r.integer(QStringLiteral("Rok_zarazeni"));
        out << line;
    }
}

// Takes the items as the list holds them; the month in the limits plays no part here.
void read_small_assets(store::Database& db, const StocktakingLimits& l, QList<StocktakingLine>& out) {
    // The price limits count only when small assets are listed alone. Together with the register,
    // items of every price are taken.
    const bool by_price = !l.registerAssets;
    for (const SmallAsset& a : list_small_assets(db, {}, SmallAssetOrder::Number)) {
        if (a.pieces == 0) continue;
        // The 0.0005 keeps prices equal to a limit in the range despite binary rounding.
        if (by_price && (a.price < l.priceFrom - 0.0005 || a.price > l.priceTo + 0.0005)) continue;
        if (!wanted_place(l, a.room, a.centre, a.accountSu, a.accountAu)) continue;
        StocktakingLine line;
        line.kind = 2;
        line.room = a.room;
        // A fixed value puts all small assets into one group under the account order. Their real
        // accounts are still used for the limits and kept in accountSu and accountAu.
        line.account = QStringLiteral("000000");
        line.centre = a.centre;
        line.group = a.group;
        line.number = a.number;
        line.name = a.name;
        line.pieces = a.pieces;
        line.price = a.price;
        line.total = a.total;
        line.yearPlaced = a.year;
        line.accountSu = a.accountSu;
        line.accountAu = a.accountAu;
        out << line;
    }
}

// Compares as text, not as numbers, so "10" comes before "9".
bool number_before(const StocktakingLine& a, const StocktakingLine& b) {
    return a.number.compare(b.number, Qt::CaseInsensitive) < 0;
}

// Names the dataset column whose change starts a new group. It has to be the first sort key of the
// same order in stocktaking_lines(), otherwise one group would come up several times.
QString group_condition(StocktakingOrder order) {
    switch (order) {
    case StocktakingOrder::GroupNumber: return QStringLiteral("Skupina");
    case StocktakingOrder::AccountNumber: return QStringLiteral("SUAU");
    default: return QStringLiteral("Mistnost");
    }
}

// Depends only on the value the order groups by, so all lines of a group get the same caption.
QString group_caption(StocktakingOrder order, const StocktakingLine& line, const QHash<int, QString>& rooms) {
    switch (order) {
    case StocktakingOrder::GroupNumber: return QStringLiteral("Účetní skupina %1").arg(line.group);
    case StocktakingOrder::AccountNumber:
        return line.account == QLatin1String("000000") ? QStringLiteral("SUAU=neurčeno") : QStringLiteral("SUAU=") + line.account;
    default:
        return rooms.contains(line.room) ? QStringLiteral("Místnost %1  -  %2").arg(line.room).arg(rooms.value(line.room))
                                         : QStringLiteral("Místnost %1 není v seznamu").arg(line.room);
    }
}

// "..." for an amount no larger than a tenth of a haller.
QString value_text(double amount) { return std::abs(amount) <= 0.001 ? QStringLiteral("...") : print_amount(amount); }

} // namespace

// One caption for each order, in the sequence of the cases in stocktaking_lines().
QStringList stocktaking_order_captions() {
    return {QStringLiteral("místnost, DM/DDM, inventární číslo"), QStringLiteral("místnost, DM/DDM, účetní skupina"),
            QStringLiteral("účetní skupina, inventární číslo"), QStringLiteral("SU a AU, inventární číslo")};
}

QList<StocktakingLine> stocktaking_lines(store::Database& db, int year, const StocktakingLimits& limits,
                                         StocktakingOrder order) {
    QList<StocktakingLine> lines;
    // With neither kind chosen the list stays empty.
    if (limits.registerAssets) read_register(db, year, limits, lines);
    if (limits.smallAssets) read_small_assets(db, limits, lines);
    // The sort is stable and the register is read first, so where the keys tie a register asset
    // stands before a small one. The two room orders also separate the kinds within a room, while
    // the other two mix them by number.
    std::stable_sort(lines.begin(), lines.end(), [order](const StocktakingLine& a, const StocktakingLine& b) {
        switch (order) {
        case StocktakingOrder::RoomKindNumber:
            if (a.room != b.room) return a.room < b.room;
            if (a.kind != b.kind) return a.kind < b.kind;
            return number_before(a, b);
        case StocktakingOrder::RoomKindGroup:
            if (a.room != b.room) return a.room < b.room;
            if (a.kind != b.kind) return a.kind < b.kind;
            if (a.group != b.group) return a.group < b.group;
            return number_before(a, b);
        case StocktakingOrder::GroupNumber:
            if (a.group != b.group) return a.group < b.group;
            return number_before(a, b);
        case StocktakingOrder::AccountNumber:
            if (a.account != b.account) return a.account < b.account;
            return number_before(a, b);
        }
        // For an order outside the four cases all lines tie and keep the sequence in which they
        // were read.
        return false;
    });
    return lines;
}

QString stocktaking_subtitle(StocktakingKind kind, int month, int year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February gets 29 days when the year divides by 4, so month 2 of 2024 gives 29.2.2024. qBound
    // keeps the table index between 0 and 11.
    const int last = month == 2 && year % 4 == 0 ? 29 : days[qBound(1, month, 12) - 1];
    const QString date = QStringLiteral("%1.%2.%3").arg(last).arg(month).arg(year);
    return kind == StocktakingKind::Stocktaking ? QStringLiteral("inventura dokladová / fyzická k ") + date
                                                : QStringLiteral("podle stavu k ") + date;
}

// With both kinds chosen a room list is titled "Místní seznam DM DDM".
QString stocktaking_title(StocktakingKind kind, const StocktakingLimits& limits) {
    QString title = kind == StocktakingKind::Stocktaking ? QStringLiteral("Inventurní soupis majetku")
                                                         : QStringLiteral("Místní seznam");
    if (limits.registerAssets) title += QStringLiteral(" DM");
    if (limits.smallAssets) title += QStringLiteral(" DDM");
    return title;
}

// Builds the layout alone; apart from the order, the page break and the kind, nothing in it
// depends on the data.
report::Report stocktaking_report(const StocktakingPrint& print) {
    report::ReportBuilder b(QStringLiteral("TForm136"), QStringLiteral("Inventurní soupis a místní seznam"));
    b.margins(10, 10, 10, 10).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    b.master(QStringLiteral("soupis")).uses(QStringLiteral("firma"));
    for (const char* v : {"datum", "cas", "rok", "nadpis", "podnadpis", "kde_kdy"}) b.variable(QLatin1String(v));
    b.title(36);
    ledger::add_firm_print_header(b, QStringLiteral("rok"));
    b.field(QStringLiteral("nadpis"), 0, 23, 190, 7).size(12).bold().center();
    b.field(QStringLiteral("podnadpis"), 0, 30, 190, 5).center();
    b.column_header(6);
    const char* const captions[] = {"místnost", "stř.", "skup.", "SUAU", "inv. č.", "rok zař.", "hodnotové údaje", "poznámka"};
    // The second row of the detail band follows these positions. The first caption spans the kind
    // and the room, the value caption spans label and amount up to 158, and the last column has no
    // field, so it stays blank.
    const double xs[] = {6, 22, 32, 44, 58, 92, 108, 160};
    const double ws[] = {15, 9, 11, 13, 33, 15, 50, 30};
    for (int i = 0; i < 8; ++i) b.text(QString::fromUtf8(captions[i]), xs[i], 0, ws[i], 5);
    b.line(0, 5.5, 190, 5.5);
    b.group_header(0, group_condition(print.order), 8);
    // Applies to the group header just opened, so it must come before the detail band.
    if (print.newPagePerGroup) b.new_page_before();
    b.field(QStringLiteral("skupina_nazev"), 0, 2, 190, 5).bold();
    b.detail(10);
    b.field(QStringLiteral("Nazev"), 6, 0, 100, 4.5).bold();
    // The label is data as well, because the same place shows the input price of a register asset
    // or the pieces of a small one.
    b.field(QStringLiteral("hodnota1_popis"), 108, 0, 20, 4.5);
    b.field(QStringLiteral("hodnota1"), 128, 0, 30, 4.5).right();
    b.field(QStringLiteral("druh"), 0, 4.5, 8, 4.5);
    b.field(QStringLiteral("Mistnost"), 8, 4.5, 13, 4.5).right();
    b.field(QStringLiteral("Stredisko"), 22, 4.5, 9, 4.5).right();
    b.field(QStringLiteral("Skupina"), 32, 4.5, 11, 4.5).right();
    b.field(QStringLiteral("suau_text"), 44, 4.5, 13, 4.5);
    b.field(QStringLiteral("Inv_cislo"), 58, 4.5, 33, 4.5);
    b.field(QStringLiteral("Rok_zarazeni"), 92, 4.5, 15, 4.5).right();
    b.field(QStringLiteral("hodnota2_popis"), 108, 4.5, 20, 4.5);
    b.field(QStringLiteral("hodnota2"), 128, 4.5, 30, 4.5).right();
    b.line(0, 9.5, 190, 9.5, 0.1);
    b.group_footer(0, 11);
    b.text(QStringLiteral("DM :"), 6, 1, 12, 4.5).bold();
    b.text(QStringLiteral("vstupní:"), 20, 1, 16, 4.5);
    // The sources fill the dm_ columns only for register assets and ddm_celkem only for small
    // ones, so each sum covers one kind even where a group holds both.
    b.field(QStringLiteral("SUM(dm_vstupni)"), 36, 1, 30, 4.5).format(QStringLiteral("# ##0.00")).right();
    b.text(QStringLiteral("zůstatková:"), 70, 1, 20, 4.5);
    b.field(QStringLiteral("SUM(dm_zustatkova)"), 90, 1, 30, 4.5).format(QStringLiteral("# ##0.00")).right();
    b.text(QStringLiteral("oprávky:"), 124, 1, 16, 4.5);
    b.field(QStringLiteral("SUM(dm_opravky)"), 140, 1, 30, 4.5).format(QStringLiteral("# ##0.00")).right();
    b.text(QStringLiteral("DDM :"), 6, 5.5, 12, 4.5).bold();
    b.field(QStringLiteral("SUM(ddm_celkem)"), 36, 5.5, 30, 4.5).format(QStringLiteral("# ##0.00")).right();
    // Must hold the eight lines below: they start at 4 and step by 7, so the last begins at 53 and
    // ends at 58. A ninth would end at 65 and need a higher band.
    b.summary(62);
    const char* const lines[] = {
        "Zjištěný stav odpovídá účetnímu stavu ano / ne",
        "Okamžik zahájení inventury: ....................................",
        "Okamžik ukončení inventury: ...................................",
        "Odpovědný pracovník: ..............................................................",
        "Inventarizační komise: ......................................................................................................................................",
        "..............................................................................................................................................................................",
        "V ....................................... ,",
        "dne: .........................................",
    };
    double y = 4;
    for (const char* line : lines) {
        b.text(QString::fromUtf8(line), 0, y, 190, 5);
        y += 7;
    }
    // Only a stocktaking has the place, date and signature fields, hence the footer of 18 against
    // 7 for a room list.
    if (print.kind == StocktakingKind::Stocktaking) {
        b.page_footer(18);
        b.field(QStringLiteral("kde_kdy"), 0, 1, 90, 5);
        b.text(QStringLiteral("Vyhotovil:"), 0, 6, 40, 5);
        b.text(QStringLiteral("Datum, podpis:"), 40, 6, 50, 5);
        b.text(QStringLiteral("Členové inventarizační komise:"), 95, 6, 60, 5);
        b.text(QStringLiteral("Datum, podpis:"), 155, 6, 35, 5);
        b.field(QStringLiteral("'konec stránky: ' + PAGE"), 130, 12, 60, 5).right();
    } else {
        b.page_footer(7).field(QStringLiteral("'konec stránky: ' + PAGE"), 130, 1, 60, 5).right();
    }
    return b.build();
}

// Keeps the rows in the order of lines, which must already be sorted by print.order.
report::DataSources stocktaking_sources(store::Database& assets_db, const QList<StocktakingLine>& lines,
                                        const StocktakingPrint& print, const StocktakingLimits& limits,
                                        const ledger::FirmSetup& firm, int year, const QDateTime& printed) {
    // The first row of a room number names it.
    QHash<int, QString> rooms;
    for (const CodeListEntry& e : code_list_entries(assets_db, CodeListKind::Rooms))
        if (!rooms.contains(e.number)) rooms.insert(e.number, e.name);
    // Names and the values of add_row() below are matched by position. SUAU keeps "000000" for
    // grouping, while suau_text shows dots in its place.
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{
        "Cojeto", "druh", "Mistnost", "SUAU", "suau_text", "Stredisko", "Skupina", "Inv_cislo", "Nazev", "Rok_zarazeni",
        "hodnota1_popis", "hodnota1", "hodnota2_popis", "hodnota2", "dm_vstupni", "dm_zustatkova", "dm_opravky",
        "ddm_celkem", "skupina_nazev"});
    for (const StocktakingLine& l : lines) {
        const bool dm = l.kind == 1;
        // A small asset with 3 pieces at 500 shows "3" and the formatted price, leaves the three
        // dm_ columns empty and puts its total in ddm_celkem. A register asset does the reverse,
        // and its amounts near zero print as dots.
        rows->add_row({l.kind, dm ? QStringLiteral("DM") : QStringLiteral("DDM"), l.room, l.account,
                       l.account == QLatin1String("000000") ? QStringLiteral("...") : l.account, l.centre, l.group,
                       l.number, l.name, l.yearPlaced,
                       dm ? QStringLiteral("vstupní") : QStringLiteral("kusy"),
                       dm ? value_text(l.inputPrice) : QString::number(l.pieces),
                       dm ? QStringLiteral("zůstatková") : QStringLiteral("cena"),
                       dm ? value_text(l.residual) : print_amount(l.price),
                       dm ? QVariant(l.inputPrice) : QVariant(), dm ? QVariant(l.residual) : QVariant(),
                       dm ? QVariant(l.depreciation) : QVariant(), dm ? QVariant() : QVariant(l.total),
                       group_caption(print.order, l, rooms)});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("soupis"), rows).add(QStringLiteral("firma"), ledger::firm_print_dataset(firm));
    set_print_moment(sources, printed, year);
    // The title and subtitle come from the limits, so pass the ones the lines were read with;
    // otherwise the heading would name other kinds or another month.
    sources.set(QStringLiteral("nadpis"), stocktaking_title(print.kind, limits))
        .set(QStringLiteral("podnadpis"), stocktaking_subtitle(print.kind, limits.month, year))
        .set(QStringLiteral("kde_kdy"), print.placeAndDate);
    return sources;
}

} // namespace morvel::assets
