#include "service/core/morvel9/module_steps.h"

#include "service/core/morvel9/export_values.h"
#include "shared/core/action_error.h"
#include "shared/core/address_lines.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"
#include "stock/core/control/stock_control_record.h"

#include <QStringList>

#include <cmath>

namespace morvel::service {

namespace {

using T = ColumnType;

TableStep step(const char* label, const char* folder, const char* source, const char* target, QList<TargetColumn> columns) {
    return make_table_step(QString::fromUtf8(label), QLatin1String(folder), QLatin1String(source), QLatin1String(target),
                           std::move(columns));
}

TargetColumn value_column(const char* column, T type, QVariant (*rule)(const SourceRows&, const StepContext&), int width = 100) {
    return computed_column(column, type, rule, width);
}

QList<TargetColumn> optional_aspect_columns() {
    static const char* const names[][2] = {{"volit_1", "Volit_1"}, {"volit_2", "Volit_2"}, {"volit_3", "Volit_3"},
                                           {"volit_4", "Volit_4"}, {"volit_5", "Volit_5"}, {"volit_6", "Volit_6"},
                                           {"volit_7", "Volit_7"}, {"volit_8", "Volit_8"}, {"volit_9", "Volit_9"},
                                           {"volit_10", "Volit_10"}};
    QList<TargetColumn> out;
    for (const auto& n : names) out << integer_column(n[0], n[1]);
    return out;
}

TableStep banks_step() {
    return step("banky", "vuradur", "banka", "banky", {
        text_column("banka_nazev", "Banka"),
        text_column("banka_ucet", "Ucet", 50),
        value_column("banka_kod", T::Text, [](const SourceRows& r, const StepContext&) -> QVariant {
            return zero_pad(r.integer("Kod_banky"), 4);
        }, 10),
        value_column("stat_kod", T::Text, [](const SourceRows& r, const StepContext&) -> QVariant {
            const QVariant v = r("Kod_Statu");
            return v.isNull() ? QVariant() : QVariant(v.toString().toUpper());
        }, 10),
    });
}

TableStep delivery_points_step() {
    return step("odb_mist", "vuradur", "odb_mist", "odberna_mista",
                {integer_column("odberatel", "Odberatel"), small_column("odberne_misto", "Odb_misto"),
                 text_column("nazev", "Slovy")});
}

TableStep non_stock_items_step() {
    return step("fnespol", "vuradur", "fnespol", "neskladove_polozky", {
        text_column("nazev", "Text"),
        text_column("mj", "MJ", 10),
        float_column("mnozstvi", "Mnozstvi"),
        float_column("cena", "CenaBez"),
        float_column("celkem", "CelkemBez"),
        value_column("sleva", T::Float, [](const SourceRows& r, const StepContext&) -> QVariant {
            const double discount = r.number("Sleva");
            // A fraction is a share: 0.15 is 15 %; the noise of the product is no part of it.
            return discount < 1 ? round_decimal(discount * 100, 6) : discount;
        }),
        value_column("typ_slevy", T::SmallInt, [](const SourceRows& r, const StepContext&) -> QVariant {
            return r.number("Sleva") < 1 ? 0 : 1;
        }),
        float_column("sazba", "ProcDph"),
    });
}

TableStep stables_step() {
    return step("Stáje", "zodoziv", "staje", "staje", {
        integer_column("staj", "Staj"),
        text_column("nazev", "Nazev"),
        value_column("cislo_ue", T::Text, [](const SourceRows& r, const StepContext&) -> QVariant {
            const QVariant v = r("Cislo_UE");
            return v.isNull() ? QVariant() : QVariant(shortest_decimal_text(v.toDouble()));
        }, 20),
        text_column("znak_prasat", "Cislo_UE_prasata", 10),
    });
}

TableStep livestock_partners_step() {
    return step("Dodavatelé a odběratelé", "zodoziv", "dod_odb", "dod_odb", {
        value_column("cislo", T::BigInt, [](const SourceRows& r, const StepContext&) -> QVariant {
            const QVariant v = r("Dod_odb");
            return v.isNull() ? QVariant() : QVariant(static_cast<qint64>(std::trunc(v.toDouble())));
        }),
        text_column("nazev", "Nazev"),
    });
}

TableStep livestock_movement_types_step() {
    return step("Druhy pohybů zvířat", "zodoziv", "pohyby", "druhy_pohybu_zvirat",
                {integer_column("cislo", "Cislo"), text_column("nazev", "Nazev"), integer_column("cislo_ue", "Cislo_UE"),
                 boolean_column("kusy_zadavat", "Kusy_zadavat"), boolean_column("kilogramy_zadavat", "Kilogramy_zadavat"),
                 integer_column("predsazovat_cenu", "predsazovat_cenu")});
}

TableStep livestock_categories_step() {
    return step("Kategorie zvířat", "zodoziv", "kateg", "kategorie", {
        integer_column("cislo", "Cislo"),
        text_column("nazev", "Nazev"),
        text_column("skp", "Skp", 20),
        integer_column("su", "SU"),
        integer_column("au", "AU"),
        integer_column("vykon", "Vykon"),
        float_column("cena_prichovku", "Cena_prichovku"),
        float_column("cena_prirustku", "Cena_prirustku"),
        integer_column("jaka_cena", "Jaka_cena"),
        integer_column("jaka_evidence", "Jaka_evidence"),
        text_column("povolene_pohyby", "povolene_pohyby", 250),
        text_column("povolene_prevody", "povolene_prevody", 250),
        text_column("povolene_staje", "povolene_staje", 250),
        text_column("prevody_staj_stredisko", "prevody_staj_stredisko", 250),
        boolean_column("je_ue", "je_UE"),
        integer_column("ucetni_skupina", "Ucetni_skupina"),
        float_column("ucetni_procento", "Ucetni_procento"),
        integer_column("danova_skupina", "Danova_skupina"),
        float_column("danove_procento", "Danove_procento"),
        integer_column("ktery_rok", "Ktery_rok"),
        integer_column("ucetni_odpisova_skupina", "Ucetni_odpisova_skupina"),
    });
}

TableStep livestock_posting_rules_step() {
    return step("Předpis zvířat", "zodoziv", "predpis", "predpis_zvirat",
                {small_column("kategorie", "Kategorie"), small_column("pohyb", "Pohyb"), small_column("md_su", "U1"),
                 small_column("md_au", "U2"), small_column("md_st", "U3"), small_column("md_vy", "U4"),
                 small_column("dal_su", "U5"), small_column("dal_au", "U6"), small_column("dal_st", "U7"),
                 small_column("dal_vy", "U8"), small_column("jaka_hodnota", "Jaka_hodnota"),
                 boolean_column("uctovat_nj", "NJ")});
}

TableStep blocked_wages_step() {
    QList<TargetColumn> columns{
        value_column("mesic", T::Integer, [](const SourceRows&, const StepContext& c) -> QVariant { return c.month; }),
        integer_column("cislo_pracovnika", "Cislo_pracovnika")};
    static const char* const fields[] = {"socialni_zaklad_abs", "socialni_zaklad_dif", "socialni_abs", "socialni_dif",
                                         "zdravotni_zaklad_abs", "zdravotni_zaklad_dif", "zdravotni_abs", "zdravotni_dif",
                                         "dan_zaklad_abs", "dan_zaklad_dif", "dan_abs", "dan_dif"};
    for (const char* field : fields) columns << integer_column(field, field);
    TableStep s = step("blok", "mzdy", "blok", "blok", columns);
    s.month_label = QStringLiteral("Blok");
    return s;
}

TableStep gross_wages_step() {
    QList<TargetColumn> columns{
        integer_column("mesic", "Mesic"),
        integer_column("cislo_pracovnika", "Cislo_pracovnika"),
        text_column("prijmeni", "Prijmeni"),
        text_column("jmeno", "Jmeno"),
        integer_column("modul", "Modul"),
        integer_column("sloupec", "Sloupec"),
        text_column("sloupec_slovy", "Sloupec_slovy"),
        float_column("dny_od", "Dny_od"),
        float_column("dny_neod", "Dny_neod"),
        float_column("hod_od", "Hod_od"),
        float_column("hod_neod", "Hod_neod"),
        float_column("hod_vedl", "Hod_vedl"),
        value_column("datum", T::Date, [](const SourceRows& r, const StepContext& c) {
            return gross_wage_date(r.text("Datum"), c.year);
        }),
        integer_column("stredisko", "Stredisko"),
        integer_column("vykon", "Vykon"),
        integer_column("stroj", "Stroj"),
        float_column("kc1", "Kc1"),
        float_column("kc2", "Kc2"),
        float_column("kc3", "Kc3"),
        float_column("kc4", "Kc4"),
        float_column("kc_cel", "Kc_cel"),
        text_column("poznamka", "Text"),
    };
    columns << optional_aspect_columns();
    TableStep s = step("hrube", "mzdy", "hrube", "hrube", columns);
    s.month_label = QStringLiteral("Hrube");
    return s;
}

TableStep pay_lists_step() {
    QList<TargetColumn> columns{integer_column("mesic", "Mesic"),
                                integer_column("cislo_pracovnika", "Cislo_pracovnika"),
                                text_column("prijmeni", "Prijmeni"),
                                text_column("jmeno", "Jmeno"),
                                integer_column("modul", "Modul"),
                                integer_column("sloupec", "Sloupec"),
                                text_column("co_je_to", "Co_je_to"),
                                float_column("hodnota", "Hodnota"),
                                text_column("poznamka", "Poznamka", 250)};
    columns << optional_aspect_columns();
    TableStep s = step("Listin", "mzdy", "listin", "listin", columns);
    s.month_label = QStringLiteral("Listin");
    return s;
}

TableStep machines_step() {
    return step("stroje", "mzdy", "stroje", "stroje",
                {integer_column("stroj", "Stroj"), integer_column("su", "Su"), integer_column("au", "Au"),
                 integer_column("st", "St"), integer_column("vykon", "Vykon"), float_column("sazba", "Sazba")});
}

TableStep stock_movement_types_step() {
    TableStep s = step("druh_poh (zasoby)", "zudodo", "druh_poh", "druhy_pohybu", {
        integer_column("pohyb", "pohyb"),
        text_column("nazev", "Nazev"),
        value_column("druh", T::Integer, [](const SourceRows& r, const StepContext& c) -> QVariant {
            return stock_movement_kind(*c.stock, r.integer("pohyb"));
        }),
    });
    s.reads_stock_control_record = true;
    return s;
}

TableStep material_groups_step() {
    TableStep s = step("mat. skupiny", "zudodo", "skupiny", "mat_skupiny", {
        integer_column("skupina", "Skupina"),
        text_column("nazev", "Nazev"),
        float_column("proc_dph", "proc_dph"),
        float_column("proc_a", "proc_skl_A"),
        float_column("proc_b", "proc_skl_B"),
        float_column("proc_c", "proc_skl_C"),
        value_column("zaradit_do_fakturace", T::Boolean, [](const SourceRows& r, const StepContext& c) -> QVariant {
            return material_group_invoiced(*c.stock, r.integer("Skupina"));
        }),
    });
    s.reads_stock_control_record = true;
    return s;
}

TableStep price_list_step() {
    QList<TargetColumn> columns{integer_column("sklad", "sklad"),
                                integer_column("mat_skupina", "mat_sk"),
                                text_column("nomenklatura", "Nomenklatura"),
                                text_column("nazev", "Nazev"),
                                text_column("mj", "MJ", 10),
                                float_column("dph_proc", "proc_DPH"),
                                float_column("mnozstvi", "mnozstvi"),
                                float_column("skladova_bez", "cena_skladova"),
                                float_column("skladova_celkem", "Kcs_celkem")};
    static const char* const levels[][6] = {
        {"prirazka_proc_a", "prirazka_a", "prodejni_bez_a", "prodejni_dph_a", "prodejni_vcetne_a", "A"},
        {"prirazka_proc_b", "prirazka_b", "prodejni_bez_b", "prodejni_dph_b", "prodejni_vcetne_b", "B"},
        {"prirazka_proc_c", "prirazka_c", "prodejni_bez_c", "prodejni_dph_c", "prodejni_vcetne_c", "C"}};
    static const char* const fields[][5] = {
        {"proc_skl_prir_A", "skladova_prirazka_A", "prodejni_cena_bez_DPH_A", "DPH_A", "prodejni_cena_s_DPH_A"},
        {"proc_skl_prir_B", "skladova_prirazka_B", "prodejni_cena_bez_DPH_B", "DPH_B", "prodejni_cena_s_DPH_B"},
        {"proc_skl_prir_C", "skladova_prirazka_C", "prodejni_cena_bez_DPH_C", "DPH_C", "prodejni_cena_s_DPH_C"}};
    for (int level = 0; level < 3; ++level)
        for (int i = 0; i < 5; ++i) columns << float_column(levels[level][i], fields[level][i]);
    columns << date_column("posl_prijem_datum", "posl_prijem_datum")
            << integer_column("posl_prijem_doklad", "posl_prijem_doklad")
            << integer_column("posl_prijem_pohyb", "posl_prijem_pohyb")
            << date_column("posl_vydej_datum", "posl_vydej_datum")
            << integer_column("posl_vydej_doklad", "posl_vydej_doklad")
            << integer_column("posl_vydej_pohyb", "posl_vydej_pohyb");
    return step("cenik", "zudodo", "cenik", "cenik", columns);
}

QVariant town_of_fourth_line(const SourceRows& r, const StepContext&) {
    const QVariant v = r("adr4");
    return v.isNull() ? QVariant() : QVariant(town_from_line(v.toString()));
}

QVariant postcode_of_fourth_line(const SourceRows& r, const StepContext&) {
    const QVariant v = r("adr4");
    return v.isNull() ? QVariant() : QVariant(postcode_from_line(v.toString()));
}

TableStep stock_movements_step() {
    return step("pohyby zásob", "zudodo", "pohyby", "pohyby_zasob", {
        integer_column("ucetni_obdobi", "ucetni_obdobi"),
        integer_column("pohyb", "pohyb"),
        date_column("datum", "datum"),
        integer_column("sklad", "sklad"),
        integer_column("mat_sk", "mat_sk"),
        text_column("nomenklatura", "Nomenklatura"),
        text_column("nazev", "Nazev"),
        text_column("mj", "MJ", 10),
        integer_column("doklad", "doklad"),
        float_column("mnozstvi", "mnozstvi"),
        float_column("cena", "cena"),
        float_column("cena_celkem", "celkem_Kc"),
        integer_column("stredisko", "Stredisko"),
        integer_column("vykon", "Vykon"),
        text_column("popis", "Text"),
        float_column("stav_mnozstvi", "stav_mno"),
        float_column("stav_cena", "stav_Kc"),
        integer_column("ind_1", "ind_1"),
        integer_column("ind_2", "ind_2"),
        integer_column("ind_3", "ind_3"),
        integer_column("ind_4", "ind_4"),
        integer_column("odb_misto", "odb_misto"),
        integer_column("cislo_adresy", "odberatel"),
        text_column("firma", "adr1"),
        text_column("kontakt", "adr2"),
        text_column("ulice", "adr3"),
        value_column("obec", T::Text, town_of_fourth_line),
        value_column("psc", T::Text, postcode_of_fourth_line, 5),
        float_column("prodejni_bez_dph", "prodejni_cena_bez_DPH"),
        float_column("sazba_dph", "procento_DPH"),
        value_column("cfa", T::Text, [](const SourceRows& r, const StepContext&) { return number_text(r("cis_fa")); }, 30),
        value_column("dod_list", T::Text, [](const SourceRows& r, const StepContext&) { return number_text(r("dod_list")); }, 30),
        integer_column("davka", "polozka_ucetnictvi"),
    });
}

TableStep stock_posting_rules_step() {
    return step("předpis zásob", "zudodo", "pred_zas", "pred_zas", {
        integer_column("mat_sk", "mat_sk"),
        integer_column("druh_poh", "druh_poh"),
        value_column("su", T::Integer, [](const SourceRows& r, const StepContext&) -> QVariant { return parse_account_text(r.text("predpis")).su; }),
        value_column("au", T::Integer, [](const SourceRows& r, const StepContext&) -> QVariant { return parse_account_text(r.text("predpis")).au; }),
        value_column("nj", T::Integer, [](const SourceRows& r, const StepContext&) -> QVariant { return parse_account_text(r.text("predpis")).nj; }),
    });
}

} // namespace

int stock_movement_kind(const stock::StockControlRecord& record, int movement) {
    if (movement == record.transfer_plus || movement == record.transfer_minus) return 3;
    if (movement >= record.issue_from && record.invoiced_codes.holds(movement)) return 2;
    if (movement >= record.issue_from) return 1;
    return 0;
}

bool material_group_invoiced(const stock::StockControlRecord& record, int group) {
    return record.invoiced_groups[0].holds(group) || record.invoiced_groups[1].holds(group);
}

QVariant gross_wage_date(const QString& day_and_month, int year) {
    const QString text = day_and_month.trimmed();
    if (text.size() != 6) return {};
    const QStringList parts = (text + QString::number(year)).split(QLatin1Char('.'));
    QDate date;
    if (parts.size() == 3) {
        bool day_ok = false, month_ok = false, year_ok = false;
        const int d = parts[0].toInt(&day_ok);
        const int m = parts[1].toInt(&month_ok);
        const int y = parts[2].toInt(&year_ok);
        if (day_ok && month_ok && year_ok && y >= 1 && y <= 9999) date = QDate(y, m, d);
    }
    if (!date.isValid())
        throw ActionError(QStringLiteral("Datum „%1“ hrubé mzdy nelze převést na datum roku %2.").arg(text).arg(year));
    return date;
}

const QList<TableStep>& module_table_steps() {
    static const QList<TableStep> steps{
        banks_step(),
        delivery_points_step(),
        non_stock_items_step(),
        step("mistnosti", "inv_maj", "mistnost", "mistnosti", {integer_column("cislo", "Cislo"), text_column("nazev", "Nazev")}),
        step("osoby", "inv_maj", "osoby", "osoby", {integer_column("cislo", "Cislo"), text_column("jmeno", "Jmeno")}),
        stables_step(),
        livestock_partners_step(),
        livestock_movement_types_step(),
        livestock_categories_step(),
        livestock_posting_rules_step(),
        blocked_wages_step(),
        gross_wages_step(),
        pay_lists_step(),
        machines_step(),
        stock_movement_types_step(),
        material_groups_step(),
        price_list_step(),
        stock_movements_step(),
        stock_posting_rules_step()};
    return steps;
}

} // namespace morvel::service
