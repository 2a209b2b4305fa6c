#include "ledger/core/filings/vat_return_filing.h"

#include "ledger/core/filings/tax_filer.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <QRegularExpression>

namespace morvel::ledger {

namespace {

struct FieldAttribute {
    const char* attribute;
    const char* field;
};

// Each record's attributes with the form field each one shows, in the order they are written.
const QList<FieldAttribute> veta1{
    {"obrat23", "1a"},     {"dan23", "1b"},        {"dan5", "2b"},         {"dan_dzb23", "7b"},    {"dan_dzb5", "8b"},
    {"dan_pdop_nrg", "9b"}, {"dan_psl23_e", "5b"}, {"dan_psl23_z", "12b"}, {"dan_psl5_e", "6b"},   {"dan_psl5_z", "13b"},
    {"dan_pzb23", "3b"},   {"dan_pzb5", "4b"},     {"dan_rpren23", "10b"}, {"dan_rpren5", "11b"},  {"dov_zb23", "7a"},
    {"dov_zb5", "8a"},     {"obrat5", "2a"},       {"p_dop_nrg", "9a"},    {"p_sl23_e", "5a"},     {"p_sl23_z", "12a"},
    {"p_sl5_e", "6a"},     {"p_sl5_z", "13a"},     {"p_zb23", "3a"},       {"p_zb5", "4a"},        {"rez_pren23", "10a"},
    {"rez_pren5", "11a"}};
const QList<FieldAttribute> veta2{{"dod_dop_nrg", "23"}, {"dod_zb", "20"},     {"pln_ost", "26"},   {"pln_rez_pren", "25"},
                                  {"pln_sluzby", "21"},  {"pln_vyvoz", "22"}, {"pln_zaslani", "24"}};
const QList<FieldAttribute> veta3{
    {"dov_osv", "32"}, {"opr_dluz", "34"}, {"opr_verit", "33"}, {"tri_dozb", "31"}, {"tri_pozb", "30"}};
const QList<FieldAttribute> veta4{
    {"dov_cu", "42a"},      {"nar_maj", "47a"},      {"nar_zdp23", "43a"},  {"nar_zdp5", "44a"},      {"od_maj", "47b"},
    {"od_zdp23", "43b"},    {"od_zdp5", "44b"},      {"odkr_maj", "47c"},   {"odkr_zdp23", "43c"},    {"odkr_zdp5", "44c"},
    {"odp_cu", "42c"},      {"odp_cu_nar", "42b"},   {"odp_rez_nar", "45a"}, {"odp_rezim", "45b"},    {"odp_sum_kr", "46b"},
    {"odp_sum_nar", "46a"}, {"odp_tuz23", "40c"},    {"odp_tuz23_nar", "40b"}, {"odp_tuz5", "41c"},   {"odp_tuz5_nar", "41b"},
    {"pln23", "40a"},       {"pln5", "41a"}};
const QList<FieldAttribute> veta5{{"koef_p20_nov", "52a"}, {"koef_p20_vypor", "53a"}, {"odp_uprav_kf", "52b"},
                                  {"pln_nkf", "51a"},      {"plnosv_kf", "50"},       {"plnosv_nkf", "51b"},
                                  {"vypor_odp", "53b"}};
const QList<FieldAttribute> veta6{{"dan_vrac", "61"}, {"dan_zocelk", "62"}, {"dano", "66"},       {"dano_da", "64"},
                                  {"dano_no", "65"},  {"odp_zocelk", "63"}, {"uprav_odp", "60"}};

// The form shows the coefficients as fractions (0,95); the portal takes them in per cent with at
// most two decimals (95). A text that is no number goes as it is, for the check to name it.
QString coefficient_percent(const QString& shown) {
    QString t = shown.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double fraction = t.toDouble(&ok);
    return ok ? epo_amount(fraction * 100, 2) : shown.trimmed();
}

// A field left blank, and one showing exactly "0", give no attribute: the portal takes a missing
// amount as nothing and refuses an empty one.
EpoRecord amounts(const char* element, const QList<FieldAttribute>& list, const VatReturnFields& fields) {
    EpoRecord r{QString::fromLatin1(element), {}, {}};
    for (const FieldAttribute& a : list) {
        const QString field = QString::fromLatin1(a.field);
        QString value = fields.value(field).trimmed();
        if (value == QLatin1String("0")) value.clear();
        if (!value.isEmpty() && (field == QLatin1String("52a") || field == QLatin1String("53a")))
            value = coefficient_percent(value);
        r.number(QString::fromLatin1(a.attribute), value);
    }
    return r;
}

QString return_kind(const VatReturnPrint& f) {
    if (f.regular) return f.corrective ? QStringLiteral("O") : QStringLiteral("B");
    if (f.supplementary) return f.corrective ? QStringLiteral("E") : QStringLiteral("D");
    return {};
}

// "5.3.2025" -> "05.03.2025"; a text that is no date stays for the check to name it.
QString padded_date(const QString& shown) {
    const QDate d = QDate::fromString(shown.trimmed(), QStringLiteral("d.M.yyyy"));
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : shown.trimmed();
}

// The portal wants the code of the main activity from the CZ-NACE list: up to six digits.
QString activity_code_fault(const QString& code) {
    if (code.trimmed().isEmpty())
        return QStringLiteral("vyplňte kód hlavní ekonomické činnosti (CZ-NACE) v Základních parametrech na záložce "
                              "\"Finanční úřad\"");
    if (!QRegularExpression(QStringLiteral("^[0-9]{1,6}$")).match(code.trimmed()).hasMatch())
        return QStringLiteral("kód činnosti CZ-NACE \"%1\" musí mít 1 až 6 číslic").arg(code.trimmed());
    return {};
}

EpoRecord veta_d(const VatReturnFiling& filing) {
    const VatReturnPrint& f = filing.form;
    const QString kind = return_kind(f);
    const bool additional = kind == QLatin1String("D") || kind == QLatin1String("E");
    static const QStringList payer_types{QStringLiteral("P"), QStringLiteral("I"), QStringLiteral("S")};
    const int payer = f.header.payer_type;
    // The year of a return for a range of days is that of its first day.
    QString year = f.period.year.trimmed();
    if (year.isEmpty()) year = padded_date(f.period.from).right(4);
    EpoRecord r{QStringLiteral("VetaD"), {}, {}};
    r.required(QStringLiteral("dapdph_forma"), kind)
        .required(QStringLiteral("c_okec"), filing.activity_code, EpoKind::Number)
        .refused_for(activity_code_fault(filing.activity_code))
        .text(QStringLiteral("trans"), f.header.no_section_c ? QStringLiteral("N") : QStringLiteral("A"))
        .required(QStringLiteral("typ_platce"), payer >= 0 && payer < 3 ? payer_types[payer] : QString())
        .required(QStringLiteral("dokument"), QStringLiteral("DP3"))
        .required(QStringLiteral("k_uladis"), QStringLiteral("DPH"))
        .number(QStringLiteral("mesic"), f.period.month.trimmed())
        .required(QStringLiteral("rok"), year, EpoKind::Number)
        .number(QStringLiteral("ctvrt"), f.period.quarter.trimmed())
        .date(QStringLiteral("d_poddp"), epo_date(filing.filed))
        .date(QStringLiteral("zdobd_do"), padded_date(f.period.to))
        .date(QStringLiteral("zdobd_od"), padded_date(f.period.from));
    if (additional) r.required(QStringLiteral("d_zjist"), epo_date(filing.reasons_found), EpoKind::Date);
    return r;
}

// The VAT number as typed on the form, with or without its country prefix.
QString filer_vat_number(const QString& typed) {
    const QString t = trim_text(typed);
    return t.startsWith(QLatin1String("CZ"), Qt::CaseInsensitive) ? vat_number_digits(t) : t;
}

EpoRecord veta_p(const VatReturnFiling& filing) {
    const VatReturnHeader& h = filing.form.header;
    auto t = [&h](const char* key) { return h.text(QString::fromLatin1(key)); };
    EpoRecord r{QStringLiteral("VetaP"), {}, {}};
    r.required(QStringLiteral("typ_ds"), trim_text(t("Pravnicka1")).isEmpty() ? QStringLiteral("F") : QStringLiteral("P"))
        .text(QStringLiteral("sest_jmeno"), t("ProhlaseniSestavilJmeno"), 20)
        .text(QStringLiteral("sest_prijmeni"), t("ProhlaseniSestavilPrijmeni"), 36)
        .text(QStringLiteral("sest_telef"), t("ProhlaseniTelefon"), 14)
        .text(QStringLiteral("jmeno"), t("FyzickaJmeno"), 30)
        .text(QStringLiteral("email"), t("Email"), 255)
        .text(QStringLiteral("naz_obce"), t("Obec"), 48)
        .text(QStringLiteral("prijmeni"), t("FyzickaPrijmeni"), 36)
        .text(QStringLiteral("c_telef"), t("Telefon"), 14)
        .required(QStringLiteral("dic"), filer_vat_number(t("Dic")), EpoKind::TaxNumber)
        .text(QStringLiteral("psc"), epo_postcode(t("Psc")), 10)
        .required(QStringLiteral("c_ufo"), filing.office_code, EpoKind::Number)
        .text(QStringLiteral("ulice"), t("Ulice"), 38)
        .number(QStringLiteral("c_pracufo"), trim_text(filing.workplace))
        .number(QStringLiteral("c_pop"), trim_text(t("Cp")))
        .text(QStringLiteral("c_orient"), t("Co"), 4)
        .text(QStringLiteral("titul"), t("FyzickaTitul"), 10)
        .text(QStringLiteral("stat"), t("Stat").toUpper(), 25)
        .text(QStringLiteral("opr_jmeno"), t("ProhlaseniJmeno"), 20)
        .text(QStringLiteral("opr_prijmeni"), t("ProhlaseniPrijmeni"), 36)
        .text(QStringLiteral("opr_postaveni"), t("ProhlaseniVztah"), 40)
        .text(QStringLiteral("zkrobchjm"), t("Pravnicka1"), 255);
    return r;
}

} // namespace

EpoDocument vat_return_document(const VatReturnFiling& filing) {
    const VatReturnFields& fields = filing.form.fields;
    EpoDocument d{vat_return_form, vat_return_form_version, xml::XmlLayout::OneLine, {}};
    d.records << veta_d(filing) << veta_p(filing) << amounts("Veta1", veta1, fields) << amounts("Veta2", veta2, fields)
              << amounts("Veta3", veta3, fields) << amounts("Veta4", veta4, fields) << amounts("Veta5", veta5, fields)
              << amounts("Veta6", veta6, fields);
    return d;
}

QString vat_return_file_name(const QDate& filed) {
    return QStringLiteral("DPH_%1.xml").arg(epo_date(filed));
}

} // namespace morvel::ledger
