#include "assets/core/card/asset_card_checks.h"

#include "ledger/core/entry/code_list_lookups.h"

namespace morvel::assets {

namespace {

bool any_month_depreciated(const AssetCardEntries& card) {
    for (int m = 1; m <= 12; ++m)
        if (card.amount(month_depreciation_column(m)) != 0) return true;
    return false;
}

void check_output(const AssetCardEntries& card, const AssetCardRules& rules, QStringList& problems) {
    if (card.given(QStringLiteral("Ucetni_procento")) && !card.given(QStringLiteral("Vykon")))
        problems << QStringLiteral("výkon pro účetní odpisy");
    const QString output = QString::number(card.whole(QStringLiteral("Vykon")).value_or(0));
    const QString centre = QString::number(card.whole(QStringLiteral("Stredisko")).value_or(0));
    switch (ledger::check_output(rules.outputLines, output, centre)) {
    case ledger::Lookup::Missing: problems << QStringLiteral("Výkon není povolen."); break;
    case ledger::Lookup::CentreRefused: problems << QStringLiteral("Výkon nemá povolené středisko."); break;
    case ledger::Lookup::Ok: break;
    }
}

const QStringList& tax_columns() {
    static const QStringList columns{"Vstupni_cena_danova_11", "Povyseni",  "Opravky_danove_11",
                                     "Danova_skupina",         "Danove_procento", "Ktery_rok",
                                     "Rok_zvyseni_vstupni_ceny"};
    return columns;
}

void check_tax_values(const AssetCardEntries& card, const AssetCardRules& rules, QStringList& problems) {
    const int year = rules.accounting_year;
    if (!card.given(QStringLiteral("Vstupni_cena_danova_11"))) problems << QStringLiteral("vstupní cena daňová");
    if (card.amount(QStringLiteral("Vstupni_cena_danova_11")) + card.amount(QStringLiteral("Povyseni"))
        < card.amount(QStringLiteral("Opravky_danove_11")))
        problems << QStringLiteral("oprávky D > než vstupní cena D");
    const std::optional<int> group = card.whole(QStringLiteral("Danova_skupina"));
    if (!group) problems << QStringLiteral("odpisová skupina daňová");
    else if (!((*group >= 0 && *group <= 6) || *group == 11)) problems << QStringLiteral("nestandardní odpis. skup. daňová");
    const bool percent = card.given(QStringLiteral("Danove_procento"));
    const std::optional<int> accelerated = card.whole(QStringLiteral("Ktery_rok"));
    if (!percent && !accelerated) problems << QStringLiteral("údaj pro daňový odpis");
    if (percent && accelerated) problems << QStringLiteral("daňový odpis:") << QStringLiteral("- zadáno současně % i rok");
    const std::optional<int> placed = card.whole(QStringLiteral("Rok_zarazeni"));
    const std::optional<int> increased = card.whole(QStringLiteral("Rok_zvyseni_vstupni_ceny"));
    if (increased && placed && !(*placed < *increased && *increased < year))
        problems << QStringLiteral("Rok zvýšení vstupní ceny daňové.");
    // An increase of 0 is no increase.
    if (card.amount(QStringLiteral("Povyseni")) > 0 && card.text(QStringLiteral("Ktery_rok")).trimmed() != QLatin1String("1")
        && !percent)
        problems << QStringLiteral("Je-li zadané povýšení PH,") << QStringLiteral("   musí být rok u zrychleného odpisu 1.");
    if (accelerated && placed && *accelerated > year - *placed + 1)
        problems << QStringLiteral("Rok zrychleného odpisu musí být")
                 << QStringLiteral("   v intervalu 1 až %1 .").arg(year - *placed + 1);
}

} // namespace

QStringList asset_card_problems(const AssetCardEntries& card, const AssetCardRules& rules) {
    QStringList problems;
    if (!card.given(QStringLiteral("Inv_cislo"))) problems << QStringLiteral("inventární číslo");
    if (!card.given(QStringLiteral("Nazev"))) problems << QStringLiteral("název");
    if (!card.given(QStringLiteral("Vstupni_cena_ucetni_11"))) problems << QStringLiteral("vstupní cena účetní");
    if (card.amount(QStringLiteral("Vstupni_cena_ucetni_11"))
        < card.amount(QStringLiteral("Opravky_ucetni_11")) + card.amount(QStringLiteral("zbytkova_hodnota")))
        problems << QStringLiteral("oprávky Ú > než vstupní cena Ú");
    if (!card.given(QStringLiteral("Ucetni_skupina"))) problems << QStringLiteral("účetní skupina");
    if (!card.given(QStringLiteral("Odpisova_skupina"))) problems << QStringLiteral("odpisová skupina účetní");
    const int placed_month = card.whole(QStringLiteral("Mesic_zarazeni")).value_or(0);
    if (placed_month < 1 || placed_month > 12) problems << QStringLiteral("měsíc zařazení");
    if (const std::optional<int> placed = card.whole(QStringLiteral("Rok_zarazeni")); !placed)
        problems << QStringLiteral("rok zařazení");
    else if (*placed < 1900 || *placed > rules.accounting_year)
        problems << QStringLiteral("nestandardní rok zařazení");
    if (any_month_depreciated(card)) check_output(card, rules, problems);
    if (rules.tax_values_tracked) {
        check_tax_values(card, rules, problems);
    } else {
        for (const QString& column : tax_columns())
            if (card.given(column)) {
                problems << QStringLiteral("Nelze zadávat daňové hodnoty.");
                break;
            }
    }
    if (rules.correction) {
        const std::optional<int> disposal = card.whole(QStringLiteral("Mesic_vyrazeni"));
        if (card.given(QStringLiteral("Mesic_vyrazeni")) && (!disposal || *disposal < 1 || *disposal > 12))
            problems << QStringLiteral("měsíc vyřazení");
    }
    return problems;
}

std::array<bool, 12> locked_card_months(const AssetCardEntries& card, int accounting_year, bool correction) {
    std::array<bool, 12> locked{};
    if (!correction || card.given(QStringLiteral("Mesic_vyrazeni"))) {
        locked.fill(true);
        return locked;
    }
    const AssetHolding holding = card_holding(card, accounting_year);
    for (int m = 1; m <= 12; ++m) locked[m - 1] = !held_in_month(holding, m);
    return locked;
}

QString card_start_date(const AssetCardEntries& card, int accounting_year) {
    const int placed_year = card.whole(QStringLiteral("Rok_zarazeni")).value_or(0);
    const int month = placed_year < accounting_year ? 1 : card.whole(QStringLiteral("Mesic_zarazeni")).value_or(0);
    return QStringLiteral("1.%1.%2:").arg(month).arg(accounting_year);
}

void filter_classification_key(QChar& key, const QString& text) {
    if (key.unicode() < 32) return;  // editing keys
    if (text.size() >= 8) {
        key = QChar();
        return;
    }
    if (key == QLatin1Char('.') || key == QLatin1Char(',')) {
        if (text.size() != 2 && text.size() != 5) key = QChar();
        return;
    }
    if (!key.isDigit() || key.unicode() > 127) key = QChar();
}

} // namespace morvel::assets
