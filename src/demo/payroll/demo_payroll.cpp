/*
 * Builds the demo firm's payroll in its Mzdy folder in two stages. The first writes what needs no
 * employees: column names, code lists, settings records and ini values, each helper testing for
 * its own data before it writes. The second runs only while Os_karty is empty: calendars, then
 * cards, children and fixed items in one transaction, then gross wages and the net-pay
 * preparation. The survey, registration and transfer steps end both paths, so a folder that
 * already has cards still receives them.
 */
#include "demo/payroll/demo_payroll.h"

#include "demo/ledger/demo_code_lists.h"
#include "payroll/core/calendar/working_calendar.h"
#include "payroll/core/code_lists/external_inputs.h"
#include "payroll/core/code_lists/insurers.h"
#include "payroll/core/control/bank_record.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/submissions/employee/ozuspoj_file.h"
#include "payroll/core/control/pension_fund_record.h"
#include "payroll/core/control/statutory_defaults.h"
#include "payroll/core/control/statutory_parameters.h"
#include "platform/ini_file.h"
#include "payroll/core/employees/children.h"
#include "payroll/core/statutory/child_tax_credit.h"
#include "payroll/core/jmhz/employer_registration.h"
#include "payroll/core/submissions/statement_settings.h"
#include "demo/ledger/demo_addresses.h"
#include "platform/path_resolver.h"
#include "demo/payroll/demo_gross_wages.h"
#include "platform/store/database.h"
#include "demo/payroll/demo_net_pay.h"
#include "demo/payroll/demo_registrations.h"
#include "demo/payroll/demo_transfers.h"
#include "demo/payroll/demo_salary_survey_isp.h"
#include "demo/payroll/demo_survey_templates.h"

#include <QDate>
#include <QFileInfo>

namespace morvel::demo {

namespace {

// One row of the table below, which card_of turns into a row of Os_karty. Names and addresses are
// UTF-8 literals and go through fromUtf8. A salary or output of 0 means there is none and reaches
// the card as NULL, not as zero.
struct DemoEmployee {
    int number;
    const char* surname;
    const char* first_name;
    // A woman's number has 50 added to the month: 855315 is 15 March 1985. card_of takes the sex
    // from the third digit, 5 or more being a woman, so this value has to agree with born and with
    // the form of the surname.
    const char* birth_number;
    QDate born;
    const char* street;
    const char* town;
    double weekly_hours;
    int salary;
    int output;
    // Only the first character decides how card_of treats the person: a letter means an agreement,
    // a digit an ordinary employment.
    const char* activity_kind;  // Cssz_druh_cinnosti
    // A tax value of 2 makes card_of leave out the taxpayer credit, the signed declaration, its
    // months and the annual settlement; other values switch them all on.
    int social, health, tax;    // Jake_socialni, Jake_zdravotni, Jaka_dan
    bool pensioner;
    int insurer;
};

// Birth numbers pass the modulo-11 check.
const DemoEmployee employees[] = {
    {1, "Novák", "Jan", "800101/0006", {1980, 1, 1}, "Polní 12", "Hradec Králové", 40, 42000, 200, "1", 1, 1, 1, false, 1},
    {2, "Svobodová", "Marie", "855315/0001", {1985, 3, 15}, "Lipová 4", "Hradec Králové", 40, 38000, 300, "1", 1, 1, 1, false, 1},
    {3, "Dvořák", "Petr", "770612/0004", {1977, 6, 12}, "Na Návsi 7", "Černilov", 40, 35000, 200, "1", 1, 2, 1, false, 2},
    {4, "Černá", "Lucie", "925108/0003", {1992, 1, 8}, "Školní 3", "Smiřice", 20, 18000, 900, "1", 1, 2, 1, false, 1},
    {5, "Procházka", "Josef", "580404/008", {1958, 4, 4}, "Zahradní 9", "Černilov", 20, 15000, 300, "1", 5, 1, 1, true, 3},
    {6, "Kučerová", "Jana", "886205/0010", {1988, 12, 5}, "Dlouhá 21", "Hradec Králové", 40, 40000, 900, "1", 1, 1, 1, false, 2},
    {7, "Veselý", "Tomáš", "030315/0001", {2003, 3, 15}, "Krátká 2", "Smiřice", 40, 0, 0, "T", 3, 4, 2, false, 1},
    {8, "Horák", "Martin", "951120/0006", {1995, 11, 20}, "Luční 5", "Černilov", 10, 6000, 300, "A", 1, 1, 1, false, 1},
    {9, "Němcová", "Petra", "905724/0005", {1990, 7, 24}, "Husova 15", "Hradec Králové", 40, 36000, 300, "1", 1, 1, 1, false, 3},
    {10, "Marek", "Pavel", "830909/0009", {1983, 9, 9}, "Jiráskova 8", "Smiřice", 40, 45000, 200, "1", 1, 1, 1, false, 1},
};

// The table name becomes part of the SQL text, because a table cannot be a bound parameter.
// Callers therefore pass fixed names, and the table must already exist.
bool empty(store::Database& db, const QString& table) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt() == 0;
}

void name_columns(store::Database& db) {
    // Only a structure still named as the first set-up named it.
    if (db.scalar(QStringLiteral("SELECT text FROM Ridici WHERE Sloupec = 1")).toString() != QStringLiteral("hrubé mzdy - sloupec 1"))
        return;
    // Renaming column 1 also changes the heading tested above, so a second run returns early and
    // leaves the other columns as the user may have renamed them.
    db.exec(QStringLiteral("UPDATE Ridici SET text = 'Časová mzda', Jake_dny = 1, Jake_hodiny = 1, Stredisko = 1,"
                           " Vykon = 1, nadpis_1 = 'hodiny', predrazeno_1 = 2, Min_1 = 0, Max_1 = 300,"
                           " nadpis_2 = 'sazba', predrazeno_2 = 7, Konstanta_2 = 185.5, var_vyp = 5 WHERE Sloupec = 1"));
    // On a fresh folder this name is temporary: prepare_demo_net_pay renames column 2 of module 1
    // to 'Stálý plat' when it assigns the salary column.
    db.exec(QStringLiteral("UPDATE Ridici SET text = 'Prémie', nadpis_1 = 'částka', var_vyp = 1 WHERE Sloupec = 2"));
    // Columns 7, 13 and 14 return in add_fixed_items and in the Uctuj_ci postings, so a column
    // number changed here has to change there too.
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
        // Held as a number, so a leading zero is lost: 710 is passed on as "710", whereas
        // set_remittance_payees writes the same bank as "0710".
        int bank;
        const char* code;
    };
    // The employees' insurer field refers to these numbers. Row 51 is a pension fund kept in the
    // same table: employee 2's card names it in Cislo_penz_fondu, and her savings item in Fixni
    // pays to the same account, 123456788 at bank 800.
    const Row rows[] = {{1, "Všeobecná zdravotní pojišťovna", "1011-7925209", 710, "111"},
                        {2, "Vojenská zdravotní pojišťovna", "2090000002", 2700, "201"},
                        {3, "Česká průmyslová zdrav. pojišťovna", "2031000002", 2700, "205"},
                        {4, "Oborová zdrav. poj. zam. bank", "2400000009", 2700, "207"},
                        {51, "Penzijní fond Morava", "123456788", 800, ""}};
    for (const Row& r : rows) {
        payroll::Insurer insurer{0, r.number, QString::fromUtf8(r.name),
                                 {QString::fromLatin1(r.account), QString::number(r.bank), QStringLiteral("12345679"),
                                  QStringLiteral("3558"), QString()},
                                 QString::fromLatin1(r.code)};
        payroll::save_insurer(db, insurer);
    }
}

// Items with an empty account and bank 0 name no payee. The others must match data kept elsewhere:
// employee 2 saves 500 in column 14 under variable symbol 2012345, the contract number card_of
// puts on her card, and employee 3's deduction of 2500 uses 770612, the first six digits of his
// birth number.
void add_fixed_items(store::Database& db) {
    if (!empty(db, QStringLiteral("Fixni"))) return;
    db.exec(QStringLiteral("INSERT INTO Fixni (Cislo_pracovnika, Sloupec, Kcs, Ucet, Kod_banky, Variabilni, Konstantni,"
                           " Specificky) VALUES (1, 7, 1200, '', 0, '', 0, ''), (2, 7, 1200, '', 0, '', 0, ''),"
                           " (3, 13, 2500, '19-2000145399', 800, '770612', 558, ''), (1, 17, 5000, '', 0, '', 0, ''),"
                           " (2, 14, 500, '123456788', 800, '2012345', 3558, '')"));
}

// Each list is tested separately, so a folder that already keeps its machines, for example, still
// receives the posting rules it lacks.
void add_code_lists(store::Database& db) {
    if (empty(db, QStringLiteral("Stroje")))
        db.exec(QStringLiteral("INSERT INTO Stroje (Stroj, Su, Au, St, Vykon, Sazba) VALUES (101, 648, 0, 1, 200, 350.5),"
                               " (102, 648, 0, 10, 300, 620)"));
    // This has to precede the count below, which can only read Vstup_ex once the table exists.
    payroll::create_external_inputs_if_missing(db);
    if (empty(db, QStringLiteral("Vstup_ex")))
        db.exec(QStringLiteral("INSERT INTO Vstup_ex (Cislo_prace, Sazba, Text) VALUES (10, 25, 'Sklizeň brambor za q'),"
                               " (20, 180, 'Dojení za směnu'), (30, 95, 'Balení sena za balík')"));
    if (empty(db, QStringLiteral("Uctuj_hr")))
        db.exec(QStringLiteral("INSERT INTO Uctuj_hr (Sloupec, U1z, U2z, U3z, U4z, U1c, U2c, U3c, U4c) VALUES"
                               " (1, 521, 0, 331, 0, 523, 0, 366, 0), (2, 521, 0, 331, 0, 523, 0, 366, 0)"));
    // The postings come in two groups with different tests. These three rows go only into an empty
    // table; the four further down go in whenever column 18 has no posting, so a table holding
    // just the first three is still completed.
    if (empty(db, QStringLiteral("Uctuj_ci")))
        db.exec(QStringLiteral("INSERT INTO Uctuj_ci (Sloupec, U1, U2, U3, U4, U5, U6, U7, U8) VALUES"
                               " (7, 527, 0, -1, 900, 331, 0, 0, 0), (13, 331, 0, 0, 0, 379, 0, 0, 0),"
                               " (17, 331, 0, 0, 0, 335, 0, 0, 0)"));
    // The sickness compensation, the pension saving, the tax and the pay itself, so that January
    // posts whole: the pay stays owed (331/002, paid in cash) until the cash book pays it. Meal vouchers and the sickness compensation are costs of the employee's home
    // centre (-1), as the firm keeps its cost accounts by centre, and personnel overheads (900).
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctuj_ci WHERE Sloupec = 18")).toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO Uctuj_ci (Sloupec, U1, U2, U3, U4, U5, U6, U7, U8) VALUES"
                               " (8, 521, 0, -1, 900, 331, 0, 0, 0), (14, 331, 0, 0, 0, 379, 1, 0, 0),"
                               " (12, 331, 0, 0, 0, 342, 0, 0, 0), (18, 331, 0, 0, 0, 331, 2, 0, 0)"));
}

// The insurance accounts of the wage posting: the employee's shares from 331, the employer's to
// 524, both owed on 336 (social analytic 100, health 200 + the insurer).
void set_insurance_accounts(const QString& payroll_folder) {
    const QString path = payroll::payroll_settings_path(payroll_folder);
    // The whole record is loaded and saved back, because the same file also holds other settings,
    // among them the fixed salary column that prepare_demo_net_pay assigns.
    payroll::PayrollSettingsRecord record = payroll::PayrollSettingsRecord::load(path);
    // The first account of the employee's social insurance speaks for all four sets: if it is
    // filled, none of them is overwritten.
    if (record.social_employee_accounts[0] != 0) return;
    // Each set is two pairs of account and analytic, so {524, 100, 336, 100} means 524/100 against
    // 336/100.
    record.social_employee_accounts = {331, 0, 336, 100};
    record.social_employer_accounts = {524, 100, 336, 100};
    record.health_employee_accounts = {331, 0, 336, 200};
    record.health_employer_accounts = {524, 200, 336, 200};
    record.save(path);
}

// The remittances' payees of the payment orders: the social security administration and the tax
// office's accounts for advance and withholding tax, the firm's symbols on each.
void set_remittance_payees(const QString& payroll_folder) {
    const QString path = payroll::bank_record_path(payroll_folder);
    payroll::BankRecord record = payroll::BankRecord::load_or_defaults(path);
    enum { Social, AdvanceTax, WithholdingTax };  // the record's payees in order
    // An account consisting only of spaces counts as empty. A filled social security account also
    // keeps the two tax payees from being written.
    if (!record.payees[Social].account.trimmed().isEmpty()) return;
    const QString firm_ico = QString::fromLatin1(demo_firm_address().ico);
    // The symbol 1234567890 is repeated in the statement settings, the CSSZ ini section, the
    // discount notice contact and the monthly report's registration. Change it in all of them
    // together; the two tax payees use the firm's ico instead.
    record.payees[Social] = {QStringLiteral("20001-3624003"), QStringLiteral("0710"),
                                           QStringLiteral("1234567890"), QStringLiteral("0558"), QString()};
    record.payees[AdvanceTax] = {QStringLiteral("721-77628031"), QStringLiteral("0710"), firm_ico,
                                               QStringLiteral("1148"), QString()};
    record.payees[WithholdingTax] = {QStringLiteral("7720-77628031"), QStringLiteral("0710"), firm_ico,
                                                   QStringLiteral("1148"), QString()};
    record.save(path);
}

// The employer's data of the monthly insurance statement, so the clerk can write one at once.
void set_statement_settings(const QString& payroll_folder) {
    // This return covers the whole function: with a symbol already present, the CSSZ values and
    // the discount notice contact further down are not filled either.
    if (!payroll::read_statement_settings(payroll_folder).variable_symbol.isEmpty()) return;
    const DemoAddress& firm = demo_firm_address();
    payroll::StatementSettings s;
    s.district_code = QStringLiteral("100");
    s.district_name = QStringLiteral("Pražská správa sociálního zabezpečení");
    s.name = QString::fromUtf8(firm.name);
    s.company_id = QString::fromLatin1(firm.ico);
    s.variable_symbol = QStringLiteral("1234567890");
    s.street = QString::fromUtf8(firm.street);
    s.town = QString::fromUtf8(firm.town);
    // The statement gets the postcode without its space, so "500 03" would be stored as "50003".
    s.postcode = QString::fromUtf8(firm.postcode).remove(QLatin1Char(' '));
    s.bank_account = QStringLiteral("2726518/0710");
    s.surname = QStringLiteral("Mzdová");
    s.first_name = QStringLiteral("Alena");
    s.phone = QStringLiteral("495 000 111");
    s.email = QStringLiteral("mzdy@example.cz");
    payroll::write_statement_settings(payroll_folder, s);
    // The office and symbol the per-employee filings read, as the wage settings' tab ČSSZ keeps them.
    payroll::WageIniSettings cssz = payroll::read_wage_ini_settings(payroll_folder);
    // Only the district code is tested. If it is present, the symbol and the notification e-mail
    // stay as they are, even when empty.
    if (cssz.district_code.isEmpty()) {
        update_ini(payroll::statutory_file_path(payroll_folder), [](IniDocument& doc) {
            doc.set_value(QStringLiteral("CSSZ"), QStringLiteral("cssz_okres"), QStringLiteral("100"));
            doc.set_value(QStringLiteral("CSSZ"), QStringLiteral("cssz_vs"), QStringLiteral("1234567890"));
            doc.set_value(QStringLiteral("CSSZ"), QStringLiteral("EmailNotifikace"), QStringLiteral("mzdy@example.cz"));
            return true;
        });
    }
    // The contact of the premium-discount notice: the same office, symbol and payroll clerk.
    if (payroll::read_discount_notice_contact(payroll_folder).office_code.isEmpty())
        payroll::write_discount_notice_contact(payroll_folder, {QStringLiteral("100"), QStringLiteral("1234567890"),
                                                                QStringLiteral("Alena"), QStringLiteral("Mzdová"),
                                                                QStringLiteral("495000111"), QStringLiteral("mzdy@example.cz")});
}

// Maps one employee to column names and values for the insert into Os_karty. The calendar is the
// Pocitadlo of the year's basic calendar in Rpd; agreements get 0 in its place. Employment starts
// on 1 January of the given year for everyone, in both pomer_od and CSSZ114.
QVariantHash card_of(const DemoEmployee& e, int year, qint64 calendar) {
    // Digits sort before letters, so "1" is an employment while "A" and "T" are agreements.
    // Agreements have no leave entitlement; for the others it is five times the weekly hours, 200
    // for 40 hours and 100 for 20.
    const bool agreement = e.activity_kind[0] >= 'A';
    // Staly_plat and Vykon are only starting values: prepare_demo_net_pay sets both to NULL on the
    // cards found in January's module 1 wages.
    return {{QStringLiteral("Cislo"), e.number},
            {QStringLiteral("Prijmeni"), QString::fromUtf8(e.surname)},
            {QStringLiteral("Jmeno"), QString::fromUtf8(e.first_name)},
            {QStringLiteral("rc"), QString::fromLatin1(e.birth_number)},
            {QStringLiteral("narozen"), e.born},
            // The registrations name the place of birth and the surname at birth.
            {QStringLiteral("Misto_narozeni"), QString::fromUtf8(e.town)},
            {QStringLiteral("Prijmeni_puvodni"), QString::fromUtf8(e.surname)},
            {QStringLiteral("Ulice"), QString::fromUtf8(e.street)},
            {QStringLiteral("Bydliste"), QString::fromUtf8(e.town)},
            {QStringLiteral("PSC"), QStringLiteral("500 03")},
            {QStringLiteral("pomer_od"), QDate(year, 1, 1)},
            {QStringLiteral("Zamestnanec"), true},
            {QStringLiteral("Duchodce"), e.pensioner},
            {QStringLiteral("Clenstvi_OS"), false},
            // The agreement worker studies: the state insures him too, so no minimum health base.
            {QStringLiteral("Student"), e.number == 8},
            {QStringLiteral("Osamela_osoba"), false},
            {QStringLiteral("tpd"), e.weekly_hours},
            {QStringLiteral("Staly_plat"), e.salary == 0 ? QVariant() : QVariant(e.salary)},
            {QStringLiteral("Stredisko"), e.output == 0 ? QVariant() : QVariant(demo_work_centre(e.output))},
            {QStringLiteral("Vykon"), e.output == 0 ? QVariant() : QVariant(e.output)},
            {QStringLiteral("Vyplatni_misto"), 1},
            {QStringLiteral("Cislo_zdrav_poj"), e.insurer},
            {QStringLiteral("Jake_socialni"), e.social},
            {QStringLiteral("Jake_zdravotni"), e.health},
            {QStringLiteral("Jaka_dan"), e.tax},
            {QStringLiteral("Odp_poplatnik"), e.tax == 2 ? 0 : payroll::statutory_defaults(year).taxpayer_credit},
            {QStringLiteral("Podepsal_prohlaseni"), e.tax != 2},
            {QStringLiteral("Rocni_zuctovani"), e.tax != 2},
            {QStringLiteral("PROHLASENI_MESICE"), e.tax != 2 ? QStringLiteral("1-12") : QString()},
            {QStringLiteral("Invalidita"), 0},
            {QStringLiteral("Dovolena_narok"), agreement ? 0 : e.weekly_hours * 5},
            {QStringLiteral("CSSZ101"), QStringLiteral("CZ")},
            {QStringLiteral("CSSZ105"), QStringLiteral("CZ")},
            {QStringLiteral("CSSZ107"), QStringLiteral("CZ")},
            {QStringLiteral("CSSZ102"), e.birth_number[2] >= '5' ? QStringLiteral("Ž") : QStringLiteral("M")},
            {QStringLiteral("CSSZ111"), e.pensioner ? QStringLiteral("1") : QStringLiteral("0")},
            // The actual start of the employment (DDMMYY), which the registrations report.
            {QStringLiteral("CSSZ114"), QDate(year, 1, 1).toString(QStringLiteral("ddMMyy"))},
            {QStringLiteral("Cssz_druh_cinnosti"), QString::fromLatin1(e.activity_kind)},
            {QStringLiteral("Id_rpd"), agreement ? 0 : calendar},
            {QStringLiteral("Id_rpd_min"), 0},
            // Marie Svobodová saves with the pension fund herself.
            {QStringLiteral("Cislo_penz_fondu"), e.number == 2 ? QVariant(51) : QVariant()},
            {QStringLiteral("penz_fond_podnik_smlouva"), e.number == 2 ? QVariant(2012345) : QVariant()}};
}

// The employer's data of the pension fund's file, so the clerk types only the fund's.
void set_pension_fund_record(const QString& payroll_folder) {
    const QString path = payroll::pension_fund_path(payroll_folder);
    // Here the file itself is the test, not a field in it: once it exists, its contents are kept
    // even if some fields are blank.
    if (QFileInfo::exists(path)) return;
    const DemoAddress& firm = demo_firm_address();
    payroll::PensionFundRecord record;
    // The firm's ico fills four fields: the company number, the variable symbol and the symbols
    // for the participants' and the employer's payments.
    record.fields[payroll::PensionFundRecord::CompanyNumber] = QString::fromLatin1(firm.ico);
    record.fields[payroll::PensionFundRecord::FundCode] = QStringLiteral("1");
    record.fields[payroll::PensionFundRecord::Name] = QString::fromUtf8(firm.name);
    record.fields[payroll::PensionFundRecord::ConstantSymbol] = QStringLiteral("3558");
    record.fields[payroll::PensionFundRecord::VariableSymbol] = QString::fromLatin1(firm.ico);
    record.fields[payroll::PensionFundRecord::SpecificSymbol] = QStringLiteral("0");
    record.fields[payroll::PensionFundRecord::OutputFile] = QStringLiteral("penzijni_fond.txt");
    record.fields[payroll::PensionFundRecord::ParticipantsSymbol] = QString::fromLatin1(firm.ico);
    record.fields[payroll::PensionFundRecord::EmployerSymbol] = QString::fromLatin1(firm.ico);
    record.save(path);
}

// The employer's data of the monthly report, so that a registration can be written at once.
void set_monthly_report_employer(const QString& firm_folder) {
    // Data.ini lies in the firm's folder, one level above Mzdy, which is why this helper takes a
    // different path from the other settings helpers.
    const QString data_ini = firm_folder + QStringLiteral("/Data.ini");
    // The district office marks the registration as filled in; when it is set, the e-mail, tax
    // office and symbol are not touched.
    if (!payroll::read_employer_registration(data_ini).district_office.isEmpty()) return;
    payroll::EmployerRegistration e;
    e.email = QStringLiteral("mzdy@example.cz");
    e.district_office = QStringLiteral("100");
    e.tax_office = QStringLiteral("2000");
    e.tax_office_branch = QStringLiteral("2001");
    e.variable_symbol = QStringLiteral("1234567890");
    payroll::write_employer_registration(data_ini, e);
}

} // namespace

void fill_demo_payroll(const QString& firm_folder, int year) {
    store::Database payroll(resolve_path(firm_folder + QStringLiteral("/Mzdy")));
    payroll.transaction([&] {
        name_columns(payroll);
        add_code_lists(payroll);
    });
    // The settings helpers work on files found through the folder path, not on tables, so they
    // stay outside the transactions.
    set_insurance_accounts(payroll.folder());
    set_statement_settings(payroll.folder());
    set_remittance_payees(payroll.folder());
    set_monthly_report_employer(firm_folder);
    set_pension_fund_record(payroll.folder());
    fill_demo_survey_templates(payroll.folder());
    add_insurers(payroll);
    // A single card is enough to count the firm as staffed. No calendars, children, fixed items or
    // wages are added then, only the three closing steps, each of which tests for its own data.
    if (!empty(payroll, QStringLiteral("Os_karty"))) {
        fill_demo_salary_survey_isp(payroll);
        fill_demo_registrations(payroll);
        pay_demo_employees_by_transfer(payroll, year);
        return;
    }
    // The calendars must be in Rpd before the query below can find one. MIN settles on a single
    // row if several share the name, and without a match its NULL turns into 0, the value
    // agreements carry.
    payroll::add_basic_calendars(payroll, year);
    const qint64 calendar =
        payroll.scalar(QStringLiteral("SELECT MIN(Pocitadlo) FROM Rpd WHERE Rok = ? AND Nazev = ?"),
                       {year, QStringLiteral("Základní 8:00 hodin")})
            .toLongLong();
    // Cards, children and fixed items are written together because a later run looks only at
    // whether Os_karty is empty. If cards alone were stored, that run would take the early return
    // and never add the rest.
    payroll.transaction([&] {
        for (const DemoEmployee& e : employees) payroll.insert(QStringLiteral("Os_karty"), card_of(e, year, calendar));
        // The birth numbers follow the same rule as the employees': 155501 is a girl born on 1 May
        // 2015, 180212 a boy born on 12 February 2018.
        const std::tuple<const char*, const char*, QDate, int> children[] = {
            {"Eva", "155501/0006", QDate(2015, 5, 1), 1}, {"Tomáš", "180212/0001", QDate(2018, 2, 12), 2}};
        for (const auto& [name, birth_number, born, order] : children) {
            payroll::Child child;
            child.employee = 1;
            child.surname = QStringLiteral("Nováková");
            // Czech surnames differ by sex. The order doubles as the test here, since the first
            // child is the girl and the second the boy; adding or reordering children would need a
            // different test.
            if (order == 2) child.surname = QStringLiteral("Novák");
            child.first_name = QString::fromUtf8(name);
            child.residence = QStringLiteral("Hradec Králové");
            child.birth_number = QString::fromLatin1(birth_number);
            child.birth_date = DateValue::fromDate(born);
            child.order = order;
            // The amount is looked up only for a year that has the credit; otherwise the advantage
            // is 0.
            child.advantage = payroll::has_child_tax_credit(year) ? payroll::child_tax_credit_for_month(order, 1, year) : 0;
            payroll::save_child(payroll, child);
        }
        add_fixed_items(payroll);
    });
    fill_demo_gross_wages(payroll, year);
    // This reads January's gross wage table to find whose salary to clear, so it has to follow
    // fill_demo_gross_wages; without the table it would return before touching a card.
    prepare_demo_net_pay(payroll);
    fill_demo_salary_survey_isp(payroll);
    fill_demo_registrations(payroll);
    // Transfers add their own rows to Fixni, and add_fixed_items writes only while that table is
    // empty, so they must come after it. They also update cards, which have to exist by now.
    pay_demo_employees_by_transfer(payroll, year);
}

} // namespace morvel::demo
