#include "payroll/core/employees/card_info.h"

#include "payroll/core/employees/card_rules.h"
#include "payroll/core/payroll_session.h"
#include "shared/core/text_format.h"
#include "shared/core/unnamed_caption.h"

#include <QDate>
#include <cmath>

namespace morvel::payroll {

namespace {

QString yes_no(const CardValues& c, const char* column) { return c.value(QLatin1String(column)).toBool() ? "ANO" : "ne"; }

QString or_dots(const CardValues& c, const QString& column, const QString& suffix = {}) {
    const long long v = c.value(column).toLongLong();
    return v == 0 ? QStringLiteral("...") : QString::number(v) + suffix;
}

QString amount2(double v, const QString& empty) {
    return std::fabs(v) <= 0.001 ? empty : format_grouped(v);
}

QString date_text(const CardValues& c, const char* column) {
    const QDate d = c.value(QLatin1String(column)).toDate();
    return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : QString();
}

QString social_text(int code, const PayrollSession& s) {
    switch (code) {
    case 1: return shortest_number(s.settings.employee_social_rate) + QStringLiteral(" %");
    case 2: return QStringLiteral("ne do 4500 Kč");
    case 3: return QStringLiteral("ne do 15000 Kč");
    case 4: return QStringLiteral("nikdy");
    case 5: return QStringLiteral("důchodce");
    default: return QStringLiteral("???");
    }
}

QString health_text(int code, const PayrollSession& s) {
    switch (code) {
    case 1: return shortest_number(s.settings.employee_health_rate) + QStringLiteral(" %");
    case 2: return QStringLiteral("minimální");
    case 3: return QStringLiteral("ne do 4500 Kč");
    case 4: return QStringLiteral("ne do %1 Kč").arg(s.settings.pensioner_health_exempt_amount);
    case 5: return QStringLiteral("nikdy");
    default: return QStringLiteral("???");
    }
}

QString tax_text(int code) {
    switch (code) {
    case 1: return QStringLiteral("dle zadání");
    case 2: return QStringLiteral("15 % do 10000 Kč");
    case 3: return QStringLiteral("15 % autoři");
    case 4: return QStringLiteral("15 % statut.");
    case 5: return QStringLiteral("nikdy");
    default: return QStringLiteral("???");
    }
}

QString disability_text(int code) {
    switch (code) {
    case 0: return QStringLiteral("INVALIDITA  NENÍ");
    case 1: return QStringLiteral("ČÁSTEČNÁ  INVALIDITA");
    case 2: return QStringLiteral("PLNÁ  INVALIDITA");
    case 3: return QStringLiteral("ZTP - P");
    case 4: return QStringLiteral("PLNÁ  INVALIDITA A ZTP - P");
    default: return QStringLiteral("???");
    }
}

} // namespace

std::array<InfoLines, 6> card_info(const CardValues& c, const PayrollSession& s, int children_advantage,
                                   const std::function<QString(int)>& insurer_name) {
    std::array<InfoLines, 6> pages;
    auto v = [&c](const char* column) { return c.value(QLatin1String(column)).toString(); };
    const QString discount = v("TYP_SLEVY_SOC").trimmed();
    const int fund = c.value(QStringLiteral("Cislo_penz_fondu")).toInt();
    pages[0] = {
        {QStringLiteral("Rodné číslo"), v("rc")},
        {QStringLiteral("Narozen"), date_text(c, "narozen")},
        {QStringLiteral("Ulice"), v("Ulice")},
        {QStringLiteral("Bydliště"), v("Bydliste")},
        {QStringLiteral("PSČ a pošta"), v("PSC") + QStringLiteral("  ") + v("Posta")},
        {QStringLiteral("Rodné příjmení"), v("Prijmeni_puvodni")},
        {QStringLiteral("Místo narození"), v("Misto_narozeni")},
        {QStringLiteral("Poměr od - do"), date_text(c, "pomer_od") + QStringLiteral(" - ") + date_text(c, "pomer_do")},
        {QStringLiteral("Roční zúčtování"), yes_no(c, "Rocni_zuctovani")},
        {QStringLiteral("Prohlášení"), yes_no(c, "Podepsal_prohlaseni")},
        {QStringLiteral("Zaměstnanec"), yes_no(c, "Zamestnanec")},
        {QStringLiteral("Člen OS"), yes_no(c, "Clenstvi_OS")},
        {QStringLiteral("Důchodce"), yes_no(c, "Duchodce")},
        {QStringLiteral("Student"), yes_no(c, "Student")},
        {QStringLiteral("Osamělá osoba"), yes_no(c, "Osamela_osoba")},
        {QStringLiteral("Týdenní pracovní doba"), shortest_number(c.value(QStringLiteral("tpd")).toDouble()) + QStringLiteral(" hod.")},
        {QStringLiteral("Zdravotní pojišťovna"),
         QStringLiteral("%1 (%2)").arg(insurer_name(c.value(QStringLiteral("Cislo_zdrav_poj")).toInt())).arg(v("Cislo_zdrav_poj"))},
        {QStringLiteral("Penzijní fond"), fund == 0 ? QStringLiteral("žádný penzijní fond")
                                                    : QStringLiteral("%1 (%2)").arg(insurer_name(fund)).arg(fund)},
        {QStringLiteral("Typ slevy zaměstnance"), discount.isEmpty() ? QStringLiteral("nemá") : discount},
    };
    InfoLines& pay = pages[1];
    pay << std::pair{QStringLiteral("Stálý plat"), or_dots(c, QStringLiteral("Staly_plat"), QStringLiteral("  Kč"))};
    for (int i = 0; i < 5; ++i) {
        const QString caption = s.settings.evaluation_texts[i].trimmed();
        pay << std::pair{shown_caption(caption, QStringLiteral("Osobní ohodnocení %1").arg(i + 1)),
                         or_dots(c, QStringLiteral("Os_oh_%1").arg(i + 1), QStringLiteral("  Kč"))};
    }
    const int save_column = c.value(QStringLiteral("Cely_plat_sporit")).toInt();
    const int previous = c.value(QStringLiteral("Cislo_min_rok")).toInt();
    pay << std::pair{QStringLiteral("Středisko"), or_dots(c, QStringLiteral("Stredisko"))}
        << std::pair{QStringLiteral("Výkon"), or_dots(c, QStringLiteral("Vykon"))}
        << std::pair{QStringLiteral("Osobní účet"), or_dots(c, QStringLiteral("Osobni_ucet"))}
        << std::pair{QStringLiteral("Plat spořit do sloupce"), save_column == 0 ? QStringLiteral("ne") : QString::number(save_column)}
        << std::pair{QStringLiteral("Sazba za osobní třídu"),
                     amount2(c.value(QStringLiteral("Sazba_OT")).toDouble(), {}) + (std::fabs(c.value(QStringLiteral("Sazba_OT")).toDouble()) > 0.001 ? QStringLiteral(" Kč") : QString())}
        << std::pair{QStringLiteral("Číslo nyní / minulý rok"),
                     v("Cislo") + QStringLiteral(" / ") + (previous == 0 ? QStringLiteral("nebyl") : QString::number(previous))}
        << std::pair{QStringLiteral("Nevyčerpaná dovolená (dny, hodiny)"),
                     shortest_number(c.value(QStringLiteral("Dovolena_nevycerpano")).toDouble()) + QStringLiteral(", ") +
                         shortest_number(c.value(QStringLiteral("DOVOLENA_NEVYCERPANO_HOD")).toDouble())}
        << std::pair{QStringLiteral("Nárok na dovolenou"), shortest_number(c.value(QStringLiteral("Dovolena_narok")).toDouble())}
        << std::pair{QStringLiteral("Sociální pojištění"), social_text(c.value(QStringLiteral("Jake_socialni")).toInt(), s)}
        << std::pair{QStringLiteral("Zdravotní pojištění"), health_text(c.value(QStringLiteral("Jake_zdravotni")).toInt(), s)}
        << std::pair{QStringLiteral("Daň"), tax_text(c.value(QStringLiteral("Jaka_dan")).toInt())}
        << std::pair{QStringLiteral("Invalidita"), disability_text(c.value(QStringLiteral("Invalidita")).toInt())}
        << std::pair{QStringLiteral("Sleva poplatník"), or_dots(c, QStringLiteral("Odp_poplatnik"))}
        << std::pair{QStringLiteral("Sleva invalidita"), or_dots(c, QStringLiteral("Odp_invalidita"))}
        << std::pair{QStringLiteral("Sleva student"), or_dots(c, QStringLiteral("Odp_ostatni"))}
        << std::pair{QStringLiteral("Mzdu bude zdaňovat pracovník číslo"), or_dots(c, QStringLiteral("Kdo_plati_dan"))}
        << std::pair{QStringLiteral("Slevy na děti"), QString::number(children_advantage)};
    pages[2] << std::pair{QStringLiteral("Text na mzdovém listu"), v("Text_ml")};
    for (int i = 0; i < 10; ++i)
        pages[2] << std::pair{QStringLiteral("%1.  %2").arg(i + 1).arg(shown_caption(s.settings.optional_aspect_names[i],
                                                                                       QStringLiteral("Hledisko %1").arg(i + 1))),
                              or_dots(c, QStringLiteral("Volit_%1").arg(i + 1))};
    const int children = c.value(QStringLiteral("CSSZ104")).toInt();
    const double income = c.value(QStringLiteral("CSSZ108")).toDouble();
    pages[3] = {{QStringLiteral("Stát"), v("CSSZ101")},
                {QStringLiteral("Pohlaví"), v("CSSZ102")},
                {QStringLiteral("Rodinný stav"), v("CSSZ103")},
                {QStringLiteral("Počet dětí"), children < 1 ? QString() : QString::number(children)},
                {QStringLiteral("Státní občanství"), v("CSSZ105")},
                {QStringLiteral("Druh činnosti"), activity_kind_text(v("Cssz_druh_cinnosti"))},
                {QStringLiteral("Místo výkonu"), v("CSSZ107")},
                {QStringLiteral("Předpokl. příjem"), std::fabs(income) <= 0.001 ? QString() : shortest_number(income)},
                {QStringLiteral("Důchod"), v("CSSZ111")},
                {QStringLiteral("Pobírán od"), v("CSSZ112")},
                {QStringLiteral("Předchozí příjmení"), v("CSSZ113")},
                {QStringLiteral("Skutečný nástup"), v("CSSZ114")}};
    pages[4] << std::pair{QStringLiteral("Prosinec minulého roku"), amount2(c.value(QStringLiteral("Prum_nemoc_0")).toDouble(), QStringLiteral(".."))};
    for (int m = 1; m <= 12; ++m)
        pages[4] << std::pair{QStringLiteral("Nemoc %1").arg(m), amount2(c.value(QStringLiteral("Prum_nemoc_%1").arg(m)).toDouble(), QStringLiteral(".."))};
    pages[4] << std::pair{QStringLiteral("Minulý rok %1 - 4. čtvrtletí").arg(s.year - 1),
                          shortest_number(c.value(QStringLiteral("PdovD4min")).toDouble()) + QStringLiteral(" / ") +
                              shortest_number(c.value(QStringLiteral("PdovH4min")).toDouble())};
    for (int q = 1; q <= 4; ++q)
        pages[4] << std::pair{QStringLiteral("Aktuální rok %1 - %2. čtvrtletí").arg(s.year).arg(q),
                              shortest_number(c.value(QStringLiteral("PdovD%1akt").arg(q)).toDouble()) + QStringLiteral(" / ") +
                                  shortest_number(c.value(QStringLiteral("PdovH%1akt").arg(q)).toDouble())};
    const std::pair<const char*, const char*> foreigner[] = {
        {"CSSZ121", "Ulice pobytu"},       {"CSSZ123", "Č.p. pobytu"},      {"CSSZ122", "Obec pobytu"},
        {"CSSZ124", "PSČ pobytu"},         {"CSSZ131", "Cizozemský nositel"}, {"CSSZ137", "Cizozemské číslo pojištěnce"},
        {"CSSZ132", "Ulice nositele"},     {"CSSZ134", "Č.p. nositele"},    {"CSSZ133", "Obec nositele"},
        {"CSSZ135", "Post Code"},          {"CSSZ136", "Stát nositele"}};
    for (const auto& [column, caption] : foreigner) pages[5] << std::pair{QString::fromUtf8(caption), v(column)};
    return pages;
}

} // namespace morvel::payroll
