/*
 * Checks the XML documents that payroll builds for the authorities against the structures shipped
 * for them. The helpers supply one fixed employer, employee, context and registration, from which
 * the tests build their documents. The first test expects each document to pass unchanged and to
 * be refused after one small edit, the second that a refused document leaves no file behind, and
 * the third how an empty, a padded and a malformed e-mail address are treated. Structures are
 * looked up in the templates folder, which is shared module state, so a test that redirects it has
 * to put it back.
 */
#include "jmhz_fixture.h"
#include "payroll/core/jmhz/attribute_functions.h"
#include "payroll/core/jmhz/employer_registration.h"
#include "payroll/core/jmhz/registration_obligations.h"
#include "payroll/core/jmhz/registration_submissions.h"
#include "payroll/core/jmhz/regzec_file.h"
#include "payroll/core/submissions/employee/eldp_file.h"
#include "payroll/core/submissions/employee/hzupn_file.h"
#include "payroll/core/submissions/employee/nempri_file.h"
#include "payroll/core/submissions/employee/onz_file.h"
#include "payroll/core/submissions/employee/ozuspoj_file.h"
#include "payroll/core/submissions/employee/submission_employee.h"
#include "payroll/core/submissions/employee/submission_file.h"
#include "payroll/core/submissions/employee/vpdpp_file.h"
#include "payroll/core/submissions/pvpoj2013.h"
#include "payroll/core/submissions/pvpoj2023.h"
#include "payroll/core/submissions/pvpoj25.h"
#include "payroll/core/submissions/statement_lines.h"
#include "shared/core/module_state.h"
#include "shared/core/xml/xml_structure.h"
#include "shared/core/xml/xml_writer.h"
#include "support/shipped_structures.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// The ampersand and the accented letters make the writers escape and encode properly. Postcode and
// variable symbol are already in the accepted form; the breaks below turn them into refused ones,
// such as 390 01 and 0012345678.
StatementSettings employer_settings() {
    StatementSettings s;
    s.district_code = QStringLiteral("711");
    s.district_name = QStringLiteral("OSSZ Tábor");
    s.name = QStringLiteral("Farma Šťastná & syn");
    s.company_id = QStringLiteral("12345678");
    s.variable_symbol = QStringLiteral("1234567890");
    s.street = QStringLiteral("Polní");
    s.house_number = QStringLiteral("12");
    s.town = QStringLiteral("Tábor");
    s.postcode = QStringLiteral("39001");
    s.first_name = QStringLiteral("Jana");
    s.surname = QStringLiteral("Mzdová");
    s.phone = QStringLiteral("+420 495 000 111");
    s.email = QStringLiteral("mzdy@farma.cz");
    return s;
}

// One employee, with a name outside ASCII, is enough for the document to contain the employee part
// that the surname break edits.
Pvpoj25Figures month_figures() {
    Pvpoj25Figures f;
    f.social = {1, 3000, 744, 197};
    f.employer_discount = {1, 3001, 151};
    f.employees.push_back({1, QStringLiteral("Jiřina"), QStringLiteral("Šťastná"), true, QStringLiteral("7553151234"),
                           QDate(1975, 3, 15), 3001, QLatin1Char('A'), 37.5});
    return f;
}

// Birth number and postcode are kept as on a card, 755315/1234 and 390 01. The documents are
// expected to hold 7553151234 and 39001, so the writers must drop the slash and the space.
SubmissionEmployee card() {
    SubmissionEmployee e;
    e.number = 7;
    e.insurer_code = QStringLiteral("211");
    const QVariantHash values{{"prijmeni", "Šťastná"},     {"jmeno", "Jiřina"},       {"titul", "Ing."},
                              {"prijmeni_puvodni", "Malá"}, {"misto_narozeni", "Tábor"}, {"rc", "755315/1234"},
                              {"narozen", QDate(1975, 3, 15)}, {"ulice", "Na Výsluní 12"}, {"bydliste", "Tábor"},
                              {"psc", "390 01"},            {"posta", "Tábor 1"},      {"cssz101", "CZ"},
                              {"cssz105", "CZ"},            {"cssz107", "CZ"},         {"cssz111", "0"},
                              {"cssz113", ""},              {"cssz114", "010224"},     {"cssz_druh_cinnosti", "1"},
                              {"zam_maleho_rozsahu", false}, {"pomer_od", QDate(2024, 2, 1)}};
    e.card = values;
    return e;
}

// The clock is fixed so that documents and file names do not depend on the day of the run: 5 March
// 2026, 8:15:02 appears as 260305_081502 in a file name below. The folders are left unset, and a
// test that writes files has to fill them in.
SubmissionContext firm_context() {
    SubmissionContext c;
    c.year = 2026;
    c.now = QDateTime(QDate(2026, 3, 5), QTime(8, 15, 2));
    c.firm.adr1 = QStringLiteral("Farma Šťastná & syn");
    c.firm.ico = QStringLiteral("12345678");
    c.cssz = {QStringLiteral("711"), QStringLiteral("1234567890"), QStringLiteral("mzdy@farma.cz")};
    return c;
}

// The e-mail is left unset here; the address test fills it in.
EmployerRegistration registration() {
    EmployerRegistration r;
    r.district_office = QStringLiteral("711");
    r.tax_office = QStringLiteral("2212");
    r.tax_office_branch = QStringLiteral("2212");
    r.variable_symbol = QStringLiteral("0012345678");  // leading zeros belong to this symbol
    r.data_box = QStringLiteral("abc1234");
    return r;
}

// A change the structure must refuse, and what its finding names.
struct Break {
    // Must occur in the finished document exactly as written, escapes included, or the edit
    // changes nothing.
    QByteArray from;
    QByteArray to;
    // The name of the element or attribute the refusal must mention. It goes into a regular
    // expression as it is, so it has to be a plain name.
    const char* finding;
};

// The form name appears in the refusal text and the file is the structure to check against. The
// document is a function, so it is built only when its turn in the loop comes.
struct Form {
    const char* form;
    const char* file;
    std::function<QByteArray()> document;
    std::vector<Break> breaks;
};

// The bytes of a document the suite wrote, as text with one change, in the document's encoding.
QByteArray broken(const QByteArray& bytes, const Break& b, bool windows1250) {
    // replace() changes every occurrence and works in place, hence the copy of the constant bytes.
    if (!windows1250) return QByteArray(bytes).replace(b.from, b.to);
    // The breaks are UTF-8 while this document is not, so "Šťastná" would not be found among its
    // raw bytes. The change is made on decoded text and encoded back, which keeps the bytes in
    // line with the encoding the document declares.
    QStringDecoder from("windows-1250");
    QString text = from.decode(bytes);
    text.replace(QString::fromUtf8(b.from), QString::fromUtf8(b.to));
    QStringEncoder to("windows-1250", QStringConverter::Flag::Default);
    return to.encode(text);
}

// At 145 characters it is longer than the two employer name fields it is put into allow.
const QByteArray long_name(145, 'x');

} // namespace

TEST(FilingStructures, EachStructureTakesTheSuitesDocumentAndRefusesABrokenOne) {
    // A named object, so what it sets up lasts until the end of the test; a temporary would be
    // gone before the first structure is looked up.
    const test::ShippedTemplates templates;
    // The document functions below capture these by reference, so they have to live as long as the
    // forms do.
    const StatementSettings s = employer_settings();
    const SubmissionContext c = firm_context();
    const SubmissionEmployee e = card();
    // The symbol 1012345678 differs from the firm's 1234567890, so the break on it also shows that
    // the notice carries the contact's own. The lone "@" is an e-mail field left empty and must
    // not get the document refused.
    const DiscountNoticeContact contact{QStringLiteral("711"), QStringLiteral("1012345678"), QStringLiteral("Alena"),
                                        QStringLiteral("Mzdová"), QStringLiteral("495 000 111"), QStringLiteral("@")};
    // Each row pairs a writer with edits that break a single rule: a forbidden character, a
    // leading zero, a value out of range, or a missing part. The finding is not always the part
    // that was edited. When datumVyplneni is removed from PVPOJ2013, the refusal names pracovnik,
    // the element met where the date was due. When ISDSreport is respelled, it names the unknown
    // ISDSReport.
    const std::vector<Form> forms{
        {"PVPOJ25", "pvpoj25.xsd", [&] { return pvpoj25_document(s, month_figures(), 3, 2025, QDate(2025, 3, 5)); },
         {{"<PSC>39001</PSC>", "<PSC>390 01</PSC>", "PSC"},
          {"<vs>1234567890</vs>", "<vs>0012345678</vs>", "vs"},
          {"<prijmeni>Šťastná</prijmeni>", "<prijmeni>Muñoz</prijmeni>", "prijmeni"},
          {" typPrehledu=\"N\"", "", "typPrehledu"},
          {"<obec>Tábor</obec>", "<obec>Tábor </obec>", "obec"},
          {"<rok>2025</rok>", "<rok>2024</rok>", "rok"}}},
        {"PVPOJ2023", "pvpoj2023.xsd", [&] { return pvpoj2023_document(s, pvpoj2023_zeros(), 3, 2024, QDate(2024, 4, 5)); },
         {{"<PSC>39001</PSC>", "<PSC>390 01</PSC>", "PSC"}, {" verze=\"2023.0\"", "", "verze"}}},
        {"PVPOJ2015", "pvpoj2015.xsd", [&] { return pvpoj2015_document(s, pvpoj2013_zeros(), 3, 2016, QDate(2016, 4, 5)); },
         {{"<jmeno>Jana</jmeno>", "<jmeno>Jana &amp; Eva</jmeno>", "jmeno"},
          {"<vs>1234567890</vs>", "<vs>0012345678</vs>", "vs"}}},
        {"PVPOJ2013", "pvpoj2013.xsd", [&] { return pvpoj2013_document(s, pvpoj2013_zeros(), 3, 2013, 1, QDate(2013, 4, 5)); },
         {{"<ulice>Polní</ulice>", "<ulice>Polní (dolní)</ulice>", "ulice"},
          {"<datumVyplneni>2013-04-05</datumVyplneni>", "", "pracovnik"}}},
        {"OZUSPOJ23", "ozuspoj23.xsd", [&] { return ozuspoj_document(contact, QDate(2026, 1, 5), e, c); },
         {{"<vs>1012345678</vs>", "<vs>0012345678</vs>", "vs"},
          {"<nazev>Farma Šťastná &amp; syn</nazev>", "<nazev>" + long_name + "</nazev>", "nazev"},
          {"<datumNarozeni>1975-03-15</datumNarozeni>", "", "datumNarozeni"}}},
        {"ELDP09", "eldp09.xsd", [&] { return eldp_document({0, QDate(2026, 1, 31)}, e, {25314, 0}, c); },
         {{"pnu=\"39001\"", "pnu=\"390 01\"", "pnu"}, {"sur=\"Šťastná\"", "sur=\"Šťastná 2\"", "sur"},
          {" sur=\"Šťastná\"", "", "sur"}}},
        {"ONZ", "onz2022.xsd", [&] { return onz_document({5, QDate(2026, 3, 1)}, e, c); },
         {{"vs=\"1234567890\"", "vs=\"0012345678\"", "vs"}, {"pnu=\"39001\"", "pnu=\"390 01\"", "pnu"},
          {" fir=\"Jiřina\"", "", "fir"}}},
        {"NEMPRI20", "nempri20.xsd", [&] { return nempri_document(NempriGeneration::Nempri20, 1, e, c); },
         {{"<prijmeni>Šťastná</prijmeni>", "<prijmeni>Šťastná 2</prijmeni>", "prijmeni"}}},
        {"NEMPRI25", "nempri25.xsd", [&] { return nempri_document(NempriGeneration::Nempri25, 1, e, c); },
         {{"<VSZamestnavatel>1234567890</VSZamestnavatel>", "<VSZamestnavatel>0012345678</VSZamestnavatel>",
           "VSZamestnavatel"},
          {" poradoveCislo=\"1\"", "", "poradoveCislo"}}},
        {"HZUPN20", "hzupn20.xsd", [&] { return hzupn_document(e, c); },
         {{"<rodCislo>7553151234</rodCislo>", "<rodCislo>755315/1234</rodCislo>", "rodCislo"},
          {"<nazevZamestnavatel>Farma Šťastná &amp; syn</nazevZamestnavatel>",
           "<nazevZamestnavatel>" + long_name + "</nazevZamestnavatel>", "nazevZamestnavatel"},
          {" ISDSreport=", " ISDSReport=", "ISDSReport"}}},
        {"VPDPP", "vpdpp2024.xsd", [&] { return vpdpp_document({1, 2, false}, {e}, {12500.5}, c); },
         {{"<mistoNarozeni>Tábor</mistoNarozeni>", "<mistoNarozeni>Tábor;</mistoNarozeni>", "mistoNarozeni"},
          {"<vs>1234567890</vs>", "<vs>0012345678</vs>", "vs"}}},
        {"REGZELDOPL", "regzeldopl.xsd", [&] { return regzel_dopl_document(registration()); },
         {{"<kodFU>2212</kodFU>", "<kodFU>1999</kodFU>", "kodFU"},
          {"<datovaSchranka>abc1234</datovaSchranka>", "<datovaSchranka>abc 123</datovaSchranka>", "datovaSchranka"}}},
    };
    for (const Form& f : forms) {
        const xml::XmlStructure structure{QString::fromLatin1(f.form), QString::fromLatin1(f.file)};
        const QByteArray valid = f.document();
        // An empty string means accepted. This comes first because a refusal of an edited document
        // proves something only if the unedited one passes.
        EXPECT_EQ(xml::structure_refusal(valid, structure), QString()) << f.form;
        // Read from the XML declaration at the start of the document, so the table need not say
        // which writer uses which encoding.
        const bool windows1250 = valid.startsWith("<?xml version=\"1.0\" encoding=\"windows-1250\"");
        for (const Break& b : f.breaks) {
            const QByteArray bytes = broken(valid, b, windows1250);
            // An edit that matches nothing would leave a valid document, and the checks below
            // would then wrongly blame the structure for accepting it.
            ASSERT_NE(bytes, valid) << f.form << ": " << b.from.constData() << " is not in the document";
            const QString refusal = xml::structure_refusal(bytes, structure);
            EXPECT_TRUE(refusal.startsWith(QStringLiteral("Soubor %1 nebyl zapsán").arg(f.form))) << refusal.toStdString();
            // libxml2 names an element with its namespace, an attribute without.
            const QRegularExpression named(QStringLiteral("[}']%1[' ]").arg(QLatin1String(b.finding)));
            // Requires a brace or quote before the name and a quote or space after it. For vs that
            // accepts 'vs' or }vs' but not a longer name that merely contains those letters.
            EXPECT_TRUE(refusal.contains(named)) << f.form << " " << b.to.constData() << ": " << refusal.toStdString();
            // The refusal must also say on which line of the document the trouble is.
            EXPECT_TRUE(refusal.contains(QStringLiteral("řádek "))) << refusal.toStdString();
        }
    }
}

TEST(FilingStructures, ADocumentItsStructureRefusesLeavesNothingInTheOutputsFolder) {
    test::TempFolder temp;
    const QString outputs = temp.mkdir(QStringLiteral("vystupy"));
    // Structures that take no document at all under the names the writers look for.
    const QString refusing = temp.mkdir(QStringLiteral("sablony"));
    // These schemas know only the element nic, so any real document is refused however well it is
    // built. pvpoj2023.xsd is left out for the last writer below.
    for (const char* name : {"pvpoj25.xsd", "onz2022.xsd", "regzeldopl.xsd"})
        temp.write(QStringLiteral("sablony/") + QLatin1String(name),
                   "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"nic\"/></xs:schema>");
    // exchange() sets the new folder and hands back the old one in one step. The setting is shared
    // by the whole process, so it is restored at the end for the tests that follow.
    const QString saved = std::exchange(module_state().templates_folder, refusing);

    // Both folders lie inside the temporary one, so a writer that did write would touch nothing
    // outside it.
    SubmissionContext c = firm_context();
    c.outputs_folder = outputs;
    c.payroll_folder = temp.mkdir(QStringLiteral("Mzdy"));
    // Every writer goes through the function that saves its kind of document, since the point is
    // what reaches the disk and not only what the check returns.
    const struct {
        const char* form;
        std::function<void()> write;
    } writers[] = {
        {"PVPOJ25",
         [&] {
             save_statement(outputs, pvpoj25_file_name(QDate(2025, 3, 5)),
                            pvpoj25_document(employer_settings(), month_figures(), 3, 2025, QDate(2025, 3, 5)),
                            {QStringLiteral("PVPOJ25"), QStringLiteral("pvpoj25.xsd")});
         }},
        {"ONZ",
         [&] {
             // The name follows the fixed clock and the card: 260305 and 081502 for the time, then
             // the employee's name and the number 7.
             file_submission(c, QStringLiteral("ONZ_260305_081502_Šťastná Jiřina_7"), onz_document({0, QDate()}, card(), c),
                             {}, {QStringLiteral("ONZ"), QStringLiteral("onz2022.xsd")});
         }},
        {"REGZELDOPL", [&] { write_regzel_dopl(outputs, registration()); }},
        {"PVPOJ2023",  // a structure the install lacks refuses as well
         [&] {
             // No structure of this name exists in the redirected folder. That has to count as a
             // refusal and not as permission to write unchecked.
             save_statement(outputs, pvpoj2023_file_name(QDate(2024, 4, 5)),
                            pvpoj2023_document(employer_settings(), pvpoj2023_zeros(), 3, 2024, QDate(2024, 4, 5)),
                            {QStringLiteral("PVPOJ2023"), QStringLiteral("pvpoj2023.xsd")});
         }},
    };
    for (const auto& w : writers) {
        try {
            w.write();
            // Reached only when the writer returned normally, which means that the document was
            // accepted.
            ADD_FAILURE() << w.form << " was written";
        } catch (const xml::XmlError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Soubor %1 nebyl zapsán").arg(QLatin1String(w.form))))
                << e.message().toStdString();
        }
        // Hidden and system entries are listed too, so a leftover temporary file counts as well.
        // Looking after each writer, not once at the end, ties a stray file to the form that left
        // it.
        EXPECT_EQ(QDir(outputs).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList())
            << w.form;
    }
    // Put back only after the last writer has run, because each of them looks up its structure
    // through this setting.
    module_state().templates_folder = saved;
}

TEST(FilingStructures, TheEmailFieldsEmptyStateGivesNoAddressAndATypedOneKeepsTheRule) {
    const test::ShippedTemplates templates;
    // One employee registration to file, for the form whose sender is nothing but the address.
    test::JmhzPayroll jmhz;
    // The employee must exist before the submission below can refer to number 1.
    jmhz.registered_employee(1);
    store::Database attributes{jmhz.templates};
    AttributeEvaluator evaluator{jmhz.payroll_folder};
    RegistrationSubmissions submissions{jmhz.payroll, evaluator, read_attributes(attributes)};
    const AttributeObligations obligations =
        AttributeObligations::load(test::shipped_data(QStringLiteral("sablony/mz_jmhz_povinnosti_atributu.csv")));
    // The returned id links the two steps: the submission is created first, then employee 1 is
    // attached to it. The REGZEC writer builds its document from this same submission on each
    // call, so only the address varies.
    const int registration_submission = submissions.add_submission(QStringLiteral("1"), QDate(2026, 4, 1), QDate(2026, 4, 2));
    submissions.add_employees(registration_submission, {1});

    // The address reaches the writers by two routes, the employer's statement settings here and
    // the notification address of the submission context below. Each helper changes that one value
    // and keeps the rest of the valid data.
    const auto statement = [](const QString& email) {
        StatementSettings s = employer_settings();
        s.email = email;
        return s;
    };
    const auto context = [](const QString& email) {
        SubmissionContext c = firm_context();
        c.cssz.notification_email = email;
        return c;
    };
    // The document function takes the address as its argument, so one loop can put every form
    // through the same cases. A null file marks REGZEC, which is checked by a validator of its
    // own.
    const struct {
        const char* form;
        const char* file;
        std::function<QByteArray(const QString&)> document;
    } writers[] = {
        {"PVPOJ25", "pvpoj25.xsd",
         [&](const QString& m) { return pvpoj25_document(statement(m), month_figures(), 3, 2025, QDate(2025, 3, 5)); }},
        {"PVPOJ2023", "pvpoj2023.xsd",
         [&](const QString& m) { return pvpoj2023_document(statement(m), pvpoj2023_zeros(), 3, 2024, QDate(2024, 4, 5)); }},
        {"PVPOJ2015", "pvpoj2015.xsd",
         [&](const QString& m) { return pvpoj2015_document(statement(m), pvpoj2013_zeros(), 3, 2016, QDate(2016, 4, 5)); }},
        {"OZUSPOJ23", "ozuspoj23.xsd",
         [&](const QString& m) {
             // Here the address belongs to the contact person, so it is set there and the context
             // keeps its usual one.
             const DiscountNoticeContact contact{QStringLiteral("711"), QStringLiteral("1012345678"), QStringLiteral("Alena"),
                                                 QStringLiteral("Mzdová"), QStringLiteral("495 000 111"), m};
             return ozuspoj_document(contact, QDate(2026, 1, 5), card(), firm_context());
         }},
        {"NEMPRI20", "nempri20.xsd",
         [&](const QString& m) { return nempri_document(NempriGeneration::Nempri20, 1, card(), context(m)); }},
        {"NEMPRI25", "nempri25.xsd",
         [&](const QString& m) { return nempri_document(NempriGeneration::Nempri25, 1, card(), context(m)); }},
        {"HZUPN20", "hzupn20.xsd", [&](const QString& m) { return hzupn_document(card(), context(m)); }},
        {"VPDPP", "vpdpp2024.xsd",
         [&](const QString& m) { return vpdpp_document({1, 2, false}, {card()}, {12500.5}, context(m)); }},
        {"REGZELDOPL", "regzeldopl.xsd",
         [&](const QString& m) {
             // Works on a fresh copy for each call, so an address from one case cannot carry over
             // into the next.
             EmployerRegistration r = registration();
             r.email = m;
             return regzel_dopl_document(r);
         }},
        {"REGZEC", nullptr,
         [&](const QString& m) {
             // Sets the employer's identification, the firm's name and a fixed date by hand, as
             // firm_context() builds another type.
             RegzecContext c;
             c.employer.email = m;
             c.employer.district_office = QStringLiteral("711");
             c.employer.variable_symbol = QStringLiteral("1234567890");
             c.firm_name = QStringLiteral("Farma Zelená s.r.o.");
             c.today = QDate(2026, 4, 2);
             return regzec_document(submissions, registration_submission, obligations, c);
         }},
    };
    const QString regzec_schema = test::shipped_data(QStringLiteral("sablony/regzec.xsd"));
    // Brings both validators to one result, an empty string for an accepted document. The
    // parameter is auto because the writers' struct has no name to write here.
    const auto refusal = [&](const auto& w, const QByteArray& bytes) {
        if (!w.file) return validate_regzec_bytes(bytes, regzec_schema);
        return xml::structure_refusal(bytes, {QString::fromLatin1(w.form), QString::fromLatin1(w.file)});
    };
    for (const auto& w : writers) {
        // Four ways a field can be empty: the bare "@", the same with spaces around it, no text at
        // all, and spaces only. All have to be treated as no address given.
        for (const QString& empty : {QStringLiteral("@"), QStringLiteral(" @ "), QString(), QStringLiteral("  ")}) {
            const QByteArray bytes = w.document(empty);
            EXPECT_EQ(refusal(w, bytes), QString()) << w.form;
            // Without an address the notification element must be missing altogether, not present
            // and empty.
            EXPECT_FALSE(bytes.contains("EmailNotifikace")) << w.form << " „" << empty.toStdString() << "“";
            // Looks for a lone "@" both as an attribute value and as element text, since the forms
            // use either style.
            EXPECT_FALSE(bytes.contains("\"@\"") || bytes.contains(">@<")) << w.form;
        }
        // The spaces around the address must be gone: the patterns want the closing quote or tag
        // straight after ".cz", so a trailing space would fail.
        const QByteArray typed = w.document(QStringLiteral(" mzdy@farma.cz "));
        EXPECT_EQ(refusal(w, typed), QString()) << w.form;
        EXPECT_TRUE(typed.contains("mzdy@farma.cz\"") || typed.contains(">mzdy@farma.cz<")) << w.form;
        try {
            // "farma" has no dot and no ending after it, so the writer has to throw while building
            // the document, before any structure check is made. Returning bytes at all is the
            // failure.
            w.document(QStringLiteral("mzdy@farma"));
            ADD_FAILURE() << w.form << " took an address without a domain";
        } catch (const StatementError& e) {
            // The employer's registration window states it in its own words.
            const QString refused = QLatin1String(w.form) == QLatin1String("REGZELDOPL")
                                        ? QStringLiteral("Email není platný.")
                                        : QStringLiteral("„mzdy@farma“ není platná e-mailová adresa");
            // Only part of the message is compared, so a writer may add words around the sentence.
            EXPECT_TRUE(e.message().contains(refused))
                << w.form << ": " << e.message().toStdString();
        }
    }
}
