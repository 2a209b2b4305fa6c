#include "payroll/core/firm/payroll_founding.h"
#include "shared/core/file_names.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/submissions/employee/eldp_file.h"
#include "payroll/core/submissions/employee/hzupn_file.h"
#include "payroll/core/submissions/employee/nempri_file.h"
#include "payroll/core/submissions/employee/onz_file.h"
#include "payroll/core/submissions/employee/ozuspoj_file.h"
#include "payroll/core/submissions/employee/submission_employee.h"
#include "payroll/core/submissions/employee/submission_log.h"
#include "payroll/core/submissions/employee/submission_values.h"
#include "payroll/core/submissions/employee/vpdpp_file.h"
#include "payroll/core/submissions/statement_lines.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "shared/core/table_upgrade/upgrade_steps.h"
#include "support/golden_file.h"
#include "support/shipped_structures.h"
#include "support/temp_folder.h"
#include "support/xml_tree.h"
#include "employee_submission_structures.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// The folder as a firm opening leaves it: founded, its structure upgraded.
QString opened_payroll_folder(const QString& folder) {
    found_payroll_folder(folder, 2026, QStringLiteral("/"));
    table_upgrade::UpgradeReport report;
    table_upgrade::UpgradeFolder upgrade(folder, report);
    table_upgrade::upgrade_payroll(upgrade, 2026);
    return folder;
}

// A payroll folder of 2026 with one woman born in 1975 who started on 1 February 2024, a firm
// whose name needs escaping, and the ČSSZ settings.
struct SubmissionFirm {
    SubmissionFirm() {
        db.insert(QStringLiteral("Zdr_poj"), {{"Cislo", 42}, {"Nazev", "Zaměstnanecká"}, {"Kod_zp", "211"}});
        card(7, {});
        context.payroll_folder = payroll_folder;
        context.outputs_folder = outputs;
        context.year = 2026;
        context.now = QDateTime(QDate(2026, 3, 5), QTime(8, 15, 2));
        context.firm.adr1 = QStringLiteral("Farma Šťastná & syn");
        context.firm.ico = QStringLiteral("12345678");
        context.cssz = {QStringLiteral("711"), QStringLiteral("1234567890"), QStringLiteral("mzdy@farma.cz")};
    }
    void card(int number, const QVariantHash& changes) {
        QVariantHash values{{"Cislo", number},
                            {"Prijmeni", "Šťastná"},
                            {"Jmeno", "Jiřina"},
                            {"Titul", "Ing."},
                            {"Prijmeni_puvodni", "Šťastná"},
                            {"Misto_narozeni", "Tábor"},
                            {"rc", "755315/1234"},
                            {"narozen", QDate(1975, 3, 15)},
                            {"Ulice", "Na Výsluní 12"},
                            {"Bydliste", "Tábor"},
                            {"PSC", "390 01"},
                            {"Posta", "Tábor 1"},
                            {"CSSZ101", "CZ"},
                            {"CSSZ105", "CZ"},
                            {"CSSZ107", "CZ"},
                            {"CSSZ113", "Malá"},
                            {"CSSZ114", "010224"},
                            {"CSSZ111", "0"},
                            {"Cssz_druh_cinnosti", "1"},
                            {"Zam_maleho_rozsahu", false},
                            {"Cislo_zdrav_poj", 42},
                            {"pomer_od", QDate(2024, 2, 1)}};
        for (auto it = changes.begin(); it != changes.end(); ++it) values.insert(it.key(), it.value());
        db.insert(QStringLiteral("Os_karty"), values);
    }
    SubmissionEmployee employee(int number = 7) { return read_submission_employee(db, number); }
    QStringList outputFiles() const { return QDir(outputs).entryList(QDir::Files | QDir::Hidden); }
    int logRows() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM epodani")).toInt(); }
    QString schema(const char* text) const {
        temp.write(QStringLiteral("structure.xsd"), QByteArray(text));
        return temp.file(QStringLiteral("structure.xsd"));
    }
    void payList(int month, int employee, int module, double value) {
        if (!db.tableExists(pay_list_table(month))) db.createTable(month_table_layout(QStringLiteral("Listin"), month));
        db.insert(pay_list_table(month), {{"Mesic", month}, {"Cislo_pracovnika", employee}, {"Modul", module}, {"Hodnota", value}});
    }

    test::ShippedTemplates templates;
    test::TempFolder temp;
    QString payroll_folder = opened_payroll_folder(temp.mkdir(QStringLiteral("Mzdy")));
    QString outputs = temp.mkdir(QStringLiteral("Vystupy"));
    store::Database db{payroll_folder};
    SubmissionContext context;
};

QString utf8_text(const QByteArray& bytes) {
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    return QString::fromUtf8(bytes.mid(3));
}

QByteArray file_bytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(EmployeeSubmissionValues, CommonFormsAndFileNames) {
    EXPECT_EQ(birth_number_without_separators("755315/1234"), "7553151234");
    EXPECT_EQ(birth_number_without_separators("75-53-15/123"), "755315123");
    EXPECT_EQ(digits_of("390 01"), "39001");
    const struct {
        const char* line;
        const char* street;
        const char* number;
    } streets[] = {{"Na Výsluní 12", "Na Výsluní", "12"}, {"Lhota", "", "Lhota"}, {"Polní 3/12a ", "Polní", "3/12a"}};
    for (const auto& s : streets) {
        const StreetAndNumber split = split_street_line(QString::fromUtf8(s.line));
        EXPECT_EQ(split.street, QString::fromUtf8(s.street)) << s.line;
        EXPECT_EQ(split.number, QString::fromUtf8(s.number)) << s.line;
    }
    const struct {
        const char* text;
        const char* safe;
    } names[] = {{"Novák/Nováková", "Novák_Nováková"}, {"..", "__"}, {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
                 {"Tab\there", "Tab_here"}, {"Šťastná Jiřina", "Šťastná Jiřina"}};
    for (const auto& n : names) EXPECT_EQ(file_name_part(QString::fromUtf8(n.text)), QString::fromUtf8(n.safe)) << n.text;
}

TEST(EmployeeSubmissionValues, TwoDigitYearsOfTheCardFollowTheOneRule) {
    // 1975 stays 1975; a year not yet come belongs to the 1900s; today's year is this century's.
    const struct {
        const char* text;
        QDate day;
    } cases[] = {{"150375", {1975, 3, 15}}, {"150380", {1980, 3, 15}}, {"010224", {2024, 2, 1}},
                 {"050126", {2026, 1, 5}},  {"010127", {1927, 1, 1}},  {"", {}}, {"      ", {}}};
    for (const auto& c : cases) EXPECT_EQ(card_ddmmyy_date(QString::fromLatin1(c.text), "Nástup", 2026), c.day) << c.text;
    for (const char* wrong : {"150a75", "311324", "300226", "15037", "1503755"})
        EXPECT_THROW(card_ddmmyy_date(QString::fromLatin1(wrong), "Nástup", 2026), StatementError) << wrong;
}

TEST(EmployeeSubmissions, OnzRegistrationAsLaidOut) {
    SubmissionFirm f;
    const QByteArray bytes = onz_document({5, QDate(2026, 3, 1)}, f.employee(), f.context);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(test::matches_golden("payroll", "ONZ.xml", bytes));
    EXPECT_EQ(test::read_xml(bytes).child(QStringLiteral("employee"))->namespace_uri, "http://schemas.cssz.cz/ONZ2022");
}

TEST(EmployeeSubmissions, OnzStartOfEmploymentAndPensionFromTheCard) {
    SubmissionFirm f;
    f.card(8, {{"CSSZ114", "150375"}, {"CSSZ111", "1"}, {"CSSZ112", "010130"}, {"CSSZ102", "M"}, {"Ulice", "Lhota"},
               {"pomer_do", QDate(2026, 6, 30)}, {"Cislo_zdrav_poj", 99}});
    const test::XmlNode onz = test::read_xml(onz_document({0, QDate(2026, 3, 1)}, f.employee(8), f.context));
    const test::XmlNode& employee = onz.children.at(0);
    EXPECT_EQ(employee.attributes.value("fro"), "");  // type 1 applies from today
    const test::XmlNode* job = employee.child("job");
    EXPECT_EQ(job->attributes.value("fro"), "1975-03-15");
    EXPECT_EQ(job->attributes.value("to"), "2026-06-30");
    EXPECT_EQ(employee.child("pens")->attributes.value("typ"), "1");
    EXPECT_EQ(employee.child("pens")->attributes.value("tak"), "1930-01-01");
    EXPECT_EQ(employee.child("insh")->attributes.value("cnr"), "");
    const test::XmlNode* client = employee.child("client");
    EXPECT_EQ(client->child("stat")->attributes.value("mal"), "M");
    EXPECT_EQ(client->child("adr")->attributes.value("str"), "");
    EXPECT_EQ(client->child("adr")->attributes.value("num"), "Lhota");
}

TEST(EmployeeSubmissions, OnzWritesTheFileBeforeItsLogRow) {
    SubmissionFirm f;
    const FiledSubmission first = write_onz(f.context, 7, {0, QDate(2026, 3, 1)});
    EXPECT_TRUE(first.logged);
    EXPECT_EQ(QFileInfo(first.path).fileName(), "ONZ_260305_081502_Šťastná Jiřina_7.xml");
    EXPECT_EQ(f.outputFiles(), QStringList{"ONZ_260305_081502_Šťastná Jiřina_7.xml"});
    // The same second gives the same name: the file is replaced, the log keeps both.
    write_onz(f.context, 7, {5, QDate(2026, 3, 1)});
    EXPECT_EQ(f.outputFiles().size(), 1);
    const QList<SubmissionLogRow> rows = submission_log_of(f.db, 7);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].type, 9);  // newest first
    EXPECT_EQ(rows[0].valid_on, QDate(2026, 3, 1));
    EXPECT_EQ(rows[1].type, 1);
    EXPECT_EQ(rows[1].valid_on, QDate(2026, 3, 5));
    EXPECT_EQ(rows[1].kind, "ONZ");
    EXPECT_EQ(rows[1].file, "ONZ_260305_081502_Šťastná Jiřina_7");
    EXPECT_EQ(rows[1].sent, f.context.now);
    // Deleting a row leaves the file.
    delete_submission_log_row(f.db, rows[0].id);
    EXPECT_EQ(submission_log_of(f.db, 7).size(), 1);
    EXPECT_TRUE(QFileInfo::exists(first.path));
}

TEST(EmployeeSubmissions, ASurnameWithASlashIsRefusedAndItsFileNameWouldStayInTheOutputsFolder) {
    SubmissionFirm f;
    f.card(9, {{"Prijmeni", "../Nová/Stará"}});
    f.payList(3, 9, 6, 100);
    try {
        write_onz(f.context, 9, {0, QDate()});
        ADD_FAILURE() << "a surname with slashes was written";
    } catch (const StatementError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("obsahuje znak „/“"))) << e.message().toStdString();
    }
    EXPECT_THROW(write_vpdpp(f.context, {9}, {0, 3, false}), StatementError);
    EXPECT_EQ(f.outputFiles(), QStringList());
    SubmissionEmployee e;
    e.number = 9;
    e.card.insert(QStringLiteral("prijmeni"), QStringLiteral("../Nová/Stará"));
    e.card.insert(QStringLiteral("jmeno"), QStringLiteral("Jiřina"));
    EXPECT_EQ(submission_file_stem(QStringLiteral("ONZ_"), QDateTime(QDate(2026, 3, 5), QTime(8, 15, 2)), e),
              "ONZ_260305_081502_.._Nová_Stará Jiřina_9");
}

TEST(EmployeeSubmissions, AnUnreadableStartWritesNeitherFileNorLogRow) {
    SubmissionFirm f;
    f.card(8, {{"CSSZ114", "15a375"}});
    for (const auto& write : std::initializer_list<std::function<void()>>{
             [&] { write_onz(f.context, 8, {0, QDate()}); }, [&] { write_eldp(f.context, 8, {0, QDate(2026, 1, 31)}); },
             [&] { write_nempri(f.context, 8, NempriGeneration::Nempri25, 1); }})
        EXPECT_THROW(write(), StatementError);
    EXPECT_EQ(f.outputFiles(), QStringList());
    EXPECT_EQ(f.logRows(), 0);
}

TEST(EmployeeSubmissions, AFileWhoseLogCannotBeWrittenIsKeptAndSaysSo) {
    SubmissionFirm f;
    f.db.dropTable(QStringLiteral("epodani"));
    const FiledSubmission filed = write_onz(f.context, 7, {0, QDate()});
    EXPECT_FALSE(filed.logged);
    EXPECT_TRUE(QFileInfo::exists(filed.path));
    EXPECT_EQ(submission_log_failure_text(), "Údaje se nepodařilo uložit");
}

TEST(EmployeeSubmissions, EldpRecordInWindows1250) {
    SubmissionFirm f;
    f.context.year = 2025;
    f.payList(1, 7, 61, 12000.50);
    f.payList(2, 7, 61, 13314.25);
    f.payList(2, 8, 61, 9999);
    f.db.insert(QStringLiteral("Nahrady"), {{"Cislo_pracovnika", 7}, {"Dnu_kalendarnich", 5}});
    const FiledSubmission filed = write_eldp(f.context, 7, {0, QDate(2026, 1, 31)});
    const QByteArray bytes = file_bytes(filed.path);
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("sur=\"\x8A\x9D\x61stn\xE1\" fir=\"Ji\xF8ina\""));  // Šťastná, Jiřina in windows-1250
    EXPECT_TRUE(test::matches_golden("payroll", "ELDP09.xml", bytes));
    EXPECT_EQ(test::schema_errors(bytes, f.schema(kEldp09Structure)), QString());
    const QList<SubmissionLogRow> rows = submission_log_of(f.db, 7);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].kind, "ELDP");
    EXPECT_EQ(rows[0].valid_on, QDate(2026, 1, 31));
    EXPECT_EQ(QFileInfo(filed.path).fileName(), "ELDP_260305_081502_Šťastná Jiřina_7.xml");
}

TEST(EmployeeSubmissions, EldpPeriodOfTheYearAndItsChecks) {
    SubmissionFirm f;
    f.context.year = 2025;
    const struct {
        QVariant from, to;
        const char *fro, *until;
        int days;
    } periods[] = {{QDate(2025, 3, 15), QVariant(), "2025-03-15", "2025-12-31", 292},
                   {QDate(2019, 5, 1), QDate(2025, 6, 30), "2025-01-01", "2025-06-30", 181},
                   {QVariant(), QVariant(), "2025-01-01", "2025-12-31", 365}};
    int number = 20;
    for (const auto& p : periods) {
        f.card(number, {{"pomer_od", p.from}, {"pomer_do", p.to}, {"CSSZ114", ""}});
        const test::XmlNode record =
            test::read_xml(eldp_document({1, QDate(2026, 1, 31)}, f.employee(number), {}, f.context)).children.at(0);
        const test::XmlNode* row = record.child("items")->child("t1");
        EXPECT_EQ(row->attributes.value("fro"), p.fro) << number;
        EXPECT_EQ(row->attributes.value("to"), p.until) << number;
        EXPECT_EQ(row->attributes.value("din"), QString::number(p.days)) << number;
        EXPECT_EQ(row->attributes.value("dex"), "");  // no sickness
        EXPECT_EQ(record.attributes.value("typ"), "02");
        // Without an actual start the start of employment stands, and no date of creation.
        EXPECT_EQ(record.child("comp")->attributes.value("fro"), p.from.toDate().toString("yyyy-MM-dd")) << number;
        EXPECT_EQ(record.child("comp")->attributes.value("cre"), "");
        ++number;
    }
    f.card(30, {{"CSSZ114", "150375"}});
    EXPECT_EQ(test::read_xml(eldp_document({0, QDate()}, f.employee(30), {}, f.context))
                  .children.at(0).child("comp")->attributes.value("fro"),
              "1975-03-15");
    f.card(31, {{"pomer_od", QDate(2025, 8, 1)}, {"pomer_do", QDate(2025, 7, 31)}});
    EXPECT_THROW(eldp_document({0, QDate()}, f.employee(31), {}, f.context), StatementError);
    f.card(32, {{"rc", ""}});
    EXPECT_THROW(eldp_document({0, QDate()}, f.employee(32), {}, f.context), StatementError);
    f.context.cssz.district_code.clear();
    EXPECT_THROW(eldp_document({0, QDate()}, f.employee(), {}, f.context), StatementError);
}

TEST(EmployeeSubmissions, NempriAttachmentsOfBothGenerations) {
    SubmissionFirm f;
    f.card(8, {{"CSSZ114", "150375"}, {"pomer_do", QDate(2026, 4, 30)}});
    const QByteArray nempri20 = nempri_document(NempriGeneration::Nempri20, 3, f.employee(8), f.context);
    EXPECT_TRUE(nempri20.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(test::matches_golden("payroll", "NEMPRI20.xml", nempri20));
    // The current generation: the chosen benefit; without an actual start the start of
    // employment, and no end line without an end.
    f.context.cssz.notification_email = QStringLiteral("@");
    f.card(9, {{"CSSZ114", ""}});
    const QByteArray nempri25 = nempri_document(NempriGeneration::Nempri25, 3, f.employee(9), f.context);
    EXPECT_TRUE(nempri25.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(test::matches_golden("payroll", "NEMPRI25.xml", nempri25));
    EXPECT_EQ(benefit_kind_items().first(), "DLO - dlouhodobé ošetřovné");
    const FiledSubmission filed = write_nempri(f.context, 7, NempriGeneration::Nempri25, 0);
    EXPECT_EQ(QFileInfo(filed.path).fileName(), "NEMPRI25_260305_081502_Šťastná Jiřina_7.xml");
    EXPECT_EQ(submission_log_of(f.db, 7).first().kind, "NEMPRI25");
}

TEST(EmployeeSubmissions, HzupnReportAsComposed) {
    SubmissionFirm f;
    f.card(8, {{"Titul", QVariant()}, {"rc", "75-5315/1234"}});
    f.context.cssz.variable_symbol.clear();
    const HzupnReport report = compose_hzupn(f.context, 8);
    EXPECT_TRUE(report.bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(test::matches_golden("payroll", "HZUPN20.xml", report.bytes));
    // Written twice as composed: two names a second apart, two rows.
    write_hzupn(f.context, report);
    f.context.now = f.context.now.addSecs(1);
    const FiledSubmission second = write_hzupn(f.context, report);
    EXPECT_EQ(file_bytes(second.path), report.bytes);
    EXPECT_EQ(f.outputFiles().size(), 2);
    EXPECT_EQ(submission_log_of(f.db, 8).size(), 2);
}

TEST(EmployeeSubmissions, VpdppRegisterOfMarkedEmployees) {
    SubmissionFirm f;
    f.card(8, {{"Prijmeni", "Dlouhý"}, {"Jmeno", "Petr"}, {"rc", "800101/0006"}, {"CSSZ102", ""}, {"pomer_od", QVariant()}});
    f.card(9, {{"CSSZ102", ""}});
    f.payList(2, 7, 6, 12500.5);
    f.payList(2, 8, 6, 3000);
    f.payList(2, 8, 6, 1000);
    f.payList(2, 9, 2, 777);
    const VpdppChoice choice{1, 2, true};
    const FiledSubmission filed = write_vpdpp(f.context, {7, 8, 9}, choice);
    EXPECT_EQ(QFileInfo(filed.path).fileName(), "VPDPP_více_záznamů.xml");
    EXPECT_TRUE(test::matches_golden("payroll", "VPDPP.xml", file_bytes(filed.path)));
    const test::XmlNode file = test::read_xml(file_bytes(filed.path));
    ASSERT_EQ(file.child_names(), (QStringList{"VENDOR", "SENDER", "formularVpdpp", "formularVpdpp", "formularVpdpp"}));
    const struct {
        const char *number, *surname, *from, *sex, *income;
    } records[] = {{"1", "Šťastná", "2024-02-01", "Z", "12500,5"}, {"2", "Dlouhý", "", "M", "4000"},
                   {"3", "Šťastná", "2024-02-01", "Z", "0"}};
    for (int i = 0; i < 3; ++i) {
        const test::XmlNode& r = file.children.at(2 + i);
        EXPECT_EQ(r.attributes.value("poradoveCislo"), records[i].number);
        EXPECT_EQ(r.at("zamestnanec/prijmeni"), QString::fromUtf8(records[i].surname));
        EXPECT_EQ(r.at("vykazPrijmu/zamestnaniOd"), records[i].from);
        EXPECT_EQ(r.at("vykazPrijmu/prijmyZuctovane"), records[i].income);
        EXPECT_EQ(r.at("vykazPrijmu/akce"), "2");
        EXPECT_EQ(r.at("hlavicka/obdobiMesic"), "02");
        EXPECT_EQ(r.at("hlavicka/obdobiRok"), "2026");
        EXPECT_EQ(r.at("zamestnanec/kodZdravotniPojistovny"), "211");
        EXPECT_EQ(r.at("zamestnanec/pohlavi"), QString::fromUtf8(records[i].sex));  // the card's, else the birth number's
    }
    EXPECT_TRUE(utf8_text(file_bytes(filed.path))
                    .contains(QString::fromUtf8("<formularVpdpp poradoveCislo=\"1\">\r\n<hlavicka>\r\n"
                                                "  <obdobiMesic>02</obdobiMesic>\r\n")));
    int logged = 0;
    for (int n : {7, 8, 9})
        for (const SubmissionLogRow& r : submission_log_of(f.db, n)) {
            EXPECT_EQ(r.file, "VPDPP_více_záznamů");
            EXPECT_EQ(r.kind, "VPDPP");
            ++logged;
        }
    EXPECT_EQ(logged, 3);
}

TEST(EmployeeSubmissions, VpdppRefusalsWriteNothing) {
    SubmissionFirm f;
    f.payList(2, 7, 6, 100);
    f.card(8, {{"narozen", QVariant()}});
    try {
        write_vpdpp(f.context, {}, {0, 2, true});
        ADD_FAILURE();
    } catch (const StatementError& e) {
        EXPECT_TRUE(e.message().startsWith("Není označen žádný pracovník.")) << e.message().toStdString();
    }
    EXPECT_THROW(write_vpdpp(f.context, {7}, {0, 3, false}), StatementError);  // no pay list of March
    EXPECT_THROW(write_vpdpp(f.context, {7, 8}, {0, 2, true}), StatementError);  // no birth date
    EXPECT_EQ(f.outputFiles(), QStringList());
    EXPECT_EQ(f.logRows(), 0);
    EXPECT_EQ(vpdpp_income_text(12500), "12500");
    EXPECT_EQ(vpdpp_income_text(1234567.891), "1234567,89");
    EXPECT_EQ(vpdpp_income_text(-0.001), "0");
}

TEST(EmployeeSubmissions, OzuspojNoticeSatisfiesTheStructure) {
    SubmissionFirm f;
    EXPECT_EQ(read_discount_notice_contact(f.payroll_folder).email, "@");  // a fresh folder
    DiscountNoticeContact contact{QStringLiteral("711"), QStringLiteral("1012345678"), QStringLiteral("Alena"),
                                  QStringLiteral("Mzdová"), QStringLiteral("495 000 111"), QStringLiteral("@")};
    const FiledSubmission filed = write_ozuspoj(f.context, 7, contact, QDate(2026, 1, 5));
    const QByteArray bytes = file_bytes(filed.path);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(test::matches_golden("payroll", "OZUSPOJ23.xml", bytes));
    EXPECT_EQ(test::schema_errors(bytes, f.schema(kOzuspoj23Structure)), QString());
    const SubmissionLogRow row = submission_log_of(f.db, 7).first();
    EXPECT_EQ(row.type, 3);
    EXPECT_EQ(row.kind, "OZUSPOJ23");
    EXPECT_EQ(row.valid_on, QDate(2026, 3, 5));
    // No birth number: the element is left out, as the structure allows.
    f.card(8, {{"rc", ""}});
    EXPECT_EQ(test::schema_errors(ozuspoj_document(contact, QDate(2026, 1, 5), f.employee(8), f.context),
                                  f.schema(kOzuspoj23Structure)),
              QString());
    // A refused value names its field; the contact is kept all the same.
    contact.office_code = QStringLiteral("71");
    try {
        write_ozuspoj(f.context, 7, contact, QDate(2026, 1, 5));
        ADD_FAILURE();
    } catch (const StatementError& e) {
        EXPECT_EQ(e.field(), "scKod");
    }
    EXPECT_EQ(read_discount_notice_contact(f.payroll_folder).office_code, "71");
    EXPECT_EQ(read_discount_notice_contact(f.payroll_folder).surname, "Mzdová");
    contact.office_code = QStringLiteral("711");
    contact.email = QStringLiteral("mzdy@farma");
    EXPECT_THROW(ozuspoj_document(contact, QDate(2026, 1, 5), f.employee(), f.context), StatementError);
    EXPECT_EQ(f.outputFiles().size(), 1);
}
