/*
 * Turns VAT returns, control statements and sales lists into XML files and checks that bad values
 * are refused with the old file left alone. A filing becomes an EpoDocument of named records;
 * check_epo_document refuses single values with ActionError, and write_epo_file also holds the
 * finished file against the form's structure before it replaces anything. Most tests then read the
 * file back as records and compare attributes. Structures are looked up in a templates folder kept
 * in shared module state, so a test that writes a file must have that folder in place first and
 * for as long as it writes.
 */
#include "support/filing_readback.h"
#include "support/golden_file.h"
#include "ledger/core/filings/control_statement_filing.h"
#include "ledger/core/filings/ec_sales_list_filing.h"
#include "ledger/core/filings/epo_document.h"
#include "ledger/core/filings/tax_filer.h"
#include "ledger/core/filings/vat_return_filing.h"
#include "platform/file_error.h"
#include "shared/core/action_error.h"
#include "shared/core/module_state.h"
#include "shared/core/xml/xml_structure.h"
#include "support/shipped_structures.h"
#include "support/temp_folder.h"

#include <QDir>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// The least a sales list's structure takes, with texts that need escaping and empty values.
EpoDocument small_document(xml::XmlLayout layout) {
    // The form code also picks the structure and opens the refusal message: DPHSHV is checked
    // against dphshv.xsd and refused as "Soubor DPHSHV nebyl zapsán".
    EpoDocument d{QStringLiteral("DPHSHV"), QStringLiteral("02.01.05"), layout, {}};
    EpoRecord header{QStringLiteral("VetaD"), {}, {}};
    header.text(QStringLiteral("k_uladis"), QStringLiteral("DPH"))
        .text(QStringLiteral("dokument"), QStringLiteral("SHV"))
        .number(QStringLiteral("rok"), QStringLiteral("2026"))
        .text(QStringLiteral("shvies_forma"), QStringLiteral("R"));
    // The kind chosen for each value decides what an empty one does: the empty text stat is still
    // written as an attribute, while the empty number c_pop and the empty date d_poddp are
    // dropped.
    EpoRecord r{QStringLiteral("VetaP"), {}, {}};
    r.text(QStringLiteral("zkrobchjm"), QStringLiteral("Družstvo \"Pole\" & syn <a> 'b'\nc"))
        .text(QStringLiteral("stat"), QString())
        .number(QStringLiteral("c_pop"), QString())
        .date(QStringLiteral("d_poddp"), QString())
        .number(QStringLiteral("c_ufo"), QStringLiteral("451"))
        .text(QStringLiteral("dic"), QStringLiteral("27082440"))
        .text(QStringLiteral("typ_ds"), QStringLiteral("P"));
    // The writer puts two records of its own in front, so VetaP, second here, is read back at
    // index 3.
    d.records << header << r;
    return d;
}

} // namespace

TEST(EpoFiles, ValuesReadBackAsWrittenAndEmptyNumbersAndDatesAreLeftOut) {
    // Nothing reads this object; what counts is that it lives while files are written, since
    // write_epo_file needs the form's structure.
    const test::ShippedTemplates templates;
    test::TempFolder temp;
    for (const xml::XmlLayout layout : {xml::XmlLayout::OneLine, xml::XmlLayout::LinePerItem}) {
        const QString path = temp.file(QStringLiteral("out/f.xml"));  // the folder is made
        write_epo_file(path, small_document(layout));
        const QByteArray bytes = temp.read(QStringLiteral("out/f.xml"));
        ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        EXPECT_EQ(bytes.contains("\r\n"), layout == xml::XmlLayout::LinePerItem);
        // The newline inside zkrobchjm must be written as a character reference. A raw one would
        // fail here, and an XML reader would turn it into a space, so the read-back below would
        // fail too.
        EXPECT_FALSE(bytes.contains('\n') && layout == xml::XmlLayout::OneLine);
        const QList<test::FiledRecord> records = test::read_filing(path);
        // Two records from the writer, naming the program and the form version, then VetaD and
        // VetaP. The assertion stops the test before the indexes below could run past the end.
        ASSERT_EQ(records.size(), 4);
        EXPECT_EQ(records[0].value("nazevSW"), QStringLiteral("Morvel"));
        EXPECT_EQ(records[1].value("verzePis"), QStringLiteral("02.01.05"));
        const test::FiledRecord& p = records[3];
        EXPECT_EQ(p.value("zkrobchjm"), QStringLiteral("Družstvo \"Pole\" & syn <a> 'b'\nc"));
        EXPECT_TRUE(p.has("stat"));
        EXPECT_FALSE(p.has("c_pop"));
        EXPECT_FALSE(p.has("d_poddp"));
        EXPECT_EQ(p.value("c_ufo"), QStringLiteral("451"));
    }
}

TEST(EpoFiles, AValueThePortalWouldRefuseStopsTheFileAndLeavesTheOldOneWhole) {
    const test::ShippedTemplates templates;
    // One attribute to refuse, with a fragment of the message it must give. After the name, value
    // and kind, an attribute says whether it is required and then its greatest length.
    struct Case {
        EpoAttribute attribute;
        const char* named;
    };
    // Each value misses its kind by one thing: a country prefix on the tax number, eleven digits
    // where the return tests below still write ten, a decimal comma, a thirteenth month, or three
    // characters against a limit of 2. Empty values are refused here because the attribute is
    // marked as required.
    const QList<Case> cases{
        {{"dic", "", EpoKind::TaxNumber, true}, "dic je povinný"},
        {{"dic", "CZ123", EpoKind::TaxNumber, true}, "\"CZ123\" není DIČ"},
        {{"dic", "12345678901", EpoKind::TaxNumber, true}, "není DIČ"},
        {{"dan1", "12,50", EpoKind::Number}, "\"12,50\" není číslo"},
        {{"dppd", "31.13.2026", EpoKind::Date}, "není datum"},
        {{"c_evid_dd", "", EpoKind::Text, true}, "c_evid_dd je povinný"},
        {{"k_stat", "CZE", EpoKind::Text, false, 2}, "delší než 2"},
    };
    test::TempFolder temp;
    const QString path = temp.file(QStringLiteral("f.xml"));
    temp.write(QStringLiteral("f.xml"), "old");
    for (const Case& c : cases) {
        EpoDocument d = small_document(xml::XmlLayout::LinePerItem);
        // The two records before it are written without trouble elsewhere, so the refusal can come
        // only from VetaA4. The record's third value is what the message shows in brackets, so a
        // user can find the entry at fault.
        d.records << EpoRecord{QStringLiteral("VetaA4"), {c.attribute}, QStringLiteral("doklad 254")};
        try {
            write_epo_file(path, d);
            ADD_FAILURE() << "written with " << c.attribute.name.toStdString();
        } catch (const ActionError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.named))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("VetaA4 (doklad 254)"))) << e.message().toStdString();
        }
    }
    // After all the refusals the old content is still there, and the folder lists one file, so no
    // half-written output stays beside it.
    EXPECT_EQ(temp.read(QStringLiteral("f.xml")), QByteArray("old"));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{"f.xml"});

    // A file that cannot be put in place leaves nothing behind.
    temp.mkdir(QStringLiteral("taken.xml"));
    // The document itself is valid here. A folder already holds the target name, so the failure
    // comes at putting the file in place and is a FileError, not an ActionError.
    EXPECT_THROW(write_epo_file(temp.file(QStringLiteral("taken.xml")), small_document(xml::XmlLayout::OneLine)), FileError);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{"f.xml"});
}

TEST(EpoFiles, AmountsAreRoundedHalfToEvenAndWrittenShortest) {
    // Ties go to the even digit: 1500.5 gives 1500 and 1501.5 gives 1502. The tie is judged on the
    // decimal value: the double nearest to 2.675 lies just below it, yet the result is 2.68. No
    // trailing zeros are written, and -0.001 rounds to 0 without a minus sign.
    const QList<std::tuple<double, int, const char*>> cases{
        {1500, 2, "1500"}, {1234.5, 2, "1234.5"}, {-210.25, 2, "-210.25"}, {0, 2, "0"},   {2.675, 2, "2.68"},
        {2.665, 2, "2.66"}, {1500.5, 0, "1500"},  {1501.5, 0, "1502"},    {-0.001, 2, "0"}};
    for (const auto& [x, decimals, text] : cases) EXPECT_EQ(epo_amount(x, decimals), QString::fromLatin1(text)) << x;
}

TEST(TaxFiler, SettingsAndFirmGiveTheAttributesAndAFilerThePortalWouldRefuseIsStopped) {
    // The address lines are taken apart: "Hlavní 123/4a" gives street, house number 123 and
    // orientation number 4a, and "370 01 České Budějovice" gives psc 37001, without its space, and
    // the town.
    FirmSetup firm{QStringLiteral("Družstvo \"Pole\""), QStringLiteral("Hlavní 123/4a"), QStringLiteral("370 01 České Budějovice"),
                   QStringLiteral("12345678"), QStringLiteral("CZ12345678")};
    LedgerSettings s;  // nothing saved: a legal person at the first office
    TaxFiler f = tax_filer(s, firm);
    EXPECT_EQ(f.typ_ds, QStringLiteral("P"));
    EXPECT_EQ(f.zkrobchjm, firm.adr1);
    EXPECT_EQ(f.c_ufo, QStringLiteral("451"));
    // The CZ prefix is cut off, since the tax number is filed as digits alone.
    EXPECT_EQ(f.dic, QStringLiteral("12345678"));
    EXPECT_EQ(f.psc, QStringLiteral("37001"));
    EXPECT_EQ(f.naz_obce, QStringLiteral("České Budějovice"));
    EXPECT_EQ(f.ulice, QStringLiteral("Hlavní"));
    EXPECT_EQ(f.c_pop, QStringLiteral("123"));
    EXPECT_EQ(f.c_orient, QStringLiteral("4a"));
    EXPECT_NO_THROW(check_tax_filer(f));

    s.typ_ds = -1;  // the list left without a choice
    // The setting is a position in the list of offices, not an office code: position 14 gives 013.
    s.c_ufo = 14;
    f = tax_filer(s, firm);
    EXPECT_EQ(f.typ_ds, QStringLiteral("F"));
    EXPECT_EQ(f.zkrobchjm, firm.adr1);
    EXPECT_EQ(f.c_ufo, QStringLiteral("013"));
    // Choice 0 empties zkrobchjm, whereas the unset -1 above gives the code F and still keeps the
    // firm's name.
    s.typ_ds = 0;
    EXPECT_TRUE(tax_filer(s, firm).zkrobchjm.isEmpty());

    // Building the filer does not refuse anything by itself; check_tax_filer does, here because no
    // office is chosen.
    s.c_ufo = -1;
    EXPECT_THROW(check_tax_filer(tax_filer(s, firm)), ActionError);
    // The office is made valid again so that the tax number alone can cause the refusals below.
    s.c_ufo = 0;
    // A prefix with no digits, half a prefix, eleven digits, and a letter among the digits.
    for (const char* dic : {"CZ", "C", "CZ12345678901", "CZ1234x678"}) {
        firm.dic = QString::fromLatin1(dic);
        EXPECT_THROW(check_tax_filer(tax_filer(s, firm)), ActionError) << dic;
    }
}

TEST(TaxFiler, ReturnRowsOfTheSalesListAreKeptInTheLedgerSettings) {
    test::TempFolder temp;
    const QString ini = temp.file(QStringLiteral("Nastaveni.ini"));
    // The settings file does not exist yet, so this is the default list of rows.
    EXPECT_EQ(read_ec_sales_rows(ini), QStringLiteral("20,21,31"));
    // The text is kept as typed: the space after the comma comes back too.
    write_ec_sales_rows(ini, QStringLiteral("20, 21"));
    EXPECT_EQ(read_ec_sales_rows(ini), QStringLiteral("20, 21"));
    EXPECT_EQ(LedgerSettings::load(ini).typ_ds, 1);  // the other keys keep their defaults
}

namespace {

// A valid regular return for the first quarter of 2026, the common starting point. Each test
// changes one thing in its own copy, so a refusal can be traced to that change. A name in
// Pravnicka1 makes the filer a legal person.
VatReturnFiling quarter_return() {
    VatReturnFiling f;
    VatReturnPrint& p = f.form;
    p.year = 2026;
    p.header.texts = {{"Dic", "CZ12345678"}, {"Pravnicka1", "Družstvo \"Pole\" & syn"}, {"Psc", "37001"},
                      {"Obec", "České Budějovice"}, {"Ulice", "Hlavní"}, {"Cp", "123"}, {"Co", "4a"}, {"Stat", "Česká republika"}};
    p.header.payer_type = 0;
    p.period = vat_return_period(1, 3, 2026);
    // Starting from the empty return gives every field its default, so a test sets just the values
    // it looks at.
    p.fields = empty_vat_return();
    p.fields["1a"] = "900";
    p.fields["1b"] = "189";
    p.fields["20"] = "6000";
    // Set to blank on purpose, to show that a blank field gives no attribute, just as one showing
    // 0 does.
    p.fields["40b"] = "";
    p.fields["52a"] = "0,9512";
    p.fields["65"] = "-228";
    f.office_code = "452";
    f.filed = QDate(2026, 3, 5);
    f.activity_code = "01500";
    return f;
}

// Writes the return, checks the file against the DPHDP3 structure a second time through the test's
// own helper, and returns the records read back. The file name depends on the filing date alone,
// so repeated calls in one folder replace the same file.
QList<test::FiledRecord> written_return(const test::TempFolder& temp, const VatReturnFiling& filing) {
    const test::ShippedTemplates templates;
    const QString path = temp.file(vat_return_file_name(filing.filed));
    write_epo_file(path, vat_return_document(filing));
    EXPECT_EQ(test::structure_faults(QStringLiteral("DPHDP3"), path), QString());
    return test::read_filing(path);
}

} // namespace

TEST(VatReturnFile, TheFormsValuesFollowThePublishedStructure) {
    test::TempFolder temp;
    const VatReturnFiling filing = quarter_return();
    EXPECT_EQ(vat_return_file_name(filing.filed), QStringLiteral("DPH_5.3.2026.xml"));
    const QList<test::FiledRecord> all = written_return(temp, filing);
    EXPECT_TRUE(test::matches_golden("ledger", "DPHDP3.xml", temp.read(vat_return_file_name(filing.filed))));
    // Two records from the writer, VetaD, VetaP, and Veta1 to Veta6.
    ASSERT_EQ(all.size(), 10);
    EXPECT_EQ(all[1].value("verzePis"), vat_return_form_version);
    const test::FiledRecord d = test::records_named(all, "VetaD").value(0);
    // The whole map is compared, so an extra attribute fails as well. January to March gives ctvrt
    // 1 and no mesic, and the filing date is written without leading zeros.
    const QMap<QString, QString> want_d{{"dapdph_forma", "B"}, {"c_okec", "01500"}, {"trans", "A"},
                                        {"typ_platce", "P"},   {"dokument", "DP3"}, {"k_uladis", "DPH"},
                                        {"rok", "2026"},       {"ctvrt", "1"},     {"d_poddp", "5.3.2026"}};
    EXPECT_EQ(d.attributes, want_d);
    const test::FiledRecord p = test::records_named(all, "VetaP").value(0);
    EXPECT_EQ(p.value("typ_ds"), QStringLiteral("P"));
    EXPECT_EQ(p.value("dic"), QStringLiteral("12345678"));
    EXPECT_EQ(p.value("c_ufo"), QStringLiteral("452"));
    // No workplace was set, so the attribute is left out altogether.
    EXPECT_FALSE(p.has("c_pracufo"));
    EXPECT_EQ(p.value("zkrobchjm"), QStringLiteral("Družstvo \"Pole\" & syn"));
    // The country is written in capitals, although the form holds "Česká republika".
    EXPECT_EQ(p.value("stat"), QStringLiteral("ČESKÁ REPUBLIKA"));
    EXPECT_EQ(p.value("c_pop"), QStringLiteral("123"));
    EXPECT_EQ(p.value("c_orient"), QStringLiteral("4a"));
    // A field showing 0 and a blank one give no attribute; the record is there all the same.
    EXPECT_EQ(test::records_named(all, "Veta1").value(0).attributes,
              (QMap<QString, QString>{{"obrat23", "900"}, {"dan23", "189"}}));
    EXPECT_EQ(test::records_named(all, "Veta2").value(0).attributes, (QMap<QString, QString>{{"dod_zb", "6000"}}));
    EXPECT_TRUE(test::records_named(all, "Veta3").value(0).attributes.isEmpty());
    EXPECT_TRUE(test::records_named(all, "Veta4").value(0).attributes.isEmpty());
    // The form holds the coefficient as a fraction with a decimal comma, the file as a percentage
    // with a point: 0,9512 becomes 95.12.
    EXPECT_EQ(test::records_named(all, "Veta5").value(0).attributes, (QMap<QString, QString>{{"koef_p20_nov", "95.12"}}));
    EXPECT_EQ(test::records_named(all, "Veta6").value(0).attributes, (QMap<QString, QString>{{"dano_no", "-228"}}));
}

TEST(VatReturnFile, KindPeriodAndFilerFollowTheForm) {
    test::TempFolder temp;
    // A combination of the form's three marks and the single letter it must give in dapdph_forma.
    struct Kind {
        bool regular, supplementary, corrective;
        const char* code;
    };
    for (const Kind& k : {Kind{true, false, false, "B"}, Kind{true, false, true, "O"}, Kind{false, true, false, "D"},
                          Kind{false, true, true, "E"}}) {
        VatReturnFiling f = quarter_return();
        f.form.regular = k.regular;
        f.form.supplementary = k.supplementary;
        f.form.corrective = k.corrective;
        if (k.supplementary) {
            // An additional return names the day its reasons were found.
            EXPECT_THROW(check_epo_document(vat_return_document(f)), ActionError);
            f.reasons_found = QDate(2026, 4, 2);
        }
        // For the regular kinds d_zjist is expected empty; the supplementary ones carry the day
        // set above, without leading zeros.
        const test::FiledRecord d = test::records_named(written_return(temp, f), "VetaD").value(0);
        EXPECT_EQ(d.value("dapdph_forma"), QString::fromLatin1(k.code));
        EXPECT_EQ(d.value("d_zjist"), k.supplementary ? QStringLiteral("2.4.2026") : QString());
    }

    VatReturnFiling range = quarter_return();
    // February to March is neither one month nor a calendar quarter, so the period is a range of
    // days.
    range.form.period = vat_return_period(2, 3, 2026);
    // A start day other than the first of the month replaces the computed one. Range days are
    // padded to two digits in the file, 5.2.2026 becoming 05.02.2026, unlike the filing date.
    range.form.period.from = "5.2.2026";
    const test::FiledRecord d = test::records_named(written_return(temp, range), "VetaD").value(0);
    EXPECT_EQ(d.value("zdobd_od"), QStringLiteral("05.02.2026"));
    EXPECT_EQ(d.value("zdobd_do"), QStringLiteral("31.03.2026"));
    EXPECT_EQ(d.value("mesic"), QStringLiteral("3"));
    EXPECT_EQ(d.value("rok"), QStringLiteral("2026"));  // the form leaves the year of a range empty
    EXPECT_FALSE(d.has("ctvrt"));

    VatReturnFiling natural = quarter_return();
    // A name of blanks counts as no name, which turns the filer into a natural person. The tax
    // number without a CZ prefix is taken as it is.
    natural.form.header.texts["Pravnicka1"] = "   ";
    natural.form.header.texts["Dic"] = "8001011234";
    natural.workplace = "2001";
    const test::FiledRecord p = test::records_named(written_return(temp, natural), "VetaP").value(0);
    EXPECT_EQ(p.value("typ_ds"), QStringLiteral("F"));
    EXPECT_EQ(p.value("zkrobchjm"), QString());  // blanks at the ends are never part of a value
    EXPECT_EQ(p.value("dic"), QStringLiteral("8001011234"));
    EXPECT_EQ(p.value("c_pracufo"), QStringLiteral("2001"));

    VatReturnFiling typed = quarter_return();
    // A field typed by hand may hold anything, so text that is no number has to be caught before
    // the file is written.
    typed.form.fields["40a"] = "12a";
    EXPECT_THROW(check_epo_document(vat_return_document(typed)), ActionError);
    // Built afresh, since the broken field would otherwise be refused before the office code could
    // be tested.
    typed = quarter_return();
    typed.office_code.clear();
    EXPECT_THROW(check_epo_document(vat_return_document(typed)), ActionError);
}

// Each typed value of the return either written as the portal takes it or refused, naming it.
TEST(VatReturnFile, TypedValuesAreWrittenAsThePortalTakesThemOrRefused) {
    // Each case makes one change to a valid return. Either the value is written in tidied form, or
    // the message must contain both the given words and the attribute's name in the file.
    const struct {
        std::function<void(VatReturnFiling&)> change;
        const char* attribute;
        const char* written;  // empty when refused
        const char* message;
    } cases[] = {
        {[](VatReturnFiling& f) { f.form.header.texts["Psc"] = "370 01"; }, "psc", "37001", ""},
        {[](VatReturnFiling& f) { f.activity_code = " 01500 "; }, "c_okec", "01500", ""},
        {[](VatReturnFiling& f) { f.activity_code.clear(); }, "c_okec", "", "vyplňte kód hlavní ekonomické činnosti (CZ-NACE)"},
        {[](VatReturnFiling& f) { f.activity_code = "0150a"; }, "c_okec", "", "musí mít 1 až 6 číslic"},
        {[](VatReturnFiling& f) { f.activity_code = "1234567"; }, "c_okec", "", "musí mít 1 až 6 číslic"},
        {[](VatReturnFiling& f) { f.workplace = "20011"; }, "c_pracufo", "", "smí mít nejvýše 4 číslic"},
        {[](VatReturnFiling& f) { f.form.header.texts["Cp"] = "12.5"; }, "c_pop", "", "musí být celé číslo"},
        {[](VatReturnFiling& f) { f.form.header.texts["Co"] = "12345"; }, "c_orient", "", "je delší než 4 znaků"},
        {[](VatReturnFiling& f) { f.form.fields["1a"] = "123456789012345"; }, "obrat23", "", "smí mít nejvýše 14 číslic"},
    };
    for (const auto& c : cases) {
        // A new folder and a new return for each case, so no change or file carries over into the
        // next.
        test::TempFolder temp;
        VatReturnFiling f = quarter_return();
        c.change(f);
        // Refused cases go through check_epo_document alone and need neither a file nor templates.
        if (QByteArray(c.written).isEmpty()) {
            try {
                check_epo_document(vat_return_document(f));
                ADD_FAILURE() << c.attribute << " was written";
            } catch (const ActionError& e) {
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.attribute))) << e.message().toStdString();
            }
            continue;
        }
        const QList<test::FiledRecord> all = written_return(temp, f);
        const test::FiledRecord d = test::records_named(all, "VetaD").value(0);
        const test::FiledRecord p = test::records_named(all, "VetaP").value(0);
        // The attribute may belong to VetaD or to VetaP, so the second is asked when the first
        // lacks it.
        EXPECT_EQ(d.has(c.attribute) ? d.value(c.attribute) : p.value(c.attribute), c.written) << c.attribute;
    }
}

TEST(EpoStructures, EachFormsStructureTakesTheSuitesDocumentAndRefusesABrokenOne) {
    const test::ShippedTemplates templates;
    const TaxFiler filer = tax_filer({}, {QStringLiteral("Družstvo Pole"), QStringLiteral("Hlavní 12"),
                                          QStringLiteral("370 01 České Budějovice"), QStringLiteral("12345678"),
                                          QStringLiteral("CZ12345678")});
    ControlStatementFiling statement{{}, filer, filing_period(13), 2026, QStringLiteral("B"), QDate(2026, 7, 10), {}};
    EcSalesListFiling sales{{{20, 1, 1500, QStringLiteral("DE123456789")}}, filer, filing_period(0), 2026, false,
                            QDate(2026, 2, 10)};
    // Longer than the structure takes for zkrobchjm.
    const QByteArray too_long(256, 'x');
    // A valid document with text replacements, each of which must make the structure refuse it.
    // Damaging the finished bytes reaches the structure directly, whereas a bad value in the
    // document could be stopped earlier by the value checks.
    const struct {
        EpoDocument document;
        QList<std::pair<QByteArray, QByteArray>> breaks;  // each the structure refuses
    } forms[] = {
        {vat_return_document(quarter_return()),
         {{"psc=\"37001\"", "psc=\"370 01\""}, {"c_ufo=\"452\"", "c_ufo=\"4520\""}, {" dokument=\"DP3\"", ""}}},
        {control_statement_document(statement),
         {{" dic=\"12345678\"", ""}, {"psc=\"37001\"", "psc=\"370 01\""}, {"rok=\"2026\"", "rok=\"2026.5\""}}},
        {ec_sales_list_document(sales),
         {{"c_vat=\"123456789\"", "c_vat=\"1234567890123\""}, {"zkrobchjm=\"Družstvo Pole\"", "zkrobchjm=\"" + too_long + "\""}}},
    };
    for (const auto& f : forms) {
        const xml::XmlStructure structure{f.document.form, f.document.form.toLower() + QStringLiteral(".xsd")};
        const QByteArray valid = epo_document_bytes(f.document);
        // The undamaged bytes must pass first, otherwise the refusals below would prove nothing
        // about the replacements.
        EXPECT_EQ(xml::structure_refusal(valid, structure), QString()) << f.document.form.toStdString();
        for (const auto& [from, to] : f.breaks) {
            const QByteArray bytes = QByteArray(valid).replace(from, to);
            // If the text to replace is not found, the bytes stay valid. Stopping here names the
            // outdated pattern instead of reporting that the structure failed to refuse.
            ASSERT_NE(bytes, valid) << from.constData() << " is not in " << f.document.form.toStdString();
            const QString refusal = xml::structure_refusal(bytes, structure);
            EXPECT_TRUE(refusal.startsWith(QStringLiteral("Soubor %1 nebyl zapsán").arg(f.document.form)))
                << to.constData() << ": " << refusal.toStdString();
        }
    }
}

TEST(EpoStructures, AFilingItsStructureRefusesKeepsTheOldFileAndLeavesNoOther) {
    test::TempFolder temp;
    // This structure knows a single element, nic, so a well-formed filing with sound values is
    // still refused.
    temp.write(QStringLiteral("sablony/dphshv.xsd"),
               "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"nic\"/></xs:schema>");
    // The templates folder is state shared by the whole process; the old value is kept so that it
    // can be put back at the end.
    const QString saved = std::exchange(module_state().templates_folder, temp.file(QStringLiteral("sablony")));
    temp.write(QStringLiteral("vystupy/SH.xml"), "old");
    try {
        write_epo_file(temp.file(QStringLiteral("vystupy/SH.xml")), small_document(xml::XmlLayout::OneLine));
        ADD_FAILURE() << "written against its structure";
    } catch (const xml::XmlError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Soubor DPHSHV nebyl zapsán"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("řádek 1"))) << e.message().toStdString();
    }
    EXPECT_EQ(temp.read(QStringLiteral("vystupy/SH.xml")), QByteArray("old"));
    // Hidden files are listed too, so a leftover whose name begins with a dot would also be found.
    EXPECT_EQ(QDir(temp.file(QStringLiteral("vystupy"))).entryList(QDir::Files | QDir::Hidden), QStringList{"SH.xml"});
    // Later tests in the same process would otherwise look for structures in a temporary folder
    // made for this test.
    module_state().templates_folder = saved;
}
