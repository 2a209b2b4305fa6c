#include "service/demo/demo_payroll.h"

#include "payroll/core/calendar/working_calendar.h"
#include "payroll/core/control/statutory_defaults.h"
#include "payroll/core/employees/children.h"
#include "payroll/core/statutory/child_tax_credit.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"

#include <QDate>

namespace morvel::service {

namespace {

struct DemoEmployee {
    int number;
    const char* surname;
    const char* first_name;
    const char* birth_number;
    QDate born;
    const char* street;
    const char* town;
    double weekly_hours;
    int salary;
    int output;
    const char* activity_kind;  // Cssz_druh_cinnosti
    int social, health, tax;    // Jake_socialni, Jake_zdravotni, Jaka_dan
    bool pensioner;
    int insurer;
};

// Birth numbers pass the modulo-11 check.
const DemoEmployee employees[] = {
    {1, "Novák", "Jan", "800101/0006", {1980, 1, 1}, "Polní 12", "Hradec Králové", 40, 42000, 100, "1", 1, 1, 1, false, 1},
    {2, "Svobodová", "Marie", "855315/0001", {1985, 3, 15}, "Lipová 4", "Hradec Králové", 40, 38000, 200, "1", 1, 1, 1, false, 1},
    {3, "Dvořák", "Petr", "770612/0004", {1977, 6, 12}, "Na Návsi 7", "Černilov", 40, 35000, 100, "1", 1, 1, 1, false, 2},
    {4, "Černá", "Lucie", "925108/0003", {1992, 1, 8}, "Školní 3", "Smiřice", 20, 18000, 900, "1", 1, 1, 1, false, 1},
    {5, "Procházka", "Josef", "580404/008", {1958, 4, 4}, "Zahradní 9", "Černilov", 20, 15000, 200, "1", 5, 1, 1, true, 3},
    {6, "Kučerová", "Jana", "886205/0010", {1988, 12, 5}, "Dlouhá 21", "Hradec Králové", 40, 40000, 900, "1", 1, 1, 1, false, 2},
    {7, "Veselý", "Tomáš", "030315/0001", {2003, 3, 15}, "Krátká 2", "Smiřice", 40, 0, 0, "T", 3, 4, 2, false, 1},
    {8, "Horák", "Martin", "951120/0006", {1995, 11, 20}, "Luční 5", "Černilov", 40, 0, 0, "A", 1, 1, 1, false, 1},
    {9, "Němcová", "Petra", "905724/0005", {1990, 7, 24}, "Husova 15", "Hradec Králové", 40, 36000, 200, "1", 1, 1, 1, false, 3},
    {10, "Marek", "Pavel", "830909/0009", {1983, 9, 9}, "Jiráskova 8", "Smiřice", 40, 45000, 100, "1", 1, 1, 1, false, 1},
};

void add_outputs(store::Database& ledger) {
    if (!ledger.tableExists(QStringLiteral("Vykony")) || ledger.scalar(QStringLiteral("SELECT COUNT(*) FROM Vykony")).toInt() > 0)
        return;
    const std::pair<int, const char*> outputs[] = {{100, "Rostlinná výroba"}, {200, "Živočišná výroba"}, {900, "Správní režie"}};
    for (const auto& [number, text] : outputs) {
        QVariantHash row{{QStringLiteral("Vykon"), number}, {QStringLiteral("Text"), QString::fromUtf8(text)},
                         {QStringLiteral("Stod"), -1}, {QStringLiteral("Stdo"), -1}};
        for (int i = 1; i <= 10; ++i) row.insert(QStringLiteral("St%1").arg(i), i == 1 ? 1 : -1);
        ledger.insert(QStringLiteral("Vykony"), row);
    }
}

void add_insurers(store::Database& payroll) {
    if (payroll.scalar(QStringLiteral("SELECT COUNT(*) FROM Zdr_poj")).toInt() > 0) return;
    const std::pair<int, const char*> insurers[] = {{1, "Všeobecná zdravotní pojišťovna"},
                                                    {2, "Oborová zdravotní pojišťovna"},
                                                    {3, "Zdravotní pojišťovna MV ČR"},
                                                    {51, "Penzijní společnost"}};
    for (const auto& [number, name] : insurers)
        payroll.insert(QStringLiteral("Zdr_poj"), {{QStringLiteral("Cislo"), number}, {QStringLiteral("Nazev"), QString::fromUtf8(name)}});
}

QVariantHash card_of(const DemoEmployee& e, int year, qint64 calendar) {
    const bool agreement = e.activity_kind[0] >= 'A';
    return {{QStringLiteral("Cislo"), e.number},
            {QStringLiteral("Prijmeni"), QString::fromUtf8(e.surname)},
            {QStringLiteral("Jmeno"), QString::fromUtf8(e.first_name)},
            {QStringLiteral("rc"), QString::fromLatin1(e.birth_number)},
            {QStringLiteral("narozen"), e.born},
            {QStringLiteral("Ulice"), QString::fromUtf8(e.street)},
            {QStringLiteral("Bydliste"), QString::fromUtf8(e.town)},
            {QStringLiteral("PSC"), QStringLiteral("500 03")},
            {QStringLiteral("pomer_od"), QDate(year, 1, 1)},
            {QStringLiteral("Zamestnanec"), true},
            {QStringLiteral("Duchodce"), e.pensioner},
            {QStringLiteral("Clenstvi_OS"), false},
            {QStringLiteral("Student"), false},
            {QStringLiteral("Osamela_osoba"), false},
            {QStringLiteral("tpd"), e.weekly_hours},
            {QStringLiteral("Staly_plat"), e.salary == 0 ? QVariant() : QVariant(e.salary)},
            {QStringLiteral("Stredisko"), e.output == 0 ? QVariant() : QVariant(1)},
            {QStringLiteral("Vykon"), e.output == 0 ? QVariant() : QVariant(e.output)},
            {QStringLiteral("Vyplatni_misto"), 1},
            {QStringLiteral("Cislo_zdrav_poj"), e.insurer},
            {QStringLiteral("Jake_socialni"), e.social},
            {QStringLiteral("Jake_zdravotni"), e.health},
            {QStringLiteral("Jaka_dan"), e.tax},
            {QStringLiteral("Odp_poplatnik"), e.tax == 2 ? 0 : payroll::statutory_defaults(year).taxpayer_credit},
            {QStringLiteral("Podepsal_prohlaseni"), e.tax != 2},
            {QStringLiteral("PROHLASENI_MESICE"), e.tax != 2 ? QStringLiteral("1-12") : QString()},
            {QStringLiteral("Invalidita"), 0},
            {QStringLiteral("Dovolena_narok"), agreement ? 0 : e.weekly_hours * 5},
            {QStringLiteral("CSSZ101"), QStringLiteral("CZ")},
            {QStringLiteral("CSSZ105"), QStringLiteral("CZ")},
            {QStringLiteral("CSSZ107"), QStringLiteral("CZ")},
            {QStringLiteral("CSSZ102"), e.birth_number[2] >= '5' ? QStringLiteral("Ž") : QStringLiteral("M")},
            {QStringLiteral("CSSZ111"), e.pensioner ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("Cssz_druh_cinnosti"), QString::fromLatin1(e.activity_kind)},
            {QStringLiteral("Id_rpd"), agreement ? 0 : calendar},
            {QStringLiteral("Id_rpd_min"), 0}};
}

} // namespace

void fill_demo_payroll(const QString& firm_folder, int year) {
    {
        store::Database ledger(resolve_path(firm_folder + QStringLiteral("/Ucet")));
        add_outputs(ledger);
    }
    store::Database payroll(resolve_path(firm_folder + QStringLiteral("/Mzdy")));
    if (payroll.scalar(QStringLiteral("SELECT COUNT(*) FROM Os_karty")).toInt() > 0) return;
    add_insurers(payroll);
    payroll::add_basic_calendars(payroll, year);
    const qint64 calendar =
        payroll.scalar(QStringLiteral("SELECT MIN(Pocitadlo) FROM Rpd WHERE Rok = ? AND Nazev = ?"),
                       {year, QStringLiteral("Základní 8:00 hodin")})
            .toLongLong();
    payroll.transaction([&] {
        for (const DemoEmployee& e : employees) payroll.insert(QStringLiteral("Os_karty"), card_of(e, year, calendar));
        const std::tuple<const char*, const char*, QDate, int> children[] = {
            {"Eva", "155501/0006", QDate(2015, 5, 1), 1}, {"Tomáš", "180212/0001", QDate(2018, 2, 12), 2}};
        for (const auto& [name, birth_number, born, order] : children) {
            payroll::Child child;
            child.employee = 1;
            child.surname = QStringLiteral("Nováková");
            if (order == 2) child.surname = QStringLiteral("Novák");
            child.first_name = QString::fromUtf8(name);
            child.residence = QStringLiteral("Hradec Králové");
            child.birth_number = QString::fromLatin1(birth_number);
            child.birth_date = DateValue::fromDate(born);
            child.order = order;
            child.advantage = payroll::has_child_tax_credit(year) ? payroll::child_tax_credit_for_month(order, 1, year) : 0;
            payroll::save_child(payroll, child);
        }
    });
}

} // namespace morvel::service
