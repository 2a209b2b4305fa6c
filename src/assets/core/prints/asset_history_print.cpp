/*
 * Prints the inventory card of an asset over several years, once with monthly lines and once with
 * yearly ones. For each variant one function turns the rows of the "karta" dataset into formatted
 * text cells, and another lays out the report that prints them. The two halves meet through names
 * alone: the datasets "radky" and "roky", their columns, and variables such as "majetek" must be
 * spelled the same on both sides. Both layouts share the head and the closing block and pass in
 * their paper width.
 */
#include "assets/core/prints/asset_history_print.h"

#include "assets/core/prints/asset_print_parts.h"
#include "assets/core/register/asset_history.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"

#include <cmath>
#include <tuple>

namespace morvel::assets {

namespace {

// Reads a card's rows by field name.
struct CardRows {
    // Shared ownership keeps the dataset alive after the temporary sources it was taken from are
    // gone.
    std::shared_ptr<report::MemoryDataset> rows;
    explicit CardRows(const report::DataSources& sources)
        : rows(std::dynamic_pointer_cast<report::MemoryDataset>(sources.dataset(QStringLiteral("karta")))) {}
    QVariant at(int row, const char* field) const {
        return rows->row(row).value(rows->field_names().indexOf(QLatin1String(field)));
    }
    double amount(int row, const char* field) const { return at(row, field).toDouble(); }
};

// `kind` is the row's "mesic" value: 0 is the state at the start of the year, 1 to 12 a month, and
// any other number gives an empty string. Kind 3 with year 2004 gives "březen 2004"; the space
// comes from the name itself.
QString history_month_words(int kind, int year) {
    static const char* const names[] = {"leden  ",    "únor  ",  "březen ", "duben  ", "květen  ",   "červen  ",
                                        "červenec  ", "srpen  ", "září  ",  "říjen  ", "listopad  ", "prosinec  "};
    if (kind == 0) return QStringLiteral("stav k 1.1.%1").arg(year);
    return kind >= 1 && kind <= 12 ? QString::fromUtf8(names[kind - 1]) + QString::number(year) : QString();
}

// Dots for an amount that rounds to nothing, so a month without depreciation reads at a glance.
QString history_amount(double x) { return std::fabs(x) <= 0.001 ? QStringLiteral("...   ") : print_amount(x); }

QString rate_text(double rate) { return QString::number(rate, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The head across `width` mm of paper.
void history_print_head(report::ReportBuilder& b, const ledger::FirmSetup& firm, const QDateTime& printed,
                        const QString& heading, double width) {
    b.text(firm.adr1, 0, 0, 100, 5).bold();
    b.text(firm.adr2, 0, 5, 100, 5);
    b.text(firm.adr3, 0, 10, 100, 5);
    b.text(QStringLiteral("IČ ") + firm.ico, 0, 15, 100, 5);
    b.text(QStringLiteral("Datum: ") + printed.date().toString(QStringLiteral("d.M.yyyy")), width - 50, 0, 50, 5).right();
    b.text(QStringLiteral("Čas: ") + printed.time().toString(QStringLiteral("HH:mm")), width - 50, 5, 50, 5).right();
    b.text(heading, 0, 21, width, 7).center().bold();
    // A report using this head has to declare the variable "majetek". The head ends at 33 mm, so
    // callers put their own title lines from 34 on.
    b.field(QStringLiteral("majetek"), 0, 28, width, 5).center().bold();
}

// Also sets up the page footer, so a report calls it once. The six lines start at y + 8 in steps
// of 5 mm and the block ends at y + 38: with y = 6 that is 44 mm, which the caller's summary band
// has to cover.
void history_print_end(report::ReportBuilder& b, double y, double width) {
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, y, width, 5).center();
    const char* const lines[] = {"Odpovědný pracovník: ..............................................................",
                                 "Inventarizační komise: ..............................................................",
                                 "V ....................................... ,", "dne: .........................................",
                                 "Datum zahájení inventarizace: ...........................",
                                 "Datum ukončení inventarizace: .........................."};
    for (int i = 0; i < 6; ++i) b.text(QString::fromUtf8(lines[i]), 0, y + 8 + 5 * i, 190, 5).size(8);
    b.page_footer(6).field(QStringLiteral("'konec stránky: ' + PAGE"), width - 60, 1, 60, 5).right();
}

// Taken from the first row, so a name changed in a later year does not show. An empty card gives
// an empty string.
QString asset_line(const CardRows& card) {
    if (card.rows->size() == 0) return {};
    return card.at(0, "Inv_cislo").toString() + QStringLiteral("  ") + card.at(0, "Nazev").toString();
}

} // namespace

// Turns card rows into lines one to one, choosing the form by "mesic": up to 12 a state or month,
// 13 the yearly sum, above that a note. The nine cells set first are common to the three forms;
// each branch must then add exactly seven more in the order of the column names, or values slide
// into the wrong columns.
report::DataSources monthly_history_print_sources(const QList<FoundAsset>& years, bool with_notes) {
    const CardRows card(monthly_history_sources(years, with_notes));
    auto lines = std::make_shared<report::MemoryDataset>(
        QStringList{"rok", "Skp", "Odpisova_skupina", "Stredisko", "procento", "Mistnost", "Vykon", "Ucetni_skupina",
                    "Stroj", "popis", "cena", "odpis", "opravky", "zustatek", "znacka", "poznamka"});
    // Carried from line to line: whether there is a line to compare with, its accumulated amount,
    // and the number of notes since the last month.
    bool first = true;
    double previous = 0;
    int notes = 0;
    for (int i = 0; i < card.rows->size(); ++i) {
        const int year = card.at(i, "rok").toInt();
        const int kind = card.at(i, "mesic").toInt();
        QVariantList line{year,
                          card.at(i, "Skp"),
                          card.at(i, "Odpisova_skupina"),
                          card.at(i, "Stredisko"),
                          rate_text(card.amount(i, "Ucetni_procento")),
                          card.at(i, "Mistnost"),
                          card.at(i, "Vykon"),
                          card.at(i, "Ucetni_skupina"),
                          card.at(i, "Stroj")};
        if (kind <= 12) {
            const double price = card.amount(i, "Vstupni_cena"), accumulated = card.amount(i, "Opravky");
            // After a line with 1000 accumulated, a month with 100 must show 1100; 1150 is off by
            // 50 and gets the mark. The tolerance of 0.001 absorbs rounding in the doubles, and
            // the first line has nothing to compare with.
            const double depreciated = card.amount(i, "Mesicni_odpis");
            // The accumulated depreciation must go on from the line before, across years too.
            const bool broken = !first && std::fabs(previous + depreciated - accumulated) > 0.001;
            line << history_month_words(kind, year) << history_amount(price) << history_amount(depreciated)
                 << history_amount(accumulated) << history_amount(price - accumulated)
                 << (broken ? QStringLiteral("! ! !") : QString()) << QString();
            // Updated on state and month lines alone, so sum and note lines between two years do
            // not break the chain.
            previous = accumulated;
            first = false;
            notes = 0;
        } else if (kind == 13) {
            line << QStringLiteral("Roční suma odpisů:") << QString() << history_amount(card.amount(i, "Mesicni_odpis"))
                 << QString() << QString() << QString() << QString();
        } else {
            // The caption stands beside the first note of a block; the counter starts again after
            // the next month line.
            line << (notes++ == 0 ? QStringLiteral("Poznámky:") : QString()) << QString() << QString() << QString()
                 << QString() << QString() << card.at(i, "radek");
        }
        lines->add_row(line);
    }
    report::DataSources sources;
    sources.add(QStringLiteral("radky"), lines);
    sources.set(QStringLiteral("majetek"), asset_line(card));
    QString placing, end;
    if (card.rows->size() > 0) {
        placing = QStringLiteral("zařazen  %1 / %2   kód %3")
                      .arg(card.at(0, "Mesic_zarazeni").toInt())
                      .arg(card.at(0, "Rok_zarazeni").toInt())
                      .arg(card.at(0, "Kod_zarazeni").toInt());
        // The last row tells whether the asset was disposed of, with month 0 meaning it was not:
        // month 5 in a row of 2004 gives "vyřazen  5 / 2004" and the code.
        const int last = card.rows->size() - 1;
        const int disposed = card.at(last, "Mesic_vyrazeni").toInt();
        end = disposed != 0 ? QStringLiteral("vyřazen  %1 / %2   kód %3")
                                  .arg(disposed)
                                  .arg(card.at(last, "rok").toInt())
                                  .arg(card.at(last, "Kod_vyrazeni").toInt())
                            : QStringLiteral("zůstává v evidenci");
    }
    sources.set(QStringLiteral("zarazeni"), placing);
    sources.set(QStringLiteral("vyrazeni"), end);
    return sources;
}

report::Report monthly_history_report(const ledger::FirmSetup& firm, const QDateTime& printed) {
    report::ReportBuilder b(QStringLiteral("TForm33"), QStringLiteral("inventární karta s měsíčními hodnotami"));
    b.margins(10, 10, 10, 10).master(QStringLiteral("radky"));
    for (const char* v : {"majetek", "zarazeni", "vyrazeni"}) b.variable(QLatin1String(v));
    b.title(40);
    history_print_head(b, firm, printed, QStringLiteral("INVENTÁRNÍ  KARTA  S  MĚSÍČNÍMI  HODNOTAMI"), 190);
    b.field(QStringLiteral("zarazeni"), 0, 34, 190, 5);
    b.column_header(10);
    b.text(QStringLiteral("měsíc"), 0, 2, 40, 5);
    const char* const top[] = {"vstupní", "měsíční", "", "zůstatková"};
    const char* const bottom[] = {"cena", "odpis", "oprávky", "hodnota"};
    // The amount columns start at 42, 74, 106 and 138 mm. The detail band repeats this formula, so
    // change both together.
    for (int i = 0; i < 4; ++i) {
        b.text(QString::fromUtf8(top[i]), 42 + 32 * i, 0, 30, 5).right();
        b.text(QString::fromUtf8(bottom[i]), 42 + 32 * i, 5, 30, 5).right().frame(report::FrameBottom);
    }
    b.group_header(0, QStringLiteral("rok"), 22);
    b.field(QStringLiteral("'rok  ' + rok"), 0, 0, 40, 5).bold();
    b.field(QStringLiteral("'rok  ' + rok"), 150, 0, 40, 5).bold().right();
    b.field(QStringLiteral("'SKP: ' + Skp"), 0, 6, 60, 5).size(8);
    b.field(QStringLiteral("'kod zúčtování odpisů: ' + Odpisova_skupina"), 62, 6, 60, 5).size(8);
    b.field(QStringLiteral("'středisko: ' + Stredisko"), 124, 6, 60, 5).size(8);
    b.field(QStringLiteral("'procento účetních odpisů: ' + procento"), 0, 11, 60, 5).size(8);
    b.field(QStringLiteral("'místnost: ' + Mistnost"), 62, 11, 60, 5).size(8);
    b.field(QStringLiteral("'výkon: ' + Vykon"), 124, 11, 60, 5).size(8);
    b.field(QStringLiteral("'účetní odpisová skupina: ' + Ucetni_skupina"), 0, 16, 60, 5).size(8);
    b.field(QStringLiteral("'stroj: ' + Stroj"), 62, 16, 60, 5).size(8);
    b.detail(5);
    b.field(QStringLiteral("popis"), 0, 0, 40, 5);
    const char* const amounts[] = {"cena", "odpis", "opravky", "zustatek"};
    for (int i = 0; i < 4; ++i) b.field(QLatin1String(amounts[i]), 42 + 32 * i, 0, 30, 5).right();
    b.field(QStringLiteral("znacka"), 172, 0, 18, 5).bold();
    // Shares its place with the amounts and the mark. They do not collide, because note lines
    // leave those cells empty and the other lines leave this one empty.
    b.field(QStringLiteral("poznamka"), 42, 0, 148, 5);
    b.group_footer(0, 3).line(0, 1.5, 190, 1.5);
    b.summary(50);
    b.field(QStringLiteral("vyrazeni"), 0, 0, 190, 5);
    history_print_end(b, 6, 190);
    return b.build();
}

// Makes one line per card row: the year, four accounting values, then four tax values.
report::DataSources yearly_history_print_sources(const QList<FoundAsset>& years) {
    const CardRows card(yearly_history_sources(years));
    auto lines = std::make_shared<report::MemoryDataset>(
        QStringList{"rok", "cena_u", "odpis_u", "opravky_u", "zustatek_u", "cena_d", "odpis_d", "opravky_d", "zustatek_d"});
    for (int i = 0; i < card.rows->size(); ++i) {
        QVariantList line{card.at(i, "rok")};
        // The tuples have to follow the column names, first those ending in _u, then those in _d.
        // The balance is computed here: a price of 1000 with 300 accumulated gives 700.
        for (const auto& [price, yearly, accumulated] :
             {std::tuple{"Vstupni_cena_ucetni", "Rocni_odpis_ucetni", "Opravky_ucetni"},
              std::tuple{"Vstupni_cena_danova", "Rocni_odpis_danovy", "Opravky_danove"}})
            line << history_amount(card.amount(i, price)) << history_amount(card.amount(i, yearly))
                 << history_amount(card.amount(i, accumulated))
                 << history_amount(card.amount(i, price) - card.amount(i, accumulated));
        lines->add_row(line);
    }
    report::DataSources sources;
    sources.add(QStringLiteral("roky"), lines);
    sources.set(QStringLiteral("majetek"), asset_line(card));
    // Describes the asset by its first row. A single arg call with eight strings replaces the
    // places in one pass, so a "%1" inside a value is left as it is.
    QString first;
    if (card.rows->size() > 0)
        first = QStringLiteral("procento účetních odpisů: %1   SKP: %2   místnost: %3   středisko: %4\n"
                               "účetní odpisová skupina: %5   kod zúčtování odpisů: %6   stroj: %7   výkon: %8")
                    .arg(rate_text(card.amount(0, "Ucetni_procento")), card.at(0, "Skp").toString(),
                         card.at(0, "Mistnost").toString(), card.at(0, "Stredisko").toString(),
                         card.at(0, "Ucetni_skupina").toString(), card.at(0, "Odpisova_skupina").toString(),
                         card.at(0, "Stroj").toString(), card.at(0, "Vykon").toString());
    sources.set(QStringLiteral("udaje"), first);
    return sources;
}

report::Report yearly_history_report(const ledger::FirmSetup& firm, const QDateTime& printed) {
    report::ReportBuilder b(QStringLiteral("TForm34"), QStringLiteral("inventární karta s ročními hodnotami"));
    report::PageSetup page;
    // Less the two margins of 10 mm, this leaves the 260 mm used as the width below.
    page.width = 280;
    page.height = 297;
    page.paper = report::PaperSize::Custom;
    b.paper(page).margins(10, 10, 10, 10).master(QStringLiteral("roky"));
    b.variable(QStringLiteral("majetek")).variable(QStringLiteral("udaje"));
    b.title(46);
    history_print_head(b, firm, printed, QStringLiteral("INVENTÁRNÍ  KARTA  S  ROČNÍMI  DAŇOVÝMI  HODNOTAMI"), 260);
    b.field(QStringLiteral("udaje"), 0, 34, 260, 10).wrap().size(8);
    b.column_header(11);
    b.text(QStringLiteral("rok"), 0, 5, 14, 5);
    b.text(QStringLiteral("ú č e t n í   h o d n o t y   k   3 1 . 1 2 ."), 16, 0, 120, 5).center();
    b.text(QStringLiteral("d a ň o v é   h o d n o t y   k   3 1 . 1 2 ."), 140, 0, 120, 5).center();
    const char* const captions[] = {"vstupní cena", "roční odpis", "oprávky", "zůstat. hodnota"};
    // The four captions are used twice: i = 0 to 3 stand under the accounting heading, 4 to 7
    // under the tax heading from 138 mm on. The last column ends at 258 mm.
    for (int i = 0; i < 8; ++i)
        b.text(QString::fromUtf8(captions[i % 4]), 16 + 30.5 * i, 5, 28.5, 5).right().frame(report::FrameBottom);
    b.detail(5);
    b.field(QStringLiteral("rok"), 0, 0, 14, 5);
    const char* const fields[] = {"cena_u", "odpis_u", "opravky_u", "zustatek_u", "cena_d", "odpis_d", "opravky_d", "zustatek_d"};
    for (int i = 0; i < 8; ++i) b.field(QLatin1String(fields[i]), 16 + 30.5 * i, 0, 28.5, 5).right();
    b.summary(50);
    history_print_end(b, 2, 260);
    return b.build();
}

} // namespace morvel::assets
