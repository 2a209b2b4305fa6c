#include "shared/core/table_upgrade/payroll_row_routines.h"
#include "shared/core/table_upgrade/upgrade_steps.h"

namespace morvel::table_upgrade {

namespace {

using store::FieldDef;
using store::FieldType;

FieldDef num(const char* name) { return FieldDef::of(QString::fromLatin1(name), FieldType::Number); }
FieldDef logical(const char* name) { return FieldDef::of(QString::fromLatin1(name), FieldType::Logical); }

// The salary-survey columns of os_karty and isp.
QList<FieldDef> survey_columns() {
    QList<FieldDef> columns;
    for (const char* name : {"AA0750", "AA0085", "AA0568", "AA1598", "AA1597", "AA1596", "AA1595", "AA1587", "AA1586",
                             "AA0745", "AA1591", "AA1592", "AA1593", "AA1594", "AA0749", "AA0603", "AA0744"})
        columns << FieldDef::text(QString::fromLatin1(name), 20);
    return columns;
}

void upgrade_submissions(UpgradeFolder& f) {
    const QString t = QStringLiteral("epodani");
    store::Database& db = f.db();
    f.step(t, QStringLiteral("SOUBOR"), [&] {
        if (f.text_width(t, QStringLiteral("soubor")) < 100) f.make_text(t, QStringLiteral("SOUBOR"), 100);
    });
    f.step(t, QStringLiteral("DRUH_PODANI"), [&] {
        if (!f.not_text(t, QStringLiteral("druh_podani"))) return;
        const bool existed = !f.missing(t, QStringLiteral("druh_podani"));
        f.make_text(t, QStringLiteral("DRUH_PODANI"), 10);
        if (existed)
            db.exec(QStringLiteral("UPDATE epodani SET DRUH_PODANI = CASE DRUH_PODANI WHEN '1' THEN 'ONZ' "
                                   "WHEN '2' THEN 'ELDP' ELSE NULL END"));
    });
    f.step(t, QStringLiteral("Platnost_ke_dni"),
           [&] { f.add_missing(t, {FieldDef::of("Platnost_ke_dni", FieldType::Date)}); });
}

// A step of os_karty: when `test` holds, add `columns` and run `fill`.
struct CardStep {
    const char* column;  // the column tested; null for a step that runs at every start
    enum { Missing, Present } when;
    QList<FieldDef> columns;
    std::function<void(UpgradeFolder&)> fill;
};

void run_card_steps(UpgradeFolder& f, const QList<CardStep>& steps) {
    const QString t = QStringLiteral("os_karty");
    for (const CardStep& s : steps) {
        const QString name = s.column ? QString::fromLatin1(s.column) : s.columns.first().name;
        f.step(t, name, [&] {
            if (s.column) {
                const bool missing = f.missing(t, QString::fromLatin1(s.column));
                if (missing != (s.when == CardStep::Missing)) return;
            }
            f.add_missing(t, s.columns);
            if (s.fill) s.fill(f);
        });
    }
}

std::function<void(UpgradeFolder&)> sql(const char* statement) {
    return [statement](UpgradeFolder& f) { f.db().exec(QString::fromUtf8(statement)); };
}

std::function<void(UpgradeFolder&)> routine(const char* name, void (*work)(store::Database&)) {
    return [name, work](UpgradeFolder& f) { f.routine(QString::fromLatin1(name), [&] { work(f.db()); }); };
}

QString activity_mapping() {
    const char* pairs[][2] = {{"0", "1"}, {"1", "2"}, {"2", "3"}, {"A", "4"}, {"B", "5"}, {"C", "6"}, {"3", "A"},
                              {"6", "B"}, {"D", "C"}, {"E", "D"}, {"F", "E"}, {"G", "F"}, {"H", "G"}, {"I", "H"},
                              {"J", "I"}, {"K", "J"}, {"4", "K"}, {"9", "L"}, {"7", "R"}, {"8", "O"}};
    QString cases;
    for (const auto& p : pairs) cases += QStringLiteral(" WHEN '%1' THEN '%2'").arg(p[0], p[1]);
    return QStringLiteral("UPDATE os_karty SET Cssz_druh_cinnosti = CASE TO_TEXT(CSSZ106)%1 ELSE NULL END").arg(cases);
}

// 1: insured by the state too, 2: severe disability; a table without the marks gets 0.
void preset_minimum_base_waiver(UpgradeFolder& f) {
    const QString t = QStringLiteral("os_karty");
    QStringList state;
    for (const char* mark : {"Duchodce", "Student"})
        if (!f.missing(t, QString::fromLatin1(mark))) state << QStringLiteral("%1 = 1").arg(QString::fromLatin1(mark));
    QString cases;
    const bool invalidity = !f.missing(t, QStringLiteral("Invalidita"));
    if (invalidity) state << QStringLiteral("Invalidita IN (1, 2)");
    if (!state.isEmpty()) cases += QStringLiteral(" WHEN %1 THEN 1").arg(state.join(QStringLiteral(" OR ")));
    if (invalidity) cases += QStringLiteral(" WHEN Invalidita IN (3, 4) THEN 2");
    f.db().exec(cases.isEmpty() ? QStringLiteral("UPDATE os_karty SET Min_vz_neuplatni = 0")
                                : QStringLiteral("UPDATE os_karty SET Min_vz_neuplatni = CASE%1 ELSE 0 END").arg(cases));
}

void upgrade_employee_cards(UpgradeFolder& f) {
    QList<FieldDef> step7{num("Benefit1")};
    for (int i = 2; i <= 13; ++i) step7 << FieldDef::of(QStringLiteral("Benefit%1").arg(i), FieldType::Number);
    step7 << logical("podepsal_prohlaseni") << FieldDef::of("Odp_manzelka", FieldType::Integer) << num("Prum_dov_den")
          << num("Prum_dov_hod");
    for (const char* kind : {"D", "H"})
        for (int i = 1; i <= 4; ++i)
            step7 << FieldDef::of(QStringLiteral("Pdov%1%2akt").arg(QString::fromLatin1(kind)).arg(i), FieldType::Number);
    const QString mapping = activity_mapping();

    run_card_steps(
        f, {
               {"klice", CardStep::Missing, {FieldDef::text("klice", 100)}, {}},
               {"znacka", CardStep::Missing, {logical("ZNACKA")}, sql("UPDATE os_karty SET ZNACKA = 0")},
               {"typ_slevy_soc", CardStep::Missing, {FieldDef::text("TYP_SLEVY_SOC", 1)}, {}},
               {nullptr, CardStep::Missing, {num("DOVOLENA_NEVYCERPANO_HOD")}, {}},
               {"prohlaseni_mesice", CardStep::Missing, {FieldDef::text("PROHLASENI_MESICE", 26)},
                sql("UPDATE os_karty SET PROHLASENI_MESICE = '1-12' WHERE PODEPSAL_PROHLASENI = 1")},
               {"nerezident", CardStep::Missing, {logical("NEREZIDENT")}, sql("UPDATE os_karty SET NEREZIDENT = 0")},
               {nullptr, CardStep::Missing, step7, {}},
               {"pdovd4min", CardStep::Missing, {num("PdovD4min")}, sql("UPDATE os_karty SET PdovD4min = Prum_dov_den")},
               {"pdovh4min", CardStep::Missing, {num("PdovH4min")}, sql("UPDATE os_karty SET PdovH4min = Prum_dov_hod")},
               {nullptr,
                CardStep::Missing,
                {FieldDef::of("Id_rpd", FieldType::Integer), FieldDef::of("Id_rpd_min", FieldType::Integer),
                 logical("Vzdy_superhruba")},
                {}},
               {"cssz_druh_cinnosti", CardStep::Missing, {FieldDef::text("Cssz_druh_cinnosti", 1)},
                [mapping](UpgradeFolder& u) { u.db().exec(mapping); }},
               {nullptr,
                CardStep::Missing,
                {logical("Zam_maleho_rozsahu"), FieldDef::text("Cnp_specifikace", 1), FieldDef::text("Cssz_inso", 100),
                 FieldDef::text("Cssz_insp", 100)},
                {}},
               {"rocni_zuctovani", CardStep::Missing, {logical("Rocni_zuctovani")},
                sql("UPDATE os_karty SET Rocni_zuctovani = Podepsal_prohlaseni")},
               {nullptr, CardStep::Missing, {logical("KratitPlat")}, {}},
               {"druhy_pilir", CardStep::Present, {},
                [](UpgradeFolder& u) { u.db().dropField(QStringLiteral("os_karty"), QStringLiteral("druhy_pilir")); }},
               {nullptr, CardStep::Missing, survey_columns(), {}},
               {"pomer_od", CardStep::Missing,
                {FieldDef::of("pomer_od", FieldType::Date), FieldDef::of("pomer_do", FieldType::Date)},
                routine("fill_employment_dates", fill_employment_dates)},
               {"text_ml", CardStep::Missing, {FieldDef::of("text_ml", FieldType::Memo)},
                routine("join_text_lines", join_text_lines)},
               {"narozen", CardStep::Missing, {FieldDef::of("narozen", FieldType::Date)},
                routine("fill_birth_date_field", fill_birth_date_field)},
               {"rc", CardStep::Missing, {FieldDef::text("rc", 20)}, routine("fill_employee_rc", fill_employee_rc)},
               // The reason the minimum health base is waived, first taken from the marks that
               // already waived it: pensioners, students and invalidity pensioners are insured by
               // the state too, the ZTP/P card is a severe disability.
               {"min_vz_neuplatni", CardStep::Missing, {FieldDef::of("Min_vz_neuplatni", FieldType::SmallInt)},
                preset_minimum_base_waiver},
           });
}

void upgrade_children(UpgradeFolder& f) {
    const QString t = QStringLiteral("deti");
    // Each column exists before the step that reads it: rc, then the birth dates from rc, then
    // the order by birth date.
    f.step(t, QStringLiteral("rc"), [&] {
        if (!f.missing(t, QStringLiteral("rc"))) return;
        f.add_missing(t, {FieldDef::text("rc", 20)});
        f.routine(QStringLiteral("fill_child_rc"), [&] { fill_child_rc(f.db()); });
        store::IndexDef index{QStringLiteral("By_tr1"), {"Cislo_pracovnika", "rc", "Pocitadlo"}};
        index.caseInsensitive = true;
        f.ensure_index(t, index);
    });
    f.step(t, QStringLiteral("Datum_narozeni"), [&] {
        if (!f.missing(t, QStringLiteral("datum_narozeni"))) return;
        f.add_missing(t, {FieldDef::of("Datum_narozeni", FieldType::Date)});
        f.routine(QStringLiteral("fill_child_birth_dates"), [&] { fill_child_birth_dates(f.db()); });
    });
    f.step(t, QStringLiteral("Poradi"), [&] {
        if (!f.missing(t, QStringLiteral("poradi"))) return;
        f.add_missing(t, {FieldDef::of("Poradi", FieldType::SmallInt)});
        f.routine(QStringLiteral("number_children"), [&] { number_children(f.db()); });
    });
}

} // namespace

void upgrade_payroll(UpgradeFolder& mzdy, int year) {
    if (mzdy.has(QStringLiteral("epodani"))) upgrade_submissions(mzdy);
    if (mzdy.has(QStringLiteral("os_karty"))) {
        upgrade_employee_cards(mzdy);
        if (mzdy.has(QStringLiteral("zdr_poj")))
            mzdy.step(QStringLiteral("zdr_poj"), QStringLiteral("Kod_zp"),
                      [&] { mzdy.add_missing(QStringLiteral("zdr_poj"), {FieldDef::text("Kod_zp", 3)}); });
    }
    if (mzdy.has(QStringLiteral("deti"))) upgrade_children(mzdy);
    if (mzdy.has(QStringLiteral("nahrady")))
        mzdy.step(QStringLiteral("nahrady"), QStringLiteral("Vyloucene_dny"), [&] {
            if (!mzdy.missing(QStringLiteral("nahrady"), QStringLiteral("vyloucene_dny"))) return;
            mzdy.add_missing(QStringLiteral("nahrady"), {FieldDef::of("Vyloucene_dny", FieldType::SmallInt)});
            mzdy.routine(QStringLiteral("fill_excluded_days"), [&] { fill_excluded_days(mzdy.db(), year); });
        });
    if (mzdy.has(QStringLiteral("isp")))
        mzdy.step(QStringLiteral("isp"), QStringLiteral("AA"),
                  [&] { mzdy.add_missing(QStringLiteral("isp"), survey_columns()); });
}

} // namespace morvel::table_upgrade
