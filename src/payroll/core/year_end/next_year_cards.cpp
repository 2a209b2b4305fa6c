#include "payroll/core/year_end/next_year_cards.h"

#include "payroll/core/employees/minimum_base_waiver.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/statutory/child_tax_credit.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"

#include <QSet>
#include <cmath>

namespace morvel::payroll {

namespace {

// Card fields carried as they are.
const char* const kept_fields[] = {
    "Cislo", "Prijmeni", "Prijmeni_puvodni", "Jmeno", "Titul", "Ulice", "Bydliste", "PSC", "rc", "narozen", "Posta",
    "Misto_narozeni", "Clenstvi_OS", "Podepsal_prohlaseni", "Rocni_zuctovani", "PROHLASENI_MESICE", "NEREZIDENT",
    "Jake_socialni", "Jake_zdravotni", "Jaka_dan", "Zamestnanec", "Duchodce", "Student", "Tpd", "Cislo_zdrav_poj",
    "Invalidita", "Osamela_osoba", "Text_ml", "Udaj_pro_ISP", "CSSZ101", "CSSZ102", "CSSZ103", "CSSZ104", "CSSZ105",
    "CSSZ106", "CSSZ107", "CSSZ108", "CSSZ111", "CSSZ112", "CSSZ113", "CSSZ114", "CSSZ121", "CSSZ122", "CSSZ123",
    "CSSZ124", "CSSZ131", "CSSZ132", "CSSZ133", "CSSZ134", "CSSZ135", "CSSZ136", "CSSZ137", "Benefit1", "Benefit2",
    "Benefit3", "Benefit4", "Benefit5", "Benefit6", "Benefit7", "Benefit8", "Benefit9", "Benefit10", "Benefit11",
    "Benefit12", "Benefit13", "Vzdy_superhruba", "KratitPlat", "Splnuje_slevy", "Zam_maleho_rozsahu",
    "Cssz_druh_cinnosti", "Cnp_specifikace", "Cssz_insp", "Cssz_inso", "AA0750", "AA0085", "AA0568", "AA1598",
    "AA1597", "AA1596", "AA1595", "AA1587", "AA1586", "AA0745", "AA1591", "AA1592", "AA1593", "AA1594", "AA0749",
    "AA0603", "AA0744", "TYP_SLEVY_SOC", "Min_vz_neuplatni"};
// Carried only when not 0.
const char* const nonzero_fields[] = {"Cely_plat_sporit", "Kdo_plati_dan", "Os_oh_1", "Os_oh_2", "Os_oh_3",
                                      "Os_oh_4", "Os_oh_5", "Stredisko", "Vykon", "Vyplatni_misto", "Osobni_ucet",
                                      "Cislo_penz_fondu"};
// Rates carried only when they are more than a rounding error.
const char* const rate_fields[] = {"Sazba_OT", "Penz_fond_podnik_sazba", "Penz_fond_podnik_smlouva"};
// Carried only when filled in.
const char* const filled_fields[] = {"Staly_plat", "Volit_1", "Volit_2", "Volit_3", "Volit_4", "Volit_5",
                                     "Volit_6", "Volit_7", "Volit_8", "Volit_9", "Volit_10", "pomer_od", "pomer_do"};

QString in_list(const QList<int>& numbers) {
    QStringList texts;
    for (int n : numbers) texts << QString::number(n);
    return texts.isEmpty() ? QStringLiteral("NULL") : texts.join(QLatin1Char(','));
}

void copy_field(const store::Record& from, QVariantHash& to, const char* name) {
    const QString field = QLatin1String(name);
    if (from.contains(field) && !from.isNull(field)) to.insert(field, from.value(field));
}

// A field an older card table lacks counts as 0.
double number_of(const store::Record& r, const char* name) {
    const QString field = QLatin1String(name);
    return r.contains(field) ? r.number(field) : 0;
}

int invalidity_credit(int kind, const NextYearAmounts& a) {
    switch (kind) {
    case 1: return a.partial_invalidity_credit;
    case 2: return a.full_invalidity_credit;
    case 3: return a.ztpp_credit;
    case 4: return a.full_invalidity_credit + a.ztpp_credit;
    default: return 0;
    }
}

// The amount the law gave a child of this order in some month of the year; a child whose amount
// differs was typed in by hand (a disabled child's doubled advantage).
bool statutory_child_amount(int amount, int order, int year) {
    if (!has_child_tax_credit(year)) return false;
    for (int month = 1; month <= 12; ++month)
        if (child_tax_credit_for_month(order, month, year) == amount) return true;
    return false;
}

} // namespace

EmployeeRange EmployeeRange::parse(const QString& from, const QString& to) {
    EmployeeRange range;
    if (!from.trimmed().isEmpty()) range.from = from.trimmed().toInt();
    if (!to.trimmed().isEmpty()) range.to = to.trimmed().toInt();
    return range;
}

bool employment_goes_on(DateValue end, int year) { return end.isNull() || end.date().year() > year; }

QList<int> employees_to_carry(store::Database& payroll, int year, const EmployeeRange& left_out,
                              const EmployeeRange& always_taken) {
    QList<int> carried;
    store::Query cards = payroll.query(QStringLiteral("SELECT Cislo, pomer_do FROM Os_karty ORDER BY Cislo"));
    while (cards.next()) {
        const int number = cards.value(0).toInt();
        if (!carried.isEmpty() && carried.last() == number) continue;
        const DateValue end = DateValue::fromIso(cards.value(1).toString());
        const bool goes_on = employment_goes_on(end, year) && (!left_out.set() || !left_out.contains(number));
        if (goes_on || (always_taken.set() && always_taken.contains(number))) carried << number;
    }
    return carried;
}

QHash<int, HolidayTaken> holiday_taken(store::Database& payroll, const QList<int>& employees) {
    const PayListSums sums(payroll, 1, 12);
    QHash<int, HolidayTaken> taken;
    for (int number : employees) taken.insert(number, {sums.sum(number, 71), sums.sum(number, 72)});
    return taken;
}

store::TableDef next_year_cards_def() {
    store::TableDef def = payroll_table(QStringLiteral("Os_karty")).layout();
    // Columns the structure upgrade adds, which the new cards fill.
    def.fields.push_back(store::FieldDef::of(QStringLiteral("DOVOLENA_NEVYCERPANO_HOD"), store::FieldType::Number));
    def.fields.push_back(store::FieldDef::of(minimum_base_waiver_column, store::FieldType::SmallInt));
    return def;
}

std::vector<QVariantHash> next_year_cards(store::Database& payroll, const QList<int>& employees,
                                          const QHash<int, HolidayTaken>& taken, const CardCarry& carry) {
    std::vector<QVariantHash> written;
    QSet<int> numbers;
    const QList<store::Record> cards =
        payroll.query(QStringLiteral("SELECT * FROM Os_karty WHERE Cislo IN (%1) ORDER BY Cislo, Pocitadlo").arg(in_list(employees)))
            .all();
    const NextYearAmounts& a = carry.amounts;
    for (const store::Record& old : cards) {
        const int number = old.integer(QStringLiteral("Cislo"));
        if (numbers.contains(number)) continue;
        numbers.insert(number);
        QVariantHash card;
        for (const char* f : kept_fields) copy_field(old, card, f);
        for (const char* f : filled_fields) copy_field(old, card, f);
        for (const char* f : nonzero_fields)
            if (number_of(old, f) != 0) copy_field(old, card, f);
        for (const char* f : rate_fields)
            if (std::fabs(number_of(old, f)) > 0.001) copy_field(old, card, f);
        card.insert(QStringLiteral("Cislo_min_rok"), number);
        // Last year's fourth quarter is the new year's first reference quarter.
        card.insert(QStringLiteral("PdovD4min"), number_of(old, "PdovD4akt"));
        card.insert(QStringLiteral("PdovH4min"), number_of(old, "PdovH4akt"));
        if (std::fabs(number_of(old, "Prum_nemoc_12")) > 0.001)
            card.insert(QStringLiteral("Prum_nemoc_0"), number_of(old, "Prum_nemoc_12"));

        // The entitlement is held in hours: it carries as it is, and what is left of it goes into
        // the hours field; the days field keeps only the days left over from before.
        const double entitlement = old.number(QStringLiteral("Dovolena_narok"));
        const HolidayTaken drawn = taken.value(number);
        card.insert(QStringLiteral("Dovolena_narok"), entitlement);
        card.insert(QStringLiteral("DOVOLENA_NEVYCERPANO_HOD"),
                    round_to(2, false, number_of(old, "DOVOLENA_NEVYCERPANO_HOD") + entitlement - drawn.hours));
        card.insert(QStringLiteral("Dovolena_nevycerpano"),
                    round_to(2, false, old.number(QStringLiteral("Dovolena_nevycerpano")) - drawn.days));

        const int taxpayer = old.integer(QStringLiteral("Odp_poplatnik"));
        card.insert(QStringLiteral("Odp_poplatnik"),
                    taxpayer != 0 && taxpayer == carry.previous_taxpayer_credit ? a.taxpayer_credit : taxpayer);
        card.insert(QStringLiteral("Odp_manzelka"), 0);
        const int student = old.integer(QStringLiteral("Odp_ostatni"));
        // The student credit was abolished from 2024.
        card.insert(QStringLiteral("Odp_ostatni"),
                    carry.year + 1 >= 2024 ? 0 : student != 0 && a.student_credit != 0 ? a.student_credit : student);
        const int invalidity = old.integer(QStringLiteral("Odp_invalidita"));
        const int by_kind = invalidity != 0 ? invalidity_credit(old.integer(QStringLiteral("Invalidita")), a) : 0;
        card.insert(QStringLiteral("Odp_invalidita"), by_kind != 0 ? by_kind : invalidity);
        written.push_back(card);
    }
    return written;
}

std::vector<QVariantHash> next_year_children(store::Database& payroll, const QList<int>& employees, int year) {
    std::vector<QVariantHash> written;
    const QList<store::Record> children =
        payroll.query(QStringLiteral("SELECT * FROM Deti WHERE Cislo_pracovnika IN (%1) ORDER BY Cislo_pracovnika, Pocitadlo")
                          .arg(in_list(employees)))
            .all();
    for (const store::Record& old : children) {
        const int amount = old.integer(QStringLiteral("Odpocitatelna_dan"));
        if (amount == 0) continue;
        QVariantHash child;
        for (const char* f : {"Cislo_pracovnika", "Prijmeni", "Jmeno", "Bydliste", "rc", "Poradi", "Datum_narozeni"})
            copy_field(old, child, f);
        const int order = old.integer(QStringLiteral("Poradi"));
        child.insert(QStringLiteral("Odpocitatelna_dan"),
                     statutory_child_amount(amount, order, year) ? child_tax_credit_for_month(order, 1, year + 1) : amount);
        written.push_back(child);
    }
    return written;
}

std::vector<QVariantHash> next_year_fixed_items(store::Database& payroll, const QList<int>& employees) {
    std::vector<QVariantHash> written;
    const QList<store::Record> items =
        payroll.query(QStringLiteral("SELECT * FROM Fixni WHERE Cislo_pracovnika IN (%1) ORDER BY Cislo_pracovnika, Pocitadlo")
                          .arg(in_list(employees)))
            .all();
    for (const store::Record& old : items) {
        QVariantHash item;
        for (const char* f : {"Cislo_pracovnika", "Sloupec", "Ucet", "Variabilni", "Specificky"}) copy_field(old, item, f);
        if (!old.isNull(QStringLiteral("Kcs")))
            item.insert(QStringLiteral("Kcs"), std::nearbyint(old.number(QStringLiteral("Kcs"))));
        for (const char* f : {"Kod_banky", "Konstantni"})
            if (number_of(old, f) != 0) copy_field(old, item, f);
        written.push_back(item);
    }
    return written;
}

std::vector<QVariantHash> next_year_report_values(store::Database& payroll, const QList<int>& employees) {
    std::vector<QVariantHash> written;
    if (!payroll.tableExists(QStringLiteral("karty"))) return written;
    const QList<store::Record> values =
        payroll.query(QStringLiteral("SELECT cislo, id, hodnota FROM karty WHERE cislo IN (%1) ORDER BY cislo, id").arg(in_list(employees)))
            .all();
    for (const store::Record& old : values)
        written.push_back({{QStringLiteral("cislo"), old.value(QStringLiteral("cislo"))},
                           {QStringLiteral("id"), old.value(QStringLiteral("id"))},
                           {QStringLiteral("hodnota"), old.value(QStringLiteral("hodnota"))}});
    return written;
}

} // namespace morvel::payroll
