#include "service/demo/demo_payroll.h"

#include "payroll/core/code_lists/external_inputs.h"
#include "payroll/core/code_lists/insurers.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"

namespace morvel::service {

namespace {

bool empty(store::Database& db, const QString& table) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt() == 0;
}

void name_columns(store::Database& db) {
    // Only a structure still named as the first set-up named it.
    if (db.scalar(QStringLiteral("SELECT text FROM Ridici WHERE Sloupec = 1")).toString() != QLatin1String("hrubé mzdy - sloupec 1"))
        return;
    db.exec(QStringLiteral("UPDATE Ridici SET text = 'Časová mzda', Jake_dny = 1, Jake_hodiny = 1, Stredisko = 1,"
                           " Vykon = 1, nadpis_1 = 'hodiny', predrazeno_1 = 2, Min_1 = 0, Max_1 = 300,"
                           " nadpis_2 = 'sazba', predrazeno_2 = 7, Konstanta_2 = 185.5, var_vyp = 5 WHERE Sloupec = 1"));
    db.exec(QStringLiteral("UPDATE Ridici SET text = 'Prémie', nadpis_1 = 'částka', var_vyp = 1 WHERE Sloupec = 2"));
    db.exec(QStringLiteral("UPDATE Ridici SET text = 'Stravenky' WHERE Sloupec = 7"));
    db.exec(QStringLiteral("UPDATE Ridici SET text = 'Exekuce' WHERE Sloupec = 13"));
    db.exec(QStringLiteral("UPDATE Ridici SET text = 'Spoření *PF*' WHERE Sloupec = 14"));
}

void add_insurers(store::Database& db) {
    if (!empty(db, QStringLiteral("Zdr_poj"))) return;
    struct Row {
        int number;
        const char* name;
        const char* account;
        int bank;
        const char* code;
    };
    const Row rows[] = {{1, "Všeobecná zdravotní pojišťovna", "1011-7925201", 710, "111"},
                        {2, "Vojenská zdravotní pojišťovna", "2090000000", 2700, "201"},
                        {3, "Česká průmyslová zdrav. pojišťovna", "2031000000", 2700, "205"},
                        {4, "Oborová zdrav. poj. zam. bank", "2400000000", 2700, "207"},
                        {51, "Penzijní fond Morava", "123456789", 800, ""}};
    for (const Row& r : rows) {
        payroll::Insurer insurer{0, r.number, QString::fromUtf8(r.name),
                                 {QString::fromLatin1(r.account), QString::number(r.bank), QStringLiteral("12345679"),
                                  QStringLiteral("3558"), QString()},
                                 QString::fromLatin1(r.code)};
        payroll::save_insurer(db, insurer);
    }
}

void add_cards_and_fixed_items(store::Database& db) {
    if (empty(db, QStringLiteral("Os_karty")))
        db.exec(QStringLiteral("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, Ulice, PSC, Bydliste, rc, narozen, pomer_od,"
                               " Cislo_zdrav_poj, tpd) VALUES"
                               " (1, 'Novák', 'Jan', 'Polní 12', '11000', 'Praha 1', '800101/1234', '1980-01-01', '2015-03-01', 1, 40),"
                               " (2, 'Nováková', 'Eva', 'Polní 12', '11000', 'Praha 1', '855512/1236', '1985-05-12', '2018-09-01', 1, 40),"
                               " (3, 'Dvořák', 'Petr', 'Lesní 4', '25001', 'Brandýs n. L.', '750304/0018', '1975-03-04', '2010-01-01', 3, 40)"));
    if (!empty(db, QStringLiteral("Fixni"))) return;
    db.exec(QStringLiteral("INSERT INTO Fixni (Cislo_pracovnika, Sloupec, Kcs, Ucet, Kod_banky, Variabilni, Konstantni,"
                           " Specificky) VALUES (1, 7, 1200, '', 0, '', 0, ''), (2, 7, 1200, '', 0, '', 0, ''),"
                           " (3, 13, 2500, '19-2000145399', 800, '750304', 558, ''), (1, 17, 5000, '', 0, '', 0, '')"));
}

void add_code_lists(store::Database& db) {
    if (empty(db, QStringLiteral("Stroje")))
        db.exec(QStringLiteral("INSERT INTO Stroje (Stroj, Su, Au, St, Vykon, Sazba) VALUES (101, 518, 100, 99, 1, 350.5),"
                               " (102, 518, 100, 1, 2, 620)"));
    payroll::create_external_inputs_if_missing(db);
    if (empty(db, QStringLiteral("Vstup_ex")))
        db.exec(QStringLiteral("INSERT INTO Vstup_ex (Cislo_prace, Sazba, Text) VALUES (10, 25, 'Sklizeň brambor za q'),"
                               " (20, 180, 'Dojení za směnu'), (30, 95, 'Balení sena za balík')"));
    if (empty(db, QStringLiteral("Uctuj_hr")))
        db.exec(QStringLiteral("INSERT INTO Uctuj_hr (Sloupec, U1z, U2z, U3z, U4z, U1c, U2c, U3c, U4c) VALUES"
                               " (1, 521, 100, 331, 0, 523, 100, 366, 0), (2, 521, 200, 331, 0, 523, 200, 366, 0)"));
    if (empty(db, QStringLiteral("Uctuj_ci")))
        db.exec(QStringLiteral("INSERT INTO Uctuj_ci (Sloupec, U1, U2, U3, U4, U5, U6, U7, U8) VALUES"
                               " (7, 527, 0, 0, 0, 331, 0, 0, 0), (13, 331, 0, 0, 0, 379, 100, 0, 0),"
                               " (17, 331, 0, 0, 0, 335, 0, 0, 0)"));
}

} // namespace

void fill_demo_payroll(const QString& payroll_folder) {
    store::Database db(resolve_path(payroll_folder));
    db.transaction([&] {
        name_columns(db);
        add_cards_and_fixed_items(db);
        add_code_lists(db);
    });
    add_insurers(db);
}

} // namespace morvel::service
