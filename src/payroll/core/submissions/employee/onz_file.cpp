#include "payroll/core/submissions/employee/onz_file.h"

#include "payroll/core/submissions/employee/submission_cssz_values.h"
#include "payroll/core/submissions/employee/submission_employee.h"
#include "payroll/core/submissions/employee/submission_values.h"
#include "platform/store/database.h"
#include "shared/core/xml/xml_structure.h"
#include "shared/core/xml/xml_writer.h"

namespace morvel::payroll {

namespace {

const int kOnzCodes[] = {1, 2, 3, 5, 6, 9, 10};

} // namespace

const QStringList& onz_type_items() {
    static const QStringList items{QStringLiteral("1 - Oznámení o nástupu do zaměstnání"),
                                   QStringLiteral("2 - Oznámení o skončení zaměstnání"),
                                   QStringLiteral("3 - Změna chybných údajů zaměstnance"),
                                   QStringLiteral("5 - Oprava chybných údajů zaměstnance"),
                                   QStringLiteral("6 - Převod zaměstnance k jinému VS"),
                                   QStringLiteral("9 - Vznik příslušnosti k českým právním předpisům"),
                                   QStringLiteral("10 - Skončení příslušnosti k českým právním předpisům")};
    return items;
}

int onz_type_code(int item) { return kOnzCodes[std::clamp(item, 0, 6)]; }

bool onz_type_has_date(int item) { return item >= 2; }

QByteArray onz_document(const OnzChoice& choice, const SubmissionEmployee& typed_employee, const SubmissionContext& typed_context) {
    CsszValues values(QStringLiteral("Oznámení ONZ"));
    const SubmissionEmployee e = cssz_submission_card(typed_employee, values);
    const SubmissionContext c = cssz_submission_context(typed_context, values);
    values.settle();
    const int year = c.today().year();
    const QDate start = card_ddmmyy_date(e.text(QStringLiteral("CSSZ114")), QStringLiteral("Skutečný nástup"), year);
    const bool no_pension = e.text(QStringLiteral("CSSZ111")) == QLatin1String("0");
    const QDate pension_since =
        no_pension ? QDate() : card_ddmmyy_date(e.text(QStringLiteral("CSSZ112")), QStringLiteral("Důchod pobírán od"), year);
    const QString rc = e.text(QStringLiteral("rc"));
    const StreetAndNumber address = split_street_line(e.text(QStringLiteral("Ulice")));
    const auto t = [&e](const char* column) { return e.text(QLatin1String(column)); };
    const QString b2(2, QLatin1Char(' ')), b4(4, QLatin1Char(' ')), b6(6, QLatin1Char(' '));

    xml::XmlWriter w(xml::XmlEncoding::Utf8WithBom, xml::XmlLayout::LinePerItem,
                     QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" ?>)"));
    w.set_blank_before_empty_end(true);
    w.open(QStringLiteral("ONZ"),
           submission_attributes({{"xmlns", QStringLiteral("http://schemas.cssz.cz/ONZ2022")},
                           {"version", QStringLiteral("1.1")},
                           {"partialAccept", QStringLiteral("A")}}),
           QString(3, QLatin1Char(' ')));
    w.open(QStringLiteral("employee"),
           submission_attributes({{"sqnr", QStringLiteral("1")},
                           {"dep", c.cssz.district_code},
                           {"act", QString::number(onz_type_code(choice.item))},
                           {"fro", onz_type_has_date(choice.item) ? iso_day(choice.valid_from) : QString()},
                           {"dat", iso_day(c.today())},
                           {"ver", QStringLiteral("2")}}),
           b2);
    w.open(QStringLiteral("client"), submission_attributes({{"bno", rc.trimmed().isEmpty() ? rc : birth_number_without_separators(rc)}}),
           b4);
    w.empty(QStringLiteral("name"),
            submission_attributes({{"sur", t("Prijmeni")}, {"ona", t("CSSZ113")}, {"fir", t("Jmeno")}, {"tit", t("Titul")}}), b6);
    w.empty(QStringLiteral("birth"),
            submission_attributes({{"dat", e.date(QStringLiteral("narozen")).toIsoDate()},
                            {"nam", t("Prijmeni_puvodni")},
                            {"cit", t("Misto_narozeni")}}),
            b6);
    w.empty(QStringLiteral("stat"), submission_attributes({{"mal", submission_sex(e)}, {"cnt", t("CSSZ105")}}), b6);
    w.empty(QStringLiteral("adr"),
            submission_attributes({{"str", address.street},
                            {"num", address.number},
                            {"pnu", digits_of(t("PSC"))},
                            {"cit", t("Bydliste")},
                            {"cnt", t("CSSZ101")},
                            {"pos", t("Posta").left(5).trimmed()}}),
            b6);
    w.empty(QStringLiteral("fdr"),
            submission_attributes({{"str", t("CSSZ121")},
                            {"num", t("CSSZ123")},
                            {"pnu", t("CSSZ124")},
                            {"cit", t("CSSZ122")},
                            {"pos", QString()}}),
            b6);
    w.empty(QStringLiteral("cdr"),
            submission_attributes({{"str", {}}, {"num", {}}, {"pnu", {}}, {"cit", {}}, {"cnt", {}}, {"pos", {}}}), b6);
    w.close(b4);
    w.empty(QStringLiteral("comp"),
            submission_attributes({{"vs", c.cssz.variable_symbol}, {"nvs", {}}, {"id", c.firm.ico}, {"nam", c.firm.adr1}}), b4);
    w.empty(QStringLiteral("job"),
            submission_attributes({{"fro", iso_day(start)},
                            {"to", e.date(QStringLiteral("pomer_do")).toIsoDate()},
                            {"rel", t("Cssz_druh_cinnosti")},
                            {"per", t("CSSZ107")},
                            {"sme", e.logical(QStringLiteral("Zam_maleho_rozsahu")) ? QStringLiteral("A") : QStringLiteral("N")}}),
            b4);
    w.empty(QStringLiteral("forin"),
            submission_attributes({{"nam", t("CSSZ131")},
                            {"str", t("CSSZ132")},
                            {"num", t("CSSZ134")},
                            {"pnu", t("CSSZ135")},
                            {"cit", t("CSSZ133")},
                            {"cnt", t("CSSZ136")},
                            {"id", t("CSSZ137")},
                            {"cur", t("Cnp_specifikace")}}),
            b4);
    w.empty(QStringLiteral("pens"),
            submission_attributes({{"typ", no_pension ? QString() : t("CSSZ111")}, {"tak", iso_day(pension_since)}}), b4);
    w.empty(QStringLiteral("insh"), submission_attributes({{"cnr", e.insurer_code}}), b4);
    w.empty(QStringLiteral("inso"), submission_attributes({{"nam", t("Cssz_inso")}}), b4);
    w.empty(QStringLiteral("insp"), submission_attributes({{"nam", t("Cssz_insp")}}), QString(5, QLatin1Char(' ')));
    w.close(b2);
    w.close();
    return w.bytes();
}

FiledSubmission write_onz(const SubmissionContext& c, int employee, const OnzChoice& choice) {
    store::Database payroll(c.payroll_folder);
    const SubmissionEmployee e = read_submission_employee(payroll, employee);
    const QByteArray bytes = onz_document(choice, e, c);
    SubmissionLogRow row;
    row.employee = e.number;
    row.type = onz_type_code(choice.item);
    row.valid_on = onz_type_has_date(choice.item) ? choice.valid_from : c.today();
    row.kind = QStringLiteral("ONZ");
    return file_submission(c, submission_file_stem(QStringLiteral("ONZ_"), c.now, e), bytes, {row},
                           {QStringLiteral("ONZ"), QStringLiteral("onz2022.xsd")});
}

} // namespace morvel::payroll
