#include "ledger/core/filings/tax_filer.h"

#include "ledger/core/filings/epo_document.h"
#include "shared/core/action_error.h"
#include "shared/core/address_lines.h"
#include "shared/core/ini_access.h"
#include "shared/core/text_format.h"

#include <QHash>
#include <QRegularExpression>

namespace morvel::ledger {

namespace {

const QString mfcr_section = QStringLiteral("mfcr");

// "123/4" -> "123" and "4": the filings take the house number as a number and the orientation
// number apart.
void split_house_number(const QString& number, TaxFiler& filer) {
    const qsizetype slash = number.indexOf(QLatin1Char('/'));
    const QString house = slash < 0 ? number : number.left(slash);
    qsizetype digits = 0;
    while (digits < house.size() && house.at(digits).isDigit()) ++digits;
    filer.c_pop = house.left(std::min<qsizetype>(digits, 6));
    // Never cut: a shortened orientation number is another house; the check refuses one too long.
    filer.c_orient = slash < 0 ? QString() : trim_text(number.mid(slash + 1));
}

struct FilerAttribute {
    QString TaxFiler::*value;
    EpoKind kind;
    bool required;
    int max_length;
};

const QHash<QString, FilerAttribute>& filer_attributes() {
    using K = EpoKind;
    static const QHash<QString, FilerAttribute> table{
        {"typ_ds", {&TaxFiler::typ_ds, K::Text, true, 1}},
        {"zkrobchjm", {&TaxFiler::zkrobchjm, K::Text, false, 255}},
        {"dic", {&TaxFiler::dic, K::TaxNumber, true, 0}},
        {"c_ufo", {&TaxFiler::c_ufo, K::Number, true, 0}},
        {"c_pracufo", {&TaxFiler::c_pracufo, K::Number, false, 0}},
        {"psc", {&TaxFiler::psc, K::Text, false, 10}},
        {"naz_obce", {&TaxFiler::naz_obce, K::Text, false, 48}},
        {"ulice", {&TaxFiler::ulice, K::Text, false, 38}},
        {"c_pop", {&TaxFiler::c_pop, K::Number, false, 0}},
        {"c_orient", {&TaxFiler::c_orient, K::Text, false, 4}},
        {"sest_prijmeni", {&TaxFiler::sest_prijmeni, K::Text, false, 36}},
        {"sest_jmeno", {&TaxFiler::sest_jmeno, K::Text, false, 20}},
        {"sest_telef", {&TaxFiler::sest_telef, K::Text, false, 14}},
        {"jmeno", {&TaxFiler::jmeno, K::Text, false, 30}},
        {"prijmeni", {&TaxFiler::prijmeni, K::Text, false, 36}},
        {"opr_jmeno", {&TaxFiler::opr_jmeno, K::Text, false, 20}},
        {"opr_prijmeni", {&TaxFiler::opr_prijmeni, K::Text, false, 36}},
        {"opr_postaveni", {&TaxFiler::opr_postaveni, K::Text, false, 40}},
        {"email", {&TaxFiler::email, K::Text, false, 255}},
        {"c_telef", {&TaxFiler::c_telef, K::Text, false, 14}},
        {"stat", {&TaxFiler::stat, K::Text, false, 25}},
    };
    return table;
}

} // namespace

void add_filer_attributes(EpoRecord& record, const TaxFiler& filer, const QStringList& names) {
    for (const QString& name : names) {
        const FilerAttribute a = filer_attributes().value(name);
        Q_ASSERT(a.value);
        record.attributes.append({name, filer.*a.value, a.kind, a.required, a.max_length});
    }
}

QString tax_office_code(int index) {
    const QStringList& names = tax_office_names();
    if (index < 0 || index >= names.size()) return {};
    return names[index].left(3);
}

QString vat_number_digits(const QString& vat_number) { return vat_number.mid(2, 10); }

QString epo_postcode(const QString& typed) {
    QString t = typed;
    return t.remove(QRegularExpression(QStringLiteral("\\s"))).trimmed();
}

QString czech_republic_name() { return QStringLiteral("ČESKÁ REPUBLIKA"); }

TaxFiler tax_filer(const LedgerSettings& s, const FirmSetup& firm) {
    TaxFiler f;
    f.typ_ds = s.typ_ds == 1 ? QStringLiteral("P") : QStringLiteral("F");
    if (s.typ_ds != 0) f.zkrobchjm = firm.adr1;
    // Never cut: a shortened number would be another firm's.
    f.dic = trim_text(firm.dic).mid(2);
    f.c_ufo = tax_office_code(s.c_ufo);
    f.c_pracufo = trim_text(s.c_pracufo);
    f.psc = epo_postcode(postcode_from_line(firm.adr3));
    f.naz_obce = town_from_line(firm.adr3);
    f.ulice = street_without_number(firm.adr2);
    split_house_number(house_number_from_street(firm.adr2), f);
    f.sest_prijmeni = s.sest_prijmeni;
    f.sest_jmeno = s.sest_jmeno;
    f.sest_telef = s.sest_telef;
    f.jmeno = s.jmeno;
    f.prijmeni = s.prijmeni;
    f.opr_jmeno = s.opr_jmeno;
    f.opr_prijmeni = s.opr_prijmeni;
    f.opr_postaveni = s.opr_postaveni;
    f.email = s.email;
    f.id_dats = s.id_dats;
    // The state as the portal's list names it, as the return writes it.
    f.stat = czech_republic_name();
    return f;
}

QString no_tax_office_text() {
    return QStringLiteral("Není vybrán finanční úřad. Vyberte ho v Základních parametrech na záložce "
                          "\"Finanční úřad\".");
}

void check_tax_filer(const TaxFiler& filer) {
    if (filer.c_ufo.isEmpty()) throw ActionError(no_tax_office_text());
    if (!filer.psc.isEmpty() && !QRegularExpression(QStringLiteral("^[0-9]{5}$")).match(filer.psc).hasMatch())
        throw ActionError(QStringLiteral("PSČ firmy \"%1\" musí mít 5 číslic. Opravte ho v údajích o firmě.").arg(filer.psc));
    if (!is_tax_number(filer.dic))
        throw ActionError(QStringLiteral("DIČ firmy \"%1\" není platné: za kódem státu musí následovat "
                                         "1 až 10 číslic. Opravte ho v údajích o firmě.")
                              .arg(filer.dic));
}

QString read_ec_sales_rows(const QString& ini_path) {
    return read_ini_string(ini_path, mfcr_section, QStringLiteral("radky_sh"), ec_sales_rows_default);
}

void write_ec_sales_rows(const QString& ini_path, const QString& rows) {
    if (read_ec_sales_rows(ini_path) == rows) return;  // rows as they read stay unwritten
    write_ini_string(ini_path, mfcr_section, QStringLiteral("radky_sh"), rows);
}

} // namespace morvel::ledger
