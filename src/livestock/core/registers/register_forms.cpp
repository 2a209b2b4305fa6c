#include "livestock/core/registers/register_forms.h"

#include "livestock/core/registers/cattle_register.h"
#include "livestock/core/registers/pig_register.h"
#include "platform/report/band_event.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "platform/store/record.h"
#include "shared/core/text_format.h"

#include <memory>

namespace morvel::livestock {

namespace {

// "000203456781" as the form's boxes group it: 3, 6 and 3 digits.
QString tag_groups(const QString& digits) {
    return spaced(digits.left(3)) + QStringLiteral("   ") + spaced(digits.mid(3, 6)) + QStringLiteral("   ") +
           spaced(digits.mid(9));
}

struct FormCounters {
    int sheet = 0;
    int row = 1;
};

} // namespace

QString spaced(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (!out.isEmpty()) out += QLatin1Char(' ');
        out += c;
    }
    return out;
}

report::Report cattle_report_form() {
    const double w = 190;
    auto counters = std::make_shared<FormCounters>();
    report::ReportBuilder b(QStringLiteral("TForm47"), QStringLiteral("hlášení pro ÚE skotu"));
    b.margins(10, 10, 10, 10).master(QStringLiteral("ue_skot"));
    b.title(0).on_print([counters](report::BandEvent&) { *counters = FormCounters{}; });
    b.page_header(62).on_print([counters](report::BandEvent& e) {
        ++counters->sheet;
        counters->row = 1;
        e.set_text(QStringLiteral("List"), QStringLiteral("List  č. %1").arg(counters->sheet));
    });
    b.text(QStringLiteral("Hlášení o narození zvířat, jejich úhynu, ztrátě a přemístění"), 0, 0, w, 8).center().bold().size(12);
    b.text(QStringLiteral("Registrační číslo:"), 0, 12, 35, 6).bold();
    b.field(QStringLiteral("RegCislo"), 35, 12, 70, 6).bold();
    b.text(QString(), w - 40, 12, 40, 6).name(QStringLiteral("List")).right();
    b.text(QStringLiteral("Vyhotovil ............................"), 0, 20, 70, 5).size(8);
    b.text(QStringLiteral("Dne ................"), 75, 20, 45, 5).size(8);
    b.text(QStringLiteral("Podpis ........................"), 125, 20, 65, 5).size(8);
    const double y = 30;
    const auto head = [&](const QString& text, double x, double width) {
        b.text(text, x, y, width, 30).wrap().center().size(7).frame();
    };
    head(QStringLiteral("Poř.\nčíslo"), 0, 10);
    head(QStringLiteral("Druh"), 10, 10);
    head(QStringLiteral("Kód\nzemě"), 20, 12);
    head(QStringLiteral("Ušní známka zvířete\nIdentifikační číslo zvířete"), 32, 50);
    head(QStringLiteral("Kód\nudá-\nlosti"), 82, 12);
    head(QStringLiteral("Datum (přemístění,\nnarození, úhynu\nporažení, příjmu\nden-měsíc-rok)"), 94, 30);
    head(QStringLiteral("Kód\nzemě"), 124, 12);
    head(QStringLiteral("Registrační číslo (hospodářství,\nobchodníka, provozovny\nUšní známka matky\nIdentifikační číslo"), 136, 54);
    b.group_header(1, QStringLiteral("Staj_UE"), 0).new_page_before();
    b.group_footer(1, 2).on_print([counters](report::BandEvent&) { counters->sheet = 0; }).line(0, 1, w, 1);
    b.detail(6).on_print([counters](report::BandEvent& e) {
        e.set_text(QStringLiteral("Radek"), QString::number(counters->row));
        ++counters->row;
    });
    b.text(QString(), 0, 0, 10, 6).name(QStringLiteral("Radek")).center().frame().size(8);
    b.text(QStringLiteral("1"), 10, 0, 10, 6).center().frame().size(8);
    b.text(QStringLiteral("C Z"), 20, 0, 12, 6).center().frame().size(8);
    b.field(QStringLiteral("Znamka"), 32, 0, 50, 6).center().frame().size(8);
    b.field(QStringLiteral("Udalost"), 82, 0, 12, 6).center().frame().size(8);
    b.field(QStringLiteral("Datum"), 94, 0, 30, 6).center().frame().size(8);
    b.field(QStringLiteral("Zeme"), 124, 0, 12, 6).center().frame().size(8);
    b.field(QStringLiteral("OdkudKam"), 136, 0, 54, 6).center().frame().size(8);
    b.page_footer(6).field(QStringLiteral("'konec stránky: ' + PAGE"), w - 60, 1, 60, 5).right();
    return b.build();
}

report::DataSources cattle_report_form_sources(store::Database& db) {
    auto rows = std::make_shared<report::MemoryDataset>(
        QStringList{"Staj_UE", "RegCislo", "Znamka", "Udalost", "Datum", "Zeme", "OdkudKam"});
    store::Query q = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY Staj_UE, Inv_cislo, Pocitadlo").arg(cattle_report_table));
    while (q.next()) {
        const store::Record r = q.record();
        const QDate d = r.date(QStringLiteral("Datum")).date();
        const QString date = zero_pad(d.day(), 2) + zero_pad(d.month(), 2) +
                             pad_left_char(r.text(QStringLiteral("rok")).trimmed(), 2, QLatin1Char('0'));
        const bool birth = r.value(QStringLiteral("Je_to_narozeni")).toBool();
        rows->add_row({r.number(QStringLiteral("Staj_UE")), spaced(register_digits(r.number(QStringLiteral("Staj_UE")), 10)),
                       tag_groups(register_digits(r.number(QStringLiteral("Inv_cislo")), 12)),
                       spaced(register_digits(r.integer(QStringLiteral("Pohyb_UE")), 2)), spaced(date),
                       birth ? QStringLiteral("C Z") : QStringLiteral("0 0"),
                       tag_groups(register_digits(r.number(QStringLiteral("odkud_kam")), 12))});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("ue_skot"), std::move(rows));
    return sources;
}

report::Report pig_report_form(int month_to, int year) {
    const double w = 190;
    auto counters = std::make_shared<FormCounters>();
    report::ReportBuilder b(QStringLiteral("TForm53"), QStringLiteral("hlášení pro ÚE prasat"));
    b.margins(10, 10, 10, 10).master(QStringLiteral("ue_prasata"));
    b.title(0).on_print([counters](report::BandEvent&) { *counters = FormCounters{}; });
    b.page_header(66).on_print([counters](report::BandEvent& e) {
        ++counters->sheet;
        counters->row = 1;
        e.set_text(QStringLiteral("Strana"), QStringLiteral("Strana:  ") + spaced(zero_pad(counters->sheet, 2)));
    });
    b.text(QStringLiteral("Hlášení o narození prasat nebo divokých prasat ve farmovém chovu, jejich"), 0, 0, w, 7).center().bold().size(11);
    b.text(QStringLiteral("úhynu, ztrátě a přemístění"), 0, 7, w, 7).center().bold().size(11);
    b.text(QStringLiteral("Registrační číslo:"), 0, 16, 35, 6).bold();
    b.field(QStringLiteral("RegCislo"), 35, 16, 60, 6).bold();
    b.text(QStringLiteral("měsíc:  ") + spaced(zero_pad(month_to, 2)), 100, 16, 30, 6);
    b.text(QStringLiteral("rok:  ") + spaced(QString::number(year)), 130, 16, 30, 6);
    b.text(QString(), w - 30, 16, 30, 6).name(QStringLiteral("Strana")).right();
    b.text(QStringLiteral("Vyhotovil ............................"), 0, 24, 70, 5).size(8);
    b.text(QStringLiteral("Dne ................"), 75, 24, 45, 5).size(8);
    b.text(QStringLiteral("Podpis ........................"), 125, 24, 65, 5).size(8);
    const double y = 34;
    const auto head = [&](const QString& text, double x, double width) {
        b.text(text, x, y, width, 30).wrap().center().size(7).frame();
    };
    head(QStringLiteral("Poř.\nčíslo"), 0, 12);
    head(QStringLiteral("Datum\nden - měsíc - rok"), 12, 32);
    head(QStringLiteral("Kód\nudá-\nlosti"), 44, 14);
    head(QStringLiteral("Počet zvířat"), 58, 24);
    head(QStringLiteral("Registrační číslo\n(hospodářství, obchodníka,\nprovozovny jatek, provozovny\nasanačního ústavu)"), 82, 50);
    head(QStringLiteral("Kód\nzemě"), 132, 18);
    head(QStringLiteral("Konečný stav"), 150, 40);
    b.group_header(1, QStringLiteral("Staj_UE"), 0).new_page_before();
    b.group_footer(1, 2).on_print([counters](report::BandEvent&) { counters->sheet = 0; }).line(0, 1, w, 1);
    const QStringList line_items{"Radek", "Datum", "Kod", "Pocet", "Registracni", "Zeme", "Stav"};
    b.detail(6).on_print([counters, line_items](report::BandEvent& e) {
        const bool sows = e.value_of(QStringLiteral("Jsou_to_prasnice")).toBool();
        for (const QString& item : line_items) e.set_visible(item, !sows);
        e.set_visible(QStringLiteral("PrasniceText"), sows);
        e.set_visible(QStringLiteral("PrasniceStav"), sows);
        if (sows) return;
        e.set_text(QStringLiteral("Radek"), QString::number(counters->row));
        ++counters->row;
    });
    b.text(QString(), 0, 0, 12, 6).name(QStringLiteral("Radek")).center().frame().size(8);
    b.field(QStringLiteral("Datum"), 12, 0, 32, 6).name(QStringLiteral("Datum")).center().frame().size(8);
    b.field(QStringLiteral("Kod_udalosti"), 44, 0, 14, 6).name(QStringLiteral("Kod")).center().frame().size(8);
    b.field(QStringLiteral("Pocet_zvirat"), 58, 0, 24, 6).name(QStringLiteral("Pocet")).center().frame().size(8);
    b.field(QStringLiteral("Registracni_cislo"), 82, 0, 50, 6).name(QStringLiteral("Registracni")).center().frame().size(8);
    b.field(QStringLiteral("Kod_zeme"), 132, 0, 18, 6).name(QStringLiteral("Zeme")).center().frame().size(8);
    b.field(QStringLiteral("Konecny_stav"), 150, 0, 40, 6).name(QStringLiteral("Stav")).center().frame().size(8);
    b.text(QStringLiteral("Počet prasnic ke konci měsíce v hospodářství:"), 12, 0, 120, 6).name(QStringLiteral("PrasniceText")).size(8);
    b.field(QStringLiteral("Konecny_stav"), 150, 0, 40, 6).name(QStringLiteral("PrasniceStav")).center().size(8);
    b.page_footer(6).field(QStringLiteral("'konec stránky: ' + PAGE"), w - 60, 1, 60, 5).right();
    return b.build();
}

report::DataSources pig_report_form_sources(const QList<PigRegisterFile>& files) {
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{"Staj_UE", "RegCislo", "Datum", "Kod_udalosti", "Pocet_zvirat",
                                                                    "Registracni_cislo", "Kod_zeme", "Konecny_stav",
                                                                    "Jsou_to_prasnice"});
    for (const PigRegisterFile& f : files) {
        for (const QString& line : f.lines) {
            const bool sows = line.mid(18, 21) == QString(21, QLatin1Char('0'));
            rows->add_row({f.holding, spaced(f.holding), spaced(line.mid(8, 4) + line.mid(14, 2)), spaced(line.mid(16, 2)),
                           spaced(line.mid(18, 5)), spaced(line.mid(23, 8)), spaced(QStringLiteral("000")),
                           spaced(line.mid(39, 5)), sows});
        }
    }
    report::DataSources sources;
    sources.add(QStringLiteral("ue_prasata"), std::move(rows));
    return sources;
}

} // namespace morvel::livestock
