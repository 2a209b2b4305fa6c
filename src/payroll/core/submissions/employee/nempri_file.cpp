/*
 * Builds the attachment to a sickness insurance benefit claim in one of two generations, NEMPRI20
 * or NEMPRI25, and hands it on for filing. write_nempri reads the card, has nempri_document
 * produce the bytes and gives them to file_submission with a log row and the matching schema. The
 * generation selects the namespace, the version, the VENDOR values and the contents of the
 * dokument element; the insured person, the employment and the decisive period are written the
 * same way for both. The benefit travels as a position in benefit_kind_items and is turned into
 * its code while the newer form is written.
 */
#include "payroll/core/submissions/employee/nempri_file.h"

#include "payroll/core/submissions/employee/submission_cssz_values.h"
#include "payroll/core/submissions/employee/submission_employee.h"
#include "payroll/core/submissions/employee/submission_values.h"
#include "platform/store/database.h"
#include "shared/core/xml/xml_structure.h"
#include "shared/core/xml/xml_writer.h"

namespace morvel::payroll {

namespace {

// The start of employment: the card's actual start when it has six characters, else pomer_od.
QDate nempri_start(const SubmissionEmployee& e, int current_year) {
    // Only the length after trimming decides. Text of six characters goes to card_ddmmyy_date and
    // pomer_od is then not consulted; an empty or shorter entry, such as the five characters
    // 10324, falls back to pomer_od.
    const QString actual = e.text(QStringLiteral("CSSZ114")).trimmed();
    if (actual.size() == 6) return card_ddmmyy_date(actual, QStringLiteral("Skutečný nástup"), current_year);
    return e.date(QStringLiteral("pomer_od")).date();
}

// Leaves the element out altogether for an invalid date and for days up to and including 1 January
// 1900; 2 January 1900 is the first day written.
void optional_day(xml::XmlWriter& w, const char* name, const QDate& day) {
    if (day.isValid() && day > QDate(1900, 1, 1)) w.element(QLatin1String(name), iso_day(day));
}

} // namespace

// The first three characters of an item are its code and its position is the value callers pass,
// so benefit_kind_code depends on both the wording and the order.
const QStringList& benefit_kind_items() {
    static const QStringList items{QStringLiteral("DLO - dlouhodobé ošetřovné"), QStringLiteral("NEM - nemocenské"),
                                   QStringLiteral("OSE - ošetřovné"),           QStringLiteral("OPP - otcovská"),
                                   QStringLiteral("PPM - peněžitá pomoc v mateřství"),
                                   QStringLiteral("VPM - vyrovnávací příspěvek")};
    return items;
}

// A position outside the list, negative ones included, falls back to item 1: 4 gives PPM, while -1
// and 6 give NEM. Inserting an item before NEM would change that fallback.
QString benefit_kind_code(int item) { return benefit_kind_items().value(item, benefit_kind_items().at(1)).left(3); }

// Each line but the last ends with a blank, so the lines can also be joined into running text
// without words sticking together.
const QStringList& nempri20_note_lines() {
    static const QStringList lines{
        QStringLiteral("Přechodné období: NEMPRI20 a NEMPRI25 budou používány i po 1. 1. "),
        QStringLiteral("2025 souběžně, a to tak, že pro sociální události (ošetřovné, otcovská, "),
        QStringLiteral("dlouhodobé ošetřovné, PPM, apod.), u kterých bylo vystaveno "),
        QStringLiteral("rozhodnutí o vzniku/potvrzení do konce roku 2024, se použije "),
        QStringLiteral("NEMPRI20, a pro sociální události, u kterých bylo vystaveno rozhodnutí "),
        QStringLiteral("o vzniku/potvrzení od 1. 1. 2025, se bude používat pouze NEMPRI25. "),
        QStringLiteral("NEMPRI20 bude používána do doby ukončení poslední dávky vyplácené "),
        QStringLiteral("podle legislativy platné do 31. 12. 2024.")};
    return lines;
}

// settle throws with the collected faults before the writer is created, so no partial document
// comes back. After it only the normalised e and c are used. benefit_item has an effect only for
// NEMPRI25.
QByteArray nempri_document(NempriGeneration generation, int benefit_item, const SubmissionEmployee& typed_employee,
                           const SubmissionContext& typed_context) {
    CsszValues values(QStringLiteral("Příloha NEMPRI"));
    const SubmissionEmployee e = cssz_submission_card(typed_employee, values);
    const SubmissionContext c = cssz_submission_context(typed_context, values);
    values.settle();
    const bool older = generation == NempriGeneration::Nempri20;
    const QDate start = nempri_start(e, c.today().year());
    const QDate end = e.date(QStringLiteral("pomer_do")).date();

    // The XML declaration is passed in full because it carries standalone="yes"; its UTF-8 has to
    // agree with the encoding chosen in the first argument.
    xml::XmlWriter w(xml::XmlEncoding::Utf8WithBom, xml::XmlLayout::LinePerItem,
                     QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"));
    w.open(QStringLiteral("NEMPRI"),
           submission_attributes({{"xmlns", older ? QStringLiteral("http://schemas.cssz.cz/nem/NEMPRI20")
                                                  : QStringLiteral("http://schemas.cssz.cz/nem/NEMPRI25")},
                                  {"version", older ? QStringLiteral("2020.0") : QStringLiteral("1.0")},
                                  {"partialAccept", QStringLiteral("A")}}));
    w.empty(QStringLiteral("VENDOR"),
            submission_attributes({{"productName", older ? QStringLiteral("FormApps Server") : QStringLiteral("Morvel")},
                                   {"productVersion", older ? QStringLiteral("1.4.0") : QStringLiteral("7.319")}}));
    w.empty(QStringLiteral("SENDER"), cssz_sender(c.cssz.notification_email,
                                                  submission_attributes({{"ISDSreport", QStringLiteral("XML+HTML")}})));
    w.open(QStringLiteral("datovaVeta"), submission_attributes({{"poradoveCislo", QStringLiteral("1")}}));
    w.open(QStringLiteral("dokument"));
    // The two generations differ in the order of the elements as well as in their values, so the
    // shared ones are not pulled out of the branches. The older form writes N for zahranicni and
    // the fixed benefit NEM; the newer writes false and the code of the chosen benefit.
    if (older) {
        w.element(QStringLiteral("zahranicni"), QStringLiteral("N"));
        w.element(QStringLiteral("cisloPotvrzeni"), QString());
        w.element(QStringLiteral("poznamka"), QString());
        w.element(QStringLiteral("kodOSSZ"), c.cssz.district_code);
        w.element(QStringLiteral("nazevOSSZ"), QString());
        w.element(QStringLiteral("druhDavky"), QStringLiteral("NEM"));
    } else {
        w.element(QStringLiteral("kodOSSZ"), c.cssz.district_code);
        w.element(QStringLiteral("druhDavky"), benefit_kind_code(benefit_item));
        w.element(QStringLiteral("cisloRozhodnuti"), QString());
        w.element(QStringLiteral("zahranicni"), QStringLiteral("false"));
    }
    w.close();
    w.open(QStringLiteral("pojistenec"));
    w.element(QStringLiteral("jmeno"), e.text(QStringLiteral("Jmeno")));
    w.element(QStringLiteral("prijmeni"), e.text(QStringLiteral("Prijmeni")));
    // The birth number is written without its separators, whichever way the card holds it.
    w.element(QStringLiteral("rodneCislo"), birth_number_without_separators(e.text(QStringLiteral("rc"))));
    w.close();
    w.open(QStringLiteral("zamestnani"));
    w.element(QStringLiteral("VSZamestnavatel"), c.cssz.variable_symbol);
    w.element(QStringLiteral("ICZamestnavatel"), c.firm.ico);
    w.element(QStringLiteral("nazevZamestnavatel"), c.firm.adr1);
    optional_day(w, "zamestnanOd", start);
    // An employment with no end date on the card gets no zamestnanDo element, rather than an empty
    // one.
    optional_day(w, "zamestnanDo", end);
    w.element(QStringLiteral("druhCinnosti"), e.text(QStringLiteral("Cssz_druh_cinnosti")));
    w.close();
    // The decisive period is written as a frame: its dates and totals are passed empty and polozky
    // is closed without a single entry. No income or excluded days are computed here.
    w.open(QStringLiteral("rozhodneObdobi"));
    w.element(QStringLiteral("rozhodneObdobiOd"), QString());
    w.element(QStringLiteral("rozhodneObdobiDo"), QString());
    w.open(QStringLiteral("polozky"));
    w.close();
    w.element(QStringLiteral("zapocitatelnyPrijemCelkem"), QString());
    w.element(QStringLiteral("vylouceneDnyCelkem"), QString());
    w.element(QStringLiteral("pravdepodobnaVysePrijmu"), QString());
    w.close();
    // rozhodneObdobi has just been closed, so these calls end datovaVeta and then NEMPRI.
    w.close();
    w.close();
    return w.bytes();
}

// The document is composed before the log row, so a StatementError ends the call with nothing
// passed to file_submission.
FiledSubmission write_nempri(const SubmissionContext& c, int employee, NempriGeneration generation, int benefit_item) {
    store::Database payroll(c.payroll_folder);
    const SubmissionEmployee e = read_submission_employee(payroll, employee);
    const QByteArray bytes = nempri_document(generation, benefit_item, e, c);
    const bool older = generation == NempriGeneration::Nempri20;
    SubmissionLogRow row;
    row.employee = e.number;
    row.valid_on = c.today();
    // This one text serves as the kind in the log, the start of the file name (NEMPRI25_) and the
    // name given with the schema, so changing it affects all three. The chosen benefit is not put
    // in the log row.
    row.kind = older ? QStringLiteral("NEMPRI20") : QStringLiteral("NEMPRI25");
    return file_submission(c, submission_file_stem(row.kind + QLatin1Char('_'), c.now, e), bytes, {row},
                           {row.kind, older ? QStringLiteral("nempri20.xsd") : QStringLiteral("nempri25.xsd")});
}

} // namespace morvel::payroll
