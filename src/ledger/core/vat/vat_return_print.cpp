/*
 * Turns one VatReturnPrint into what the report needs: a template name chosen by year, a set of
 * named variables and a dataset with the rows of the form. The row table is fixed data that names,
 * for each printed cell, the field whose amount belongs there; vat_return_sources walks it, looks
 * the fields up and formats them. Amounts reach the template in two forms, as plain "Pole"
 * variables and as grouped cells of "radky". The variable, dataset and column names are the
 * contract with the templates, so renaming one here needs the same change there.
 */
#include "ledger/core/vat/vat_return_print.h"

#include "platform/grouped_number.h"

namespace morvel::ledger {

namespace {

// The headings and captions hold Czech letters and are decoded with fromUtf8 below, so the source
// has to stay UTF-8. Row numbers and field names go through fromLatin1 and must stay plain ASCII.
const char* const taxable = "I. Zdanitelná plnění";
const char* const exempt = "II. Ostatní plnění a plnění s místem plnění mimo tuzemsko s nárokem na odpočet daně";
const char* const triangular = "III. Doplňující údaje";
const char* const deduction = "IV. Nárok na odpočet daně";
const char* const coefficient = "V. Krácení nároku na odpočet daně";
const char* const result = "VI. Výpočet daně";

} // namespace

// The list is built on the first call and then shared by reference. Its cells point at string
// literals, so they stay valid as long as the program runs.
const QList<VatReturnRowDef>& vat_return_rows() {
    // An empty field name means the form has no amount in that column. The letter of a field does
    // not always follow the column: row 40 puts 40a, 40b and 40c in a, b and c, but row 45 leaves
    // a empty and puts 45a in b and 45b in c. A new row must go in at its printed place, because
    // the dataset keeps this order.
    static const QList<VatReturnRowDef> rows{
        {taxable, "1", "Dodání zboží nebo poskytnutí služby s místem plnění v tuzemsku - základní sazba", "1a", "1b", ""},
        {taxable, "2", "Dodání zboží nebo poskytnutí služby s místem plnění v tuzemsku - snížená sazba", "2a", "2b", ""},
        {taxable, "3", "Pořízení zboží z jiného členského státu - základní sazba", "3a", "3b", ""},
        {taxable, "4", "Pořízení zboží z jiného členského státu - snížená sazba", "4a", "4b", ""},
        {taxable, "5", "Přijetí služby s místem plnění podle § 9 odst. 1 od osoby registrované k dani v jiném členském státě - základní sazba", "5a", "5b", ""},
        {taxable, "6", "Přijetí služby s místem plnění podle § 9 odst. 1 od osoby registrované k dani v jiném členském státě - snížená sazba", "6a", "6b", ""},
        {taxable, "7", "Dovoz zboží - základní sazba", "7a", "7b", ""},
        {taxable, "8", "Dovoz zboží - snížená sazba", "8a", "8b", ""},
        {taxable, "9", "Pořízení nového dopravního prostředku", "9a", "9b", ""},
        {taxable, "10", "Režim přenesení daňové povinnosti (§ 92a) - odběratel zboží nebo příjemce služeb - základní sazba", "10a", "10b", ""},
        {taxable, "11", "Režim přenesení daňové povinnosti (§ 92a) - odběratel zboží nebo příjemce služeb - snížená sazba", "11a", "11b", ""},
        {taxable, "12", "Ostatní zdanitelná plnění, u kterých je povinen přiznat daň plátce při jejich přijetí - základní sazba", "12a", "12b", ""},
        {taxable, "13", "Ostatní zdanitelná plnění, u kterých je povinen přiznat daň plátce při jejich přijetí - snížená sazba", "13a", "13b", ""},
        {exempt, "20", "Dodání zboží do jiného členského státu", "20", "", ""},
        {exempt, "21", "Poskytnutí služeb s místem plnění v jiném členském státě", "21", "", ""},
        {exempt, "22", "Vývoz zboží", "22", "", ""},
        {exempt, "23", "Dodání nového dopravního prostředku osobě neregistrované k dani v jiném členském státě", "23", "", ""},
        {exempt, "24", "Zasílání zboží do jiného členského státu", "24", "", ""},
        {exempt, "25", "Režim přenesení daňové povinnosti (§ 92a) - dodavatel zboží nebo poskytovatel služeb", "25", "", ""},
        {exempt, "26", "Ostatní uskutečněná plnění s nárokem na odpočet daně", "26", "", ""},
        {triangular, "30", "Zjednodušený postup při dodání zboží formou třístranného obchodu prostřední osobou - pořízení zboží", "30", "", ""},
        {triangular, "31", "Zjednodušený postup při dodání zboží formou třístranného obchodu prostřední osobou - dodání zboží", "31", "", ""},
        {triangular, "32", "Dovoz zboží osvobozený podle § 71g", "32", "", ""},
        {triangular, "33", "Oprava výše daně u pohledávek za dlužníky v insolvenčním řízení (§ 44) - věřitel", "33", "", ""},
        {triangular, "34", "Oprava výše daně u pohledávek za dlužníky v insolvenčním řízení (§ 44) - dlužník", "34", "", ""},
        {deduction, "40", "Z přijatých zdanitelných plnění od plátců - základní sazba", "40a", "40b", "40c"},
        {deduction, "41", "Z přijatých zdanitelných plnění od plátců - snížená sazba", "41a", "41b", "41c"},
        {deduction, "42", "Při dovozu zboží, kdy je správcem daně celní úřad", "42a", "42b", "42c"},
        {deduction, "43", "Ze zdanitelných plnění vykázaných na řádcích 3 až 13 - základní sazba", "43a", "43b", "43c"},
        {deduction, "44", "Ze zdanitelných plnění vykázaných na řádcích 3 až 13 - snížená sazba", "44a", "44b", "44c"},
        {deduction, "45", "Korekce odpočtu daně podle § 75, 77, 79 až 79c", "", "45a", "45b"},
        {deduction, "46", "Odpočet daně celkem", "", "46a", "46b"},
        {deduction, "47", "Hodnota pořízeného majetku vymezeného v § 4 odst. 4 písm. d) a e)", "47a", "47b", "47c"},
        {coefficient, "50", "Plnění osvobozená od daně bez nároku na odpočet daně", "50", "", ""},
        {coefficient, "51", "Hodnota plnění nezapočítávaných do výpočtu koeficientu - s nárokem / bez nároku na odpočet", "51a", "51b", ""},
        {coefficient, "52", "Část odpočtu daně v krácené výši - koeficient / odpočet", "52a", "52b", ""},
        {coefficient, "53", "Vypořádání odpočtu daně - vypořádací koeficient / změna odpočtu", "53a", "53b", ""},
        {result, "60", "Úprava odpočtu daně", "60", "", ""},
        {result, "61", "Vrácení daně", "61", "", ""},
        {result, "62", "Daň na výstupu", "62", "", ""},
        {result, "63", "Odpočet daně", "63", "", ""},
        {result, "64", "Vlastní daňová povinnost", "64", "", ""},
        {result, "65", "Nadměrný odpočet", "65", "", ""},
        {result, "66", "Rozdíl proti poslední známé daňové povinnosti při podání dodatečného daňového přiznání", "66", "", ""},
    };
    return rows;
}

// The boundary lies between 2014 and 2015; a year left at its default of 0 therefore gets the
// older form.
QString vat_return_template(int year) {
    return year > 2014 ? QStringLiteral("uc_priznani_dph_vz19.fr3") : QStringLiteral("uc_001_blank.fr3");
}

// The printed year comes from the period, not from the year member of the print, so the caller has
// to keep the two in step when it picks the template.
report::DataSources vat_return_sources(const VatReturnPrint& p) {
    report::DataSources s;
    const VatReturnHeader& h = p.header;
    // A header key that is missing reads as an empty string, so its place on the form prints blank
    // instead of failing. The kind of return goes out both as flags and as "X" marks; the three
    // flags are taken as they are, and nothing here makes them exclude each other.
    s.set(QStringLiteral("FinancniUrad"), h.text("FinancniUrad"))
        .set(QStringLiteral("uzemni_pracoviste"), h.text("UzemniPracoviste"))
        .set(QStringLiteral("PocetListu"), h.sheets)
        .set(QStringLiteral("PocetPriloh"), h.attachments)
        .set(QStringLiteral("Dic"), h.text("Dic"))
        .set(QStringLiteral("Ic"), h.text("Ic"))
        .set(QStringLiteral("Duvody"), h.duvody)
        .set(QStringLiteral("Mesic"), p.period.month)
        .set(QStringLiteral("Ctvrtleti"), p.period.quarter)
        .set(QStringLiteral("Rok"), p.period.year)
        .set(QStringLiteral("ObdobiOd"), p.period.from)
        .set(QStringLiteral("ObdobiDo"), p.period.to)
        .set(QStringLiteral("Radne"), p.regular)
        .set(QStringLiteral("Znacka_radne"), p.regular ? QStringLiteral("X") : QString())
        .set(QStringLiteral("Znacka_opravne"), p.corrective ? QStringLiteral("X") : QString())
        .set(QStringLiteral("Znacka_dodatecne"), p.supplementary ? QStringLiteral("X") : QString())
        .set(QStringLiteral("Opravne"), p.corrective)
        .set(QStringLiteral("Dodatecne"), p.supplementary)
        .set(QStringLiteral("Rozliseni4"), h.text("Rozliseni4"))
        .set(QStringLiteral("Rozliseni5"), h.no_section_c ? QStringLiteral("X") : QString())
        .set(QStringLiteral("Rozlisení6"), h.text("Rozliseni6"))
        .set(QStringLiteral("Cp"), h.text("Cp") + QStringLiteral("    ") + h.text("Co"))
        .set(QStringLiteral("ProhlaseniSestavil"),
             h.text("ProhlaseniSestavilJmeno") + QLatin1Char(' ') + h.text("ProhlaseniSestavilPrijmeni"))
        .set(QStringLiteral("ProhlaseniDatum"), p.declaration_date);
    // The payer type counts from 0 and the template's boxes from 1: type 1 puts "X" in Rozliseni2
    // and empties Rozliseni1 and Rozliseni3. A type outside 0 to 2 leaves all three boxes empty.
    for (int type = 0; type < 3; ++type)
        s.set(QStringLiteral("Rozliseni%1").arg(type + 1), h.payer_type == type ? QStringLiteral("X") : QString());
    // These texts have the same name in the header and in the template, so one key serves for both
    // the lookup and the variable.
    for (const char* key : {"Pravnicka1", "Pravnicka2", "Pravnicka3", "FyzickaPrijmeni", "FyzickaJmeno", "FyzickaTitul",
                            "Obec", "Psc", "Telefon", "Ulice", "Email", "Stat", "Cinnost", "ProhlaseniPrijmeni",
                            "ProhlaseniJmeno", "ProhlaseniVztah", "ProhlaseniTelefon"})
        s.set(QString::fromLatin1(key), h.text(QString::fromLatin1(key)));
    // Each listed field gets its variable, with the value passed on as held, without the trimming
    // and grouping that the cells of "radky" receive.
    for (const QString& field : vat_return_field_names()) s.set(QStringLiteral("Pole") + field, p.fields.value(field));

    // The column names must keep the order in which add_row is given its cells below: three texts,
    // then the amounts a, b and c.
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{"oddil", "radek", "popis", "a", "b", "c"});
    // Amounts print grouped ("12 000", "0,95"); a text that is no number prints as typed.
    auto amount = [&p](const char* field) {
        // The first character of an empty name is the terminating zero, so a column the form does
        // not have gives an empty cell without any lookup.
        if (!*field) return QString();
        const QString text = p.fields.value(QString::fromLatin1(field)).trimmed();
        const QString plain = QString(text).replace(QLatin1Char(','), QLatin1Char('.'));
        bool number = false;
        plain.toDouble(&number);
        return number ? grouped_number(plain) : text;
    };
    // Rows without any amount are added too, so the printed form keeps its full set of lines.
    for (const VatReturnRowDef& r : vat_return_rows())
        rows->add_row({QString::fromUtf8(r.section), QString::fromLatin1(r.row), QString::fromUtf8(r.caption),
                       amount(r.a), amount(r.b), amount(r.c)});
    s.add(QStringLiteral("radky"), rows);
    return s;
}

} // namespace morvel::ledger
