#include "service/core/morvel9/ledger_steps.h"

#include "service/core/morvel9/export_values.h"
#include "shared/core/address_lines.h"
#include "shared/core/bank_accounts.h"
#include "shared/core/company_numbers.h"
#include "shared/core/text_format.h"

namespace morvel::service {

namespace {

using T = ColumnType;

// A text worked out from one source text; a blank (null) field stays null.
TargetColumn text_from(const char* column, const char* field, QString (*rule)(const QString&), int width = 100) {
    return computed_column(column, T::Text, [field, rule](const SourceRows& row, const StepContext&) -> QVariant {
        const QVariant v = row(field);
        if (v.isNull()) return {};
        return rule(v.toString());
    }, width);
}

QString without_blanks(const QString& text) { return QString(text).remove(QLatin1Char(' ')); }

QVariant vat_rate(const SourceRows& row, const char* vat, const char* base) {
    return vat_rate_percent(row.number(vat), row.number(base));
}

// A blank centre slot counts as an empty one (-1), as a negative value does.
int centre_slot(const SourceRows& row, const char* field) {
    const QVariant v = row(field);
    return v.isNull() ? -1 : v.toInt();
}

TargetColumn allowed_centres_column() {
    return computed_column("strediska", T::Text, [](const SourceRows& row, const StepContext&) -> QVariant {
        static const char* const fields[] = {"St1", "St2", "St3", "St4", "St5", "St6", "St7", "St8", "St9", "St10"};
        std::array<int, 10> values{};
        for (int i = 0; i < 10; ++i) values[static_cast<size_t>(i)] = centre_slot(row, fields[i]);
        return allowed_centres_text(values, centre_slot(row, "Stod"), centre_slot(row, "Stdo"));
    }, 200);
}

TableStep journal_step() {
    TableStep s = make_table_step(QStringLiteral("uctovano"), QStringLiteral("ucet"), QStringLiteral("uctovano"), QStringLiteral("uctovano"));
    s.before_timestamps = {computed_column("uuid_master", T::Text, [](const SourceRows&, const StepContext&) {
        return QVariant();
    }, 36)};
    s.written_at = [](const SourceRows& row) { return positive_timestamp(row("Datum_Zapisu")); };
    s.columns = {
        integer_column("mesic", "Mesic_zuctovani"),
        integer_column("rok", "Rok_zuctovani"),
        integer_column("davka", "Davka"),
        integer_column("doklad", "Doklad"),
        date_column("vystaveno", "Datum_vystaveni"),
        date_column("splatno", "Datum_splatnosti"),
        date_column("plneni", "Datum_Zdanitelneho_plneni"),
        date_column("prijato", "DATUM_PD"),
        date_column("zauctovano", "Datum_Zuctovani"),
        integer_column("cislo_adresy", "Dod_odb"),
        text_column("nazev", "A1"),
        text_column("kontakt", "A2"),
        text_column("ulice", "A3"),
        text_from("obec", "A4", town_from_line),
        text_from("psc", "A4", postcode_from_line, 5),
        text_from("ico", "Dic", [](const QString& dic) { return ico_from_dic(without_blanks(dic)); }, 10),
        text_from("dic", "Dic", without_blanks, 20),
        text_from("banka_ucet", "Banka", text_before_slash, 50),
        text_from("banka_kod", "Banka", text_after_slash_padded, 50),
        rounded_column("castka", "Kcs", 2),
        rounded_column("castka_md", "Kcs_MD", 2),
        rounded_column("castka_dal", "Kcs_Dal", 2),
        small_column("su", "Su"),
        small_column("au", "Au"),
        small_column("stredisko", "St"),
        small_column("vykon", "Vykon"),
        integer_column("kalk_jed", "Kalk_jed"),
        rounded_column("nj1", "Nj1", 3),
        rounded_column("nj2", "Nj2", 3),
        text_column("poznamka", "Text"),
        small_column("k1", "DPH22_kod"),
        small_column("k2", "DPH5_kod"),
        small_column("k3", "DPH10_kod"),
        computed_column("s1", T::Float, [](const SourceRows& r, const StepContext&) { return vat_rate(r, "DPH22_Kcs", "DPH22_zaklad"); }),
        computed_column("s2", T::Float, [](const SourceRows& r, const StepContext&) { return vat_rate(r, "DPH5_Kcs", "DPH5_zaklad"); }),
        computed_column("s3", T::Float, [](const SourceRows& r, const StepContext&) { return vat_rate(r, "DPH10_kcs", "DPH10_zaklad"); }),
        float_column("z1", "DPH22_zaklad"),
        float_column("z2", "DPH5_zaklad"),
        float_column("z3", "DPH10_zaklad"),
        float_column("d1", "DPH22_Kcs"),
        float_column("d2", "DPH5_Kcs"),
        float_column("d3", "DPH10_kcs"),
        text_column("kh_sekce", "KH_SEKCE", 10),
        small_column("kh_predmet", "KH_PREDMET"),
        small_column("kh_rezim", "KH_REZIM"),
        boolean_column("kh_pomer", "KH_POMER"),
        boolean_column("kh_44", "KH_44ZDPH"),
        text_column("dph_doklad", "DPH_Doklad"),
        computed_column("cfa", T::Text, [](const SourceRows& r, const StepContext&) { return number_text(r("Cfa")); }, 30),
        text_column("puvod", "Puvod", 30),
    };
    return s;
}

QString empty_text(const SourceRows&, const StepContext&) { return QString(); }

TableStep addresses_step() {
    TableStep s = make_table_step(QStringLiteral("adresy"), QStringLiteral("ucet"), QStringLiteral("adresy"), QStringLiteral("adresy"));
    s.keeps_row = [](const SourceRows& row) { return row.integer("Cislo") != -1; };
    const auto empty = [](const char* column) { return computed_column(column, T::Text, empty_text); };
    s.columns = {
        text_column("nazev", "Radek1"),
        text_column("nazev_interni", "Zkraceny_nazev"),
        text_column("kontakt", "Radek2"),
        text_column("ulice", "Radek3"),
        text_column("obec", "Radek4"),
        text_from("psc", "Psc", format_postcode, 10),
        computed_column("ico", T::Text, [](const SourceRows& r, const StepContext&) -> QVariant {
            const QString ico = r.text("Ico").trimmed();
            return is_valid_ico(ico) ? ico : QString();
        }, 20),
        text_column("dic", "Dic", 20),
        empty("klice"),
        empty("email"),
        computed_column("poznamka", T::Text, [](const SourceRows& r, const StepContext&) -> QVariant {
            const QString ico = r.text("Ico").trimmed();
            if (ico.isEmpty() || is_valid_ico(ico)) return QString();
            return QStringLiteral("Původní neplatné IČO = ") + ico;
        }, 200),
        empty("udalosti"),
        empty("ukoly"),
        empty("pripomenout"),
        empty("dnazev"),
        empty("dkontakt"),
        empty("dulice"),
        empty("dobec"),
        empty("dpsc"),
        integer_column("cislo", "Cislo"),
        integer_column("su_odb", "Su_od"),
        integer_column("au_odb", "Au_od"),
        integer_column("su_dod", "Su_do"),
        integer_column("au_dod", "Au_do"),
        integer_column("st_odb", "St_od"),
        integer_column("st_dod", "St_do"),
        text_column("banka_ucet", "Bankovni_ucet", 50),
        computed_column("banka_kod", T::Text, [](const SourceRows& r, const StepContext&) -> QVariant {
            const QString code = r.text("Kod_banky").trimmed();
            return code.isEmpty() ? QString() : pad_left_char(code, 4, QLatin1Char('0'));
        }, 10),
    };
    return s;
}

TableStep chart_step() {
    TableStep s = make_table_step(QStringLiteral("osnova"), QStringLiteral("ucet"), QStringLiteral("osnova"), QStringLiteral("rozvrh"));
    s.columns = {
        integer_column("su", "Su"),
        integer_column("au", "Au"),
        text_column("nazev", "Nazev"),
        computed_column("aktivni", T::SmallInt,
                        [](const SourceRows& r, const StepContext&) { return account_class_code(r.text("Aktivni")); }),
        computed_column("priznani", T::Boolean, [](const SourceRows& r, const StepContext&) -> QVariant {
            return r.text("Priznani").compare(QLatin1String("ano"), Qt::CaseInsensitive) == 0;
        }),
        allowed_centres_column(),
    };
    return s;
}

TableStep cost_centres_step() {
    TableStep s = make_table_step(QStringLiteral("strediska"), QStringLiteral("ucet"), QStringLiteral("stredisk"), QStringLiteral("strediska"));
    s.columns = {
        integer_column("stredisko", "Stred"),
        computed_column("nazev", T::Text, [](const SourceRows& r, const StepContext&) -> QVariant {
            const QString name = r.text("Text").trimmed();
            return name.isEmpty() ? QStringLiteral("Středisko %1").arg(r.integer("Stred")) : name;
        }),
    };
    return s;
}

TableStep outputs_step() {
    TableStep s = make_table_step(QStringLiteral("vykony"), QStringLiteral("ucet"), QStringLiteral("vykony"), QStringLiteral("vykony"));
    s.columns = {integer_column("vykon", "Vykon"), text_column("nazev", "Text"), allowed_centres_column()};
    return s;
}

TableStep costing_units_step() {
    TableStep s = make_table_step(QStringLiteral("Kalkulační jednotky"), QStringLiteral("ucet"), QStringLiteral("kalk_jed"), QStringLiteral("kalk_jed"));
    s.columns = {integer_column("cislo", "Cislo"), text_column("nazev", "Text")};
    return s;
}

// A part of the 22-character account text by its character positions, blanks kept.
TargetColumn account_text_part(const char* column, int first, int length) {
    return computed_column(column, T::Text, [first, length](const SourceRows& r, const StepContext&) -> QVariant {
        return r.text("Ucty").mid(first - 1, length);
    }, 10);
}

TableStep preset_texts_step() {
    TableStep s = make_table_step(QStringLiteral("texty"), QStringLiteral("ucet"), QStringLiteral("texty"), QStringLiteral("texty"));
    s.columns = {
        text_column("nazev", "Text"),
        account_text_part("md_su", 1, 3),
        account_text_part("md_au", 4, 3),
        account_text_part("md_st", 7, 2),
        account_text_part("md_vy", 9, 3),
        account_text_part("dal_su", 12, 3),
        account_text_part("dal_au", 15, 3),
        account_text_part("dal_st", 18, 2),
        account_text_part("dal_vy", 20, 3),
    };
    return s;
}

TableStep previous_year_step() {
    TableStep s = make_table_step(QStringLiteral("min_rok"), QStringLiteral("ucet"), QStringLiteral("min_rok"), QStringLiteral("min_rok"));
    s.columns = {
        small_column("su", "U1"),
        small_column("au", "U2"),
        small_column("stredisko", "U3"),
        small_column("vykon", "U4"),
        rounded_column("castka_md", "Kcs_Md", 2),
        rounded_column("castka_dal", "Kcs_Dal", 2),
    };
    return s;
}

} // namespace

const QList<TableStep>& ledger_table_steps() {
    static const QList<TableStep> steps{journal_step(),  addresses_step(),     chart_step(),        cost_centres_step(),
                                        outputs_step(),  costing_units_step(), preset_texts_step(), previous_year_step()};
    return steps;
}

} // namespace morvel::service
