/*
 * Takes the salary survey from payroll data to the finished batch: the run that writes a record
 * per employee into the table ISP, the rules for source expressions, the values kept on cards and
 * in text files, and the XML built from the records. The run tests start from a SurveyFirm, whose
 * input() feeds run_isp_survey and whose record_of() reads an employee's record back by his
 * number. The batch test needs a finished run first, because the records it writes come from that
 * table. The source, card and employer tests need no firm and work on plain values or a temporary
 * folder.
 */
#include "payroll/core/tables/payroll_tables.h"
#include "platform/code_page.h"
#include "platform/store/database.h"
#include "service/core/salary_survey/isp_batch.h"
#include "service/core/salary_survey/isp_card_values.h"
#include "service/core/salary_survey/isp_employee_values.h"
#include "service/core/salary_survey/isp_employer.h"
#include "service/core/salary_survey/isp_items.h"
#include "service/core/salary_survey/isp_run.h"
#include "service/core/salary_survey/isp_table.h"
#include "shared/core/action_error.h"
#include "service/salary_survey_fixture.h"
#include "support/firm_fixture.h"
#include "support/temp_folder.h"
#include "support/xml_tree.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;
using morvel::test::SurveyFirm;

namespace {

// An expected cell of the result table. The type held in the QVariant chooses the comparison, so a
// fraction has to be written as a double, 40.0 and not 40, to get the numeric tolerance.
struct Expected {
    int employee;
    const char* field;
    QVariant value;
};

// Follows two employees through a half year of 181 days. Employee 25 has U59 = 108, so U19 is
// 108/181 = 0.5967. Employee 26 left on 31 May 2025 (AA0568), which gives 31+28+31+30+31 = 151
// days and U19 = 151/181 = 0.8343.
TEST(SalarySurveyRun, ComputesEachEmployeesValuesFromHisPayroll) {
    SurveyFirm f;
    // The return value counts the records written. Employee 27 exists in the firm but gets no
    // record, hence two.
    EXPECT_EQ(run_isp_survey(f.input()), 2);
    const Expected cases[] = {
        {25, "Jmeno", "Novák Jan"}, {25, "U1", 6}, {25, "U2", 0}, {25, "U4", 1980}, {25, "U5", 1},
        {25, "U6", "M"}, {25, "U7", "SK"}, {25, "U8", "U-7"}, {25, "U9", 31234}, {25, "U10", 0}, {25, "U11", 1},
        {25, "U12", 40.0}, {25, "U13", 0.25}, {25, "U14", 0.0}, {25, "U15", 1000.0},
        {25, "U16", 8.0}, {25, "U17", 10.0}, {25, "U18", 0.0},
        {25, "U19", 0.5967}, {25, "U20", 1}, {25, "U21", 12}, {25, "U22", 3}, {25, "U23", 7},
        {25, "U24", 26000}, {25, "U25", 1500}, {25, "U26", 0}, {25, "U28", 7},
        {25, "U30", 42500}, {25, "U31", 0}, {25, "U53", 250.5}, {25, "U54", 334}, {25, "U55", 1500},
        {25, "U56", 4500}, {25, "U57", 1220}, {25, "U58", 7}, {25, "U59", 108}, {25, "U60", 202},
        {25, "U61", "CZ0201"}, {25, "AA0744", "12,5"}, {25, "AA0085", "0"}, {25, "AA0568", ""},
        {25, "AA0750", "1335"}, {25, "AA1586", "3000"}, {25, "AA1595", "4500"}, {25, "AA1591", "0"},
        {25, "AA1587", "4,25"}, {25, "AA0745", "0,25"},
        {26, "Jmeno", "Malá Eva"}, {26, "U4", 0}, {26, "U5", 2}, {26, "U6", "C"}, {26, "U7", "CZ"},
        {26, "U11", 1}, {26, "U13", 1.42}, {26, "U19", 0.8343}, {26, "U20", 2}, {26, "U59", 151},
        {26, "AA0744", "10"}, {26, "AA0568", "20250531"}, {26, "AA0085", "2"}, {26, "AA1587", "0"},
    };
    for (const Expected& c : cases) {
        const QVariant actual = f.record_of(c.employee).value(QString::fromLatin1(c.field));
        // Doubles are compared within 1e-9 because they come from divisions. Everything else is
        // compared as text, so a number matches whatever integer type the column returns, and
        // texts such as "12,5" must keep their decimal comma.
        if (c.value.typeId() == QMetaType::Double)
            EXPECT_NEAR(actual.toDouble(), c.value.toDouble(), 1e-9) << c.employee << " " << c.field;
        else
            EXPECT_EQ(actual.toString(), c.value.toString()) << c.employee << " " << c.field;
    }
    EXPECT_TRUE(f.record_of(27).isEmpty());
}

TEST(SalarySurveyRun, ALeapYearCountsTheDaysOfFebruary) {
    // Employment from 15 March without end, P = 6: 108 registered days of 182.
    IspPeriod period{2024, 6, {}, {}};
    // 31+29+31+30+31+30 = 182, one day more than the 181 of a common year.
    EXPECT_EQ(period.period_days(), 182);
    // The result is the difference of months over twelve, rounded to two places: December minus
    // January is 11/12 = 0.92.
    EXPECT_EQ(isp_years_of_employment(QDate(2024, 1, 1), 2024, 12), 0.92);
    // Starting in the last month of the period leaves no whole month, so the result is 0.
    EXPECT_EQ(isp_years_of_employment(QDate(2024, 6, 10), 2024, 6), 0);
    // A start after the period would give a negative difference; the result is held at 0.
    EXPECT_EQ(isp_years_of_employment(QDate(2024, 9, 1), 2024, 6), 0);
}

// A run rebuilds the table rather than updating it: after the full run, a run for one employee
// must leave his record alone in ISP, without the earlier record of 25.
TEST(SalarySurveyRun, ARangeAndASecondRunReplaceTheWholeTable) {
    SurveyFirm f;
    run_isp_survey(f.input());
    IspRunInput only = f.input();
    set_isp_range(only, "26", "26");
    EXPECT_EQ(run_isp_survey(only), 1);
    // ASSERT, because the next line is meaningful only if exactly one record is left.
    ASSERT_EQ(isp_records(f.firm.payrollFolder(), false).size(), 1);
    EXPECT_EQ(f.record_of(26).value("U3").toInt(), 26);
    IspRunInput all = f.input();
    // An empty or blank bound means no limit, and the range then opens to 1 to 999999.
    set_isp_range(all, "", " ");
    EXPECT_EQ(all.from, 1);
    EXPECT_EQ(all.to, 999999);
}

// The failure must come after a finished run, so that there is an earlier table to lose. The bad
// compensation is therefore added between the two runs.
TEST(SalarySurveyRun, AStoppedRunLeavesTheEarlierTableAsItWas) {
    SurveyFirm f;
    run_isp_survey(f.input());
    // The value 1 serves as a marker: a recomputed record would hold 42500 again, so finding 1
    // afterwards proves that the table was not rewritten.
    f.db.exec("UPDATE ISP SET U30 = 1 WHERE U3 = 25");  // a correction in the results grid
    // The empty text stands where a time is expected, which makes the run fail at employee 26,
    // after 25 in number order.
    f.compensation(26, 2, 0, 1, 1, "", "0:00", "0:00");
    try {
        run_isp_survey(f.input());
        FAIL() << "a fund that is no time must stop the run";
    } catch (const ActionError& e) {
        // The message names the employee first, so that the user knows whose payroll data to
        // correct.
        EXPECT_TRUE(e.message().startsWith("Pracovník 26:")) << e.message().toStdString();
    }
    EXPECT_EQ(f.record_of(25).value("U30").toInt(), 1);
    // A failed run must not leave the table ISP_novy behind either.
    EXPECT_FALSE(f.db.tableExists("ISP_novy"));
}

// Covers two separate reasons to stop: a period whose months lack their wage tables, and a firm
// without the table Nahrady. The second case takes a fresh input, so that the shortened period
// cannot be what stops it.
TEST(SalarySurveyRun, APeriodWithoutPayListsOrCompensationsStops) {
    SurveyFirm f;
    IspRunInput in = f.input();
    in.sources[0] = "2";  // neither January's gross wages nor February's pay list
    EXPECT_THROW(run_isp_survey(in), ActionError);
    f.db.dropTable("Nahrady");
    EXPECT_THROW(run_isp_survey(f.input()), ActionError);
    // Both refusals come before any result is stored, so the table ISP was never created.
    EXPECT_FALSE(f.db.tableExists("ISP"));
}

// The names are grouped by kind and then ordered by month: the pay list of month 2 precedes the
// gross wages of months 1 and 2. Every name has its own line ending in CRLF, the last one
// included. A gap reported here need not stop a run, since the same fixture runs through in the
// first test.
TEST(SalarySurveyRun, NamesTheMissingPayListsBeforeTheMissingGrossWages) {
    SurveyFirm f;
    EXPECT_EQ(missing_isp_month_tables(f.firm.payrollFolder(), 3),
              "Nebyl nalezen soubor \"LISTIN02.DB\".\r\nNebyl nalezen soubor \"HRUBE01.DB\".\r\n"
              "Nebyl nalezen soubor \"HRUBE02.DB\".\r\n");
}

// Evaluates a source expression against sums filled by hand. The array index is the number written
// in the expression: VL05 reads columns[5], HR02 reads hours[2], OSOH4 reads granted[4] and VOL10
// reads optional_attributes[10]. STALY takes granted[0].
TEST(SalarySurveySources, EvaluatesColumnGroupsGrantedAmountsAndAttributes) {
    IspSums sums;
    sums.columns[1] = 20000;
    sums.columns[5] = 3000;
    sums.columns[7] = 500;
    sums.hours[2] = 4;
    sums.granted[0] = 26000;
    sums.granted[4] = 900;
    sums.optional_attributes[10] = 5;
    sums.optional_attributes[1] = 3;
    // The sign before a number applies to that column: 20000 + 3000 - 500 = 22500.
    EXPECT_EQ(isp_source_value("VL01+05-07", sums), 22500);
    EXPECT_EQ(isp_source_value("VL01-01", sums), 0);
    // Lower case is accepted, here and for STALY below.
    EXPECT_EQ(isp_source_value("hr02", sums), 4);
    EXPECT_EQ(isp_source_value("staly", sums), 26000);
    EXPECT_EQ(isp_source_value("OSOH4", sums), 900);
    // VOL10 and VOL1 hold different amounts, so taking VOL10 for VOL1 followed by a stray 0 would
    // give 3 instead of 5.
    EXPECT_EQ(isp_source_value("VOL10", sums), 5);
    EXPECT_EQ(isp_source_value("VOL1", sums), 3);
    // A source that is marked with X, names the card, is empty or lacks its numbers counts as 0
    // and is no error.
    EXPECT_EQ(isp_source_value("X VL01", sums), 0);
    EXPECT_EQ(isp_source_value("KARTA", sums), 0);
    EXPECT_EQ(isp_source_value("", sums), 0);
    EXPECT_EQ(isp_source_value("VL", sums), 0);
    // A column number that is not made of digits stops the evaluation instead of counting as 0.
    EXPECT_THROW(isp_source_value("VL0A", sums), ActionError);
}

// What is well formed depends on the item, whose number counts from 1. Item 1 takes a month up to
// 12, item 2 two groups of digits around one slash, and the column items two-digit numbers joined
// by + or -. Letter case and a trailing blank do not matter, and items 3 and 57 accept even an
// empty text or a free word.
TEST(SalarySurveySources, TheCheckAcceptsOnlyWellFormedSources) {
    const std::pair<int, const char*> accepted[] = {
        {1, "12"}, {2, "12345678/12345678"}, {30, "vl01+05-07 "}, {30, "VL01"}, {16, "HR99-01"}, {28, "VOL10"},
        {28, "VOL3"}, {24, "STALY"}, {25, "osoh5"}, {21, "KARTA"}, {30, "x"}, {3, ""}, {57, "cokoli"},
    };
    for (const auto& [row, source] : accepted) EXPECT_TRUE(isp_source_accepted(row, source)) << row << " " << source;
    // Near misses of the same forms: a month 13, an empty side or a second slash in item 2,
    // one-digit columns, a sign other than + and -, and VOL outside 1 to 10.
    const std::pair<int, const char*> rejected[] = {
        {1, "13"}, {1, "leden"}, {2, "/12345678"}, {2, "12345678/"}, {2, "1/2/3"}, {2, "12345678"}, {2, "1234a/12"},
        {30, "VL"}, {30, "VL1+05"}, {30, "VL01+5"}, {30, "VL01*05"}, {16, "HR"}, {28, "VOL0"}, {28, "VOL11"},
        {28, "VOL"}, {25, "OSOH"}, {27, "-----"}, {30, ""},
    };
    for (const auto& [row, source] : rejected) EXPECT_FALSE(isp_source_accepted(row, source)) << row << " " << source;
}

// A folder without a stored file yields the default sources. Of these, 10 + 23 + 1 + 8 = 42 rows
// are rejected until the user completes them.
TEST(SalarySurveySources, DefaultsAreRejectedUntilCompletedAndFixedRowsComeBack) {
    test::TempFolder temp;
    const QStringList defaults = read_isp_sources(temp.path());
    ASSERT_EQ(defaults.size(), kIspItemCount);
    QList<int> expected{1, 2, 16, 17, 18, 25, 26, 27, 28, 29};
    for (int row = 30; row <= 52; ++row) expected << row;
    expected << 61;
    for (int row = 64; row <= 71; ++row) expected << row;
    EXPECT_EQ(rejected_isp_rows(defaults), expected);
    EXPECT_EQ(isp_rejection_text(3), "3 x chyba");

    QStringList edited = defaults;
    // The list counts from 0 and the items from 1, so index 0 is item 1 and index 57 is item 58.
    edited[0] = "6";
    // Item 58 has a fixed source. The foreign text may reach the file, but with_fixed_isp_sources
    // puts the fixed text back after reading.
    edited[57] = "něco jiného";
    write_isp_sources(temp.path(), edited);
    const QByteArray bytes = temp.read("ISP_1.txt");
    // The file holds one line per item, so an item is found by its position and even an empty one
    // needs its line.
    EXPECT_EQ(bytes.count("\r\n"), kIspItemCount);
    EXPECT_TRUE(bytes.contains(to_code_page("osobní číslo\r\n", CodePage::Windows1250)));
    const QStringList shown = with_fixed_isp_sources(read_isp_sources(temp.path()));
    EXPECT_EQ(shown[0], "6");
    EXPECT_EQ(shown[57], "VL modul 54");
    // An item beyond the end of a short file reads as empty.
    temp.write("ISP_1.txt", "6\r\n1/2\r\n");
    EXPECT_EQ(read_isp_sources(temp.path()).value(40), "");
}

// The card keeps eleven values in one text field, each between two stars, so a complete field has
// twelve stars. Value n stands after the nth star.
TEST(SalarySurveyCard, ReadsAndWritesTheElevenCardValues) {
    // Trailing blanks are dropped while leading ones stay, so " 7 " is read as " 7".
    EXPECT_EQ(isp_card_value("*A*CZ* 7 *", 3), " 7");
    EXPECT_EQ(isp_card_value("*A*CZ*", 3), "");
    // Ten values give eleven stars, one too few. Such a field is shown as eleven empty values
    // rather than with some of them in the wrong place.
    const QString eleven_stars = "*1*2*3*4*5*6*7*8*9*10*";
    EXPECT_EQ(isp_card_values_shown(eleven_stars), QStringList(11));
    const QStringList values{"M", "CZ", "31234", "0", "1", "", "12", "3", "1", "1220", "CZ0201"};
    const QString field = isp_card_field(values);
    // The empty sixth value still gets its place, seen as two adjoining stars; without it the
    // later values would move up by one.
    EXPECT_EQ(field, "*M*CZ*31234*0*1**12*3*1*1220*CZ0201*");
    EXPECT_EQ(isp_card_values_shown(field + "   "), values);
}

// Starts from an employer with deliberate faults: a date that does not exist and several items
// never filled in. Storing accepts it as it is; the faults matter when the batch is requested.
TEST(SalarySurveyEmployer, KeepsTheEmployerItemsAndChecksThemForTheBatch) {
    test::TempFolder temp;
    IspEmployer e;
    e.unit_code = "123";
    e.legal_form = "7";
    e.nuts = "cz0201";
    e.collection_date = "20250229";
    e.submitter = "Obec Lhota";
    e.agreement = 2;
    write_isp_employer(temp.path(), e);
    // Fifteen items less the collection date, which is not stored, leave fourteen lines.
    EXPECT_EQ(temp.read("ISP_2.txt").count("\r\n"), 14);
    // The employer passed in is empty, so the values checked next can come only from the file.
    IspEmployer back = read_isp_employer(temp.path(), IspEmployer{});
    EXPECT_EQ(back.submitter, "Obec Lhota");
    EXPECT_EQ(back.agreement, 2);
    EXPECT_EQ(back.collection_date, "");  // never stored
    EXPECT_EQ(isp_agreement_kinds()[back.agreement], "5 podniková kolektivní smlouva");

    // The kind of agreement is stored as its text and turned back into an index on reading. An
    // unknown text therefore gives -1, nothing chosen, whereas a missing file gives the first
    // kind, 0.
    QByteArray bytes = temp.read("ISP_2.txt");
    bytes.replace(to_code_page("5 podniková kolektivní smlouva", CodePage::Windows1250), "9 jiná");
    temp.write("ISP_2.txt", bytes);
    EXPECT_EQ(read_isp_employer(temp.path(), IspEmployer{}).agreement, -1);
    EXPECT_EQ(read_isp_employer(temp.file("nic"), IspEmployer{}).agreement, 0);

    // The date must have eight digits and exist in the calendar: 29 February passes in 2024 and
    // fails in 2025, and month 13 fails too.
    EXPECT_TRUE(isp_collection_date_ok("20240229"));
    EXPECT_FALSE(isp_collection_date_ok("20250229"));
    EXPECT_FALSE(isp_collection_date_ok("20251301"));
    EXPECT_FALSE(isp_collection_date_ok("2025011"));
    e.agreement = -1;
    const QString refusal = isp_employer_refusal(e);
    EXPECT_TRUE(refusal.startsWith("Dávku XML nelze vytvořit, neboť při zadávání podkladů\r\n"));
    EXPECT_TRUE(refusal.contains("- zadali chybně datum sběru dat\r\n- nezadali \"Počet zaměstnanců rozpočtovaný\""));
    EXPECT_TRUE(refusal.contains("- nevybrali druh kolektivní smlouvy\"\r\n\r\nVýše uvedené chyby nutno opravit."));
    // The refusal lists faulty items only; the submitter was filled in, so it must not appear.
    EXPECT_FALSE(refusal.contains("Předkladatel"));
}

// An employer that passes the batch check, so that a test can spoil a single item and see that one
// refused. Some values need conversion on the way out: & and < need escaping, "7" needs leading
// zeros, the NUTS code needs capitals and 12,5 needs a decimal point.
IspEmployer complete_employer() {
    IspEmployer e;
    e.unit_code = "A&B";
    e.legal_form = "7";
    e.nuts = "cz0201";
    e.collection_date = "20250705";
    e.budgeted = "12";
    e.salary_funds = "3600000";
    e.average_count = "12,5";
    e.registered_count = "13";
    e.salaries = "3500000";
    e.extra_budget = "0";
    e.submitter = "Obec <Lhota>";
    e.author = "Alena Mzdová";
    e.phone = "495000111";
    e.mail = "mzdy@lhota.cz";
    e.agreement = 1;
    return e;
}

TEST(SalarySurveyBatch, WritesTheBatchAndItsListingFromTheRecords) {
    SurveyFirm f;
    // The part before the slash becomes AA0017 and the file name. The part after it is the
    // submitter's number, filled to eight digits: 123456 becomes 00123456.
    f.sources[1] = "12345678/123456";
    run_isp_survey(f.input());
    // Both columns get the same text to show that they are treated differently: AA0744 is written
    // as 3.5 with a point, AA1587 keeps its comma.
    f.db.exec("UPDATE ISP SET AA0744 = '3,5', AA1587 = '3,5' WHERE U3 = 25");
    // The time is passed in instead of being read from the clock. Together with the collection
    // date 20250705 it gives the fixed stamp 2025-07-05T14:07:09.
    IspBatchInput in{2025, "6", f.sources[1], complete_employer(), QTime(14, 7, 9)};
    const IspBatch batch = isp_batch(in, isp_records(f.firm.payrollFolder(), true));
    EXPECT_EQ(batch.file_stem, "12345678");
    const QString text = from_code_page(batch.xml, CodePage::Windows1250);
    const QStringList lines = text.split("\r\n");
    EXPECT_EQ(lines.mid(0, 12), QStringList({"<?xml version=\"1.0\" encoding=\"windows-1250\"?>", "<ISP>", " <rok>2025</rok>",
                                             " <AA0226>1-6</AA0226>", " <ICOpredkladatele>00123456</ICOpredkladatele>",
                                             " <predkladatel>Obec &lt;Lhota&gt;</predkladatel>",
                                             " <autor>Alena Mzdová</autor>", " <mail>mzdy@lhota.cz</mail>",
                                             " <telefon>TE495000111</telefon>",
                                             " <vytvoreno>2025-07-05T14:07:09</vytvoreno>", " <zamestnavatel>",
                                             "  <AA0017>12345678</AA0017>"}));
    for (const char* line : {"  <AA0113>A&amp;B</AA0113>", "  <AA0019>007</AA0019>", "  <AA0179>CZ0201</AA0179>",
                             "  <AA0114>12.5000</AA0114>", "  <AA0676>4</AA0676>", "  <zamestnanec>",
                             "   <AA0013>31234</AA0013>", "   <AA0131>40.00</AA0131>", "   <AA0136>0.5967</AA0136>",
                             "   <AA0744>3.5</AA0744>", "   <AA1587>3,5</AA1587>", "   <AA0690>CZ0201</AA0690>",
                             "   <AA0013>00000</AA0013>"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    // The empty last element comes from the split and shows that the batch ends with a line break.
    EXPECT_EQ(lines.mid(lines.size() - 4), QStringList({"  </zamestnanec>", " </zamestnavatel>", "</ISP>", ""}));
    // The name serves for sorting and display and must not get into the batch.
    EXPECT_FALSE(text.contains("<Jmeno>"));
    // "Jménem": Malá before Novák.
    EXPECT_LT(text.indexOf("<AA0126>26</AA0126>"), text.indexOf("<AA0126>25</AA0126>"));

    // The listing repeats the batch with line numbers, right-aligned to six places and followed by
    // a colon and three blanks.
    const QString listing = from_code_page(batch.listing, CodePage::Windows1250);
    EXPECT_TRUE(listing.startsWith("     1:   <?xml"));
    EXPECT_EQ(listing.split("\r\n").value(4), "     5:   " + lines[4]);

    const QString folder = f.temp.mkdir("vystup");
    EXPECT_EQ(write_isp_batch(folder, batch), folder + "/12345678.xml");
    QFile xml(folder + "/12345678.xml");
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    // Reading the file with an XML parser proves that the escaping can be undone, which comparing
    // lines of text would not show.
    const test::XmlNode tree = test::read_xml(xml.readAll());
    EXPECT_EQ(tree.at("zamestnavatel/AA0113"), "A&B");
    EXPECT_EQ(tree.at("predkladatel"), "Obec <Lhota>");
    EXPECT_EQ(f.temp.read("vystup/12345678.txt"), batch.listing);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);  // no temporary file left behind
}

// Ž exists in Windows-1250 and stays a single byte. Ж does not, so it is written as the decimal
// reference of U+0416, &#1046;, and a parser gives the letter back. An empty record list is enough
// here, because refusing it is left to isp_batch_refusal.
TEST(SalarySurveyBatch, ACharacterTheCodePageLacksGoesAsAReference) {
    IspEmployer e = complete_employer();
    e.author = QString::fromUtf8("Žofie Ж");
    const IspBatch batch = isp_batch({2025, "6", "12345678/1", e, QTime(8, 0)}, {});
    EXPECT_TRUE(batch.xml.contains(to_code_page("<autor>Žofie &#1046;</autor>\r\n", CodePage::Windows1250)));
    EXPECT_EQ(test::read_xml(batch.xml).at("autor"), QString::fromUtf8("Žofie Ж"));
}

// A number is trimmed and filled with zeros from the left. One that is too long loses its leading
// digits, so 123456789 in eight places becomes 23456789.
TEST(SalarySurveyBatch, BringsNumbersToTheirWidthAndRefusesWhatCannotBeWritten) {
    EXPECT_EQ(isp_fixed_number(" 123456 ", 8), "00123456");
    EXPECT_EQ(isp_fixed_number("123456789", 8), "23456789");
    EXPECT_EQ(isp_fixed_number("7", 3), "007");
    test::TempFolder temp;
    // The first argument is the number of records; with none there is nothing to write, however
    // complete the employer is.
    EXPECT_EQ(isp_batch_refusal(0, complete_employer(), temp.path()).message,
              "Soubor neobsahuje žádného pracovníka - dávku XML nelze vytvořit.");
    IspEmployer incomplete = complete_employer();
    // An item made of blanks counts as not entered.
    incomplete.mail = " ";
    EXPECT_TRUE(isp_batch_refusal(1, incomplete, temp.path()).message.contains("- nezadali Váš mail\""));
    // folder_fault tells a caller that the folder is to be corrected, not the employer items.
    EXPECT_TRUE(isp_batch_refusal(1, complete_employer(), " ").folder_fault);
    const IspBatchRefusal missing = isp_batch_refusal(1, complete_employer(), temp.file("není"));
    EXPECT_EQ(missing.message, "Adresář " + temp.file("není") + " neexistuje.");
    // An empty message is the sign that the batch may be written.
    EXPECT_TRUE(isp_batch_refusal(1, complete_employer(), temp.path()).message.isEmpty());
}

} // namespace
