#include "payroll/core/submissions/insured_persons_print.h"

#include "ledger/core/firm/firm_print_header.h"
#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/prints/column_headings.h"
#include "payroll/core/submissions/form_print.h"
#include "payroll/core/submissions/statement_lines.h"
#include "platform/report/report_builder.h"

#include <cmath>

namespace morvel::payroll {

namespace {

QVariant listed_amount(double x) { return std::fabs(x) <= 0.001 ? QVariant(QStringLiteral("..  ")) : QVariant(x); }

QString listed_name(const InsuredPerson& p) {
    QString name = p.surname.trimmed() + QStringLiteral("  ") + p.first_name.trimmed();
    if (!p.title.trimmed().isEmpty()) name += QStringLiteral(",  ") + p.title.trimmed();
    return name;
}

} // namespace

report::Report insured_list_report() {
    constexpr double width = 277;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("seznam pojištěnců"));
    b.landscape();
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    b.master(QStringLiteral("radky")).uses(QStringLiteral("firma"));
    for (const char* v : {"datum", "cas", "rok", "pojistovna", "trideni", "pocet", "soucet_hruba", "soucet_prijem",
                          "soucet_zaklad", "soucet_pracovnik", "soucet_organizace", "soucet_celkem"})
        b.variable(QString::fromLatin1(v));
    b.title(38);
    ledger::add_firm_print_header(b, QStringLiteral("rok"), width - 50);
    b.text(QStringLiteral("SEZNAM  POJIŠTĚNCŮ"), 0, 21, width, 6).size(11).bold().center();
    b.field(QStringLiteral("pojistovna"), 0, 27, width, 5).center();
    b.field(QStringLiteral("trideni"), 0, 32, width, 5).center();
    b.column_header(10);
    add_column_headings(b, {{"číslo", "pracovníka", 0, 16, true},   {"příjmení - jméno", "", 18, 62, false},
                            {"rodné číslo", "", 82, 26, false},      {"důchodce", "student", 110, 16, false},
                            {"hrubá", "mzda", 128, 24, true},        {"příjem", "celkem", 154, 24, true},
                            {"základ", "", 180, 22, true},           {"platí", "pracovník", 204, 22, true},
                            {"platí", "organizace", 228, 22, true},  {"celkem", "zaplaceno", 252, 25, true}});
    b.line(0, 9.5, width, 9.5);
    b.detail(4.5);
    b.field(QStringLiteral("cislo"), 0, 0, 16, 4.5).right();
    b.field(QStringLiteral("jmeno"), 18, 0, 62, 4.5);
    b.field(QStringLiteral("rodne"), 82, 0, 26, 4.5);
    b.field(QStringLiteral("duch"), 110, 0, 16, 4.5);
    const char* amounts[] = {"hruba", "prijem", "zaklad", "pracovnik", "organizace", "celkem"};
    const double xs[] = {128, 154, 180, 204, 228, 252};
    for (int i = 0; i < 6; ++i) b.field(QString::fromLatin1(amounts[i]), xs[i], 0, i == 5 ? 25 : 24, 4.5).right();
    b.summary(22);
    b.line(0, 1, width, 1);
    b.text(QStringLiteral("CELKOVÝ"), 18, 3, 30, 4.5).bold();
    b.text(QStringLiteral("SOUČET:"), 18, 7.5, 30, 4.5).bold();
    b.field(QStringLiteral("'počet  pracovníků:  ' + pocet"), 50, 3, 70, 4.5);
    const char* sums[] = {"hruba", "prijem", "zaklad", "pracovnik", "organizace", "celkem"};
    for (int i = 0; i < 6; ++i)
        b.field(QStringLiteral("soucet_") + QString::fromLatin1(sums[i]), xs[i], 3, i == 5 ? 25 : 24, 4.5).right();
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 15, width, 5).center();
    b.page_footer(7);
    b.field(QStringLiteral("'konec stránky: ' + PAGE"), 0, 1, width, 5).center();
    return b.build();
}

report::DataSources insured_list_sources(const InsuredLists& lists, const QString& insurer_heading, bool alphabetical,
                                         int year, const ledger::FirmSetup& firm, const QDateTime& printed) {
    auto ds = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("cislo"), QStringLiteral("jmeno"), QStringLiteral("rodne"), QStringLiteral("duch"),
        QStringLiteral("hruba"), QStringLiteral("prijem"), QStringLiteral("zaklad"), QStringLiteral("pracovnik"),
        QStringLiteral("organizace"), QStringLiteral("celkem")});
    int count = 0;
    double sums[6] = {0, 0, 0, 0, 0, 0};
    const auto add = [&](const InsuredPerson& p, const double (&values)[6]) {
        QVariantList row{p.employee, listed_name(p), p.birth_number.left(13), p.mark.left(4)};
        for (int i = 0; i < 6; ++i) {
            row << listed_amount(values[i]);
            sums[i] += values[i];
        }
        ds->add_row(row);
        ++count;
    };
    for (const InsuredPerson& p : lists.paying) {
        const double employee = double(p.shares.employee), employer = double(p.shares.employer);
        add(p, {std::round(p.gross), std::round(p.income), std::round(p.base), employee, employer, employee + employer});
    }
    for (const InsuredPerson& p : lists.income_only)
        if (p.chosen) add(p, {std::round(p.gross), std::round(p.income), 0, 0, 0, 0});
    for (const InsuredPerson& p : lists.without_income)
        if (p.chosen) add(p, {0, 0, 0, 0, 0, 0});
    report::DataSources sources;
    sources.add(QStringLiteral("radky"), ds).add(QStringLiteral("firma"), ledger::firm_print_dataset(firm));
    sources.set(QStringLiteral("datum"), printed.date().toString(QStringLiteral("d.M.yyyy")))
        .set(QStringLiteral("cas"), printed.time().toString(QStringLiteral("hh:mm:ss")))
        .set(QStringLiteral("rok"), QString::number(year))
        .set(QStringLiteral("pojistovna"), insurer_heading)
        .set(QStringLiteral("trideni"), alphabetical ? QStringLiteral("seznam  je  tříděn  abecedně")
                                                     : QStringLiteral("seznam  je  tříděn  číslem  pracovníka"))
        .set(QStringLiteral("pocet"), count);
    const char* sums_names[] = {"hruba", "prijem", "zaklad", "pracovnik", "organizace", "celkem"};
    for (int i = 0; i < 6; ++i) sources.set(QStringLiteral("soucet_") + QString::fromLatin1(sums_names[i]), listed_amount(sums[i]));
    return sources;
}

void check_insurer_statement(const InsurerStatement& s) {
    const struct {
        const QString& value;
        const char* edit;
        const char* message;
    } fields[] = {{s.short_name, "Edit3", "Nezadali jste zkrácené jméno zdravotní pojišťovny."},
                  {s.code, "Edit4", "Nezadali jste kód zdravotní pojišťovny."},
                  {s.payer_number, "Edit5", "Nezadali jste číslo plátce pojistného."},
                  {s.employees, "Edit6", "Nezadali jste počet zaměstnanců."},
                  {s.base_total, "Edit7", "Nezadali jste úhrn vyměřovacích základů."},
                  {s.premium, "Edit8", "Nezadali jste výši pojistného."},
                  {s.filled, "scVyplnenoDne", "Nezadali jste datum vystavení."}};
    for (const auto& f : fields)
        if (f.value.trimmed().isEmpty()) throw StatementError(QString::fromUtf8(f.message), QLatin1String(f.edit));
}

QString millions_apart(const QString& whole_number) {
    const QString digits = whole_number.trimmed();
    return digits.size() > 6 ? digits.left(digits.size() - 6) + QLatin1Char(' ') + digits.right(6) : digits;
}

report::DataSources insurer_statement_sources(const InsurerStatement& s, int month, int year,
                                              const ledger::FirmSetup& firm) {
    report::DataSources sources = form_print_sources();
    const std::pair<const char*, QString> values[] = {
        {"ZkratkaPoj", s.short_name},
        {"KodPoj", s.code},
        {"Adr1", firm.adr1},
        {"Adr2", firm.adr2},
        {"Adr3", firm.adr3},
        {"CisloPlatce", s.payer_number},
        {"Mesic", QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'))},
        {"Rok", QString::number(year)},
        {"PocetZamestnancu", s.employees},
        {"UhrnZakladu", millions_apart(s.base_total)},
        {"Pojistne", millions_apart(s.premium)},
        {"VyplnenoDne", s.filled},
        {"Telefon", s.phone},
        {"Radny", s.corrective ? QString() : QStringLiteral("X")},
        {"Opravny", s.corrective ? QStringLiteral("X") : QString()},
    };
    for (const auto& [name, value] : values) sources.set(QString::fromLatin1(name), value);
    return sources;
}

void show_insurer_objects(report::Report& report, const QString& insurer_code) {
    const bool shown = insurer_code.trimmed() == QLatin1String("111");
    for (auto& band : report.bands)
        for (auto& item : band.items)
            if (item.name == QLatin1String("Picture2") || item.name == QLatin1String("Memo1") ||
                item.name == QLatin1String("Memo32"))
                item.visible = shown;
}

} // namespace morvel::payroll
