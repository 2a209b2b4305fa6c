/*
 * Keeps the employer's registration data in the firm's ini file, checks it and turns it into the
 * REGZELDOPL document. Reading and writing move the record between the section `jmhz` and
 * EmployerRegistration as typed, without judging it. The check and the document both run
 * checked_registration, so the faults shown to the user come from the same rules that clean the
 * values for the XML. That function works on a copy: the caller's record, and what is stored, keep
 * the typed form such as "711 OSSZ Tábor".
 */
#include "payroll/core/jmhz/employer_registration.h"

#include "payroll/core/submissions/cssz_values.h"
#include "platform/ini_file.h"
#include "shared/core/email_check.h"
#include "shared/core/ini_access.h"
#include "shared/core/xml/xml_structure.h"
#include "shared/core/xml/xml_writer.h"

#include <QDir>
#include <QRegularExpression>

namespace morvel::payroll {

namespace {
const QString section = QStringLiteral("jmhz");
}

// A missing key gives the default passed here, and these have to agree with the struct's own
// defaults: "@" for the e-mail, empty texts and unset marks.
EmployerRegistration read_employer_registration(const QString& data_ini) {
    EmployerRegistration e;
    const auto text = [&](const char* key, const QString& fallback = {}) {
        return read_ini_string(data_ini, section, QLatin1String(key), fallback);
    };
    e.email = text("a137", QStringLiteral("@"));
    e.district_office = text("a004");
    e.tax_office = text("a411");
    e.tax_office_branch = text("a412");
    e.variable_symbol = text("a221");
    e.payer_number = text("a123");
    e.data_box = text("a140");
    e.social_enterprise = read_ini_bool(data_ini, section, QStringLiteral("a212"), false);
    e.work_agency = read_ini_bool(data_ini, section, QStringLiteral("a210"), false);
    e.sheltered_market = read_ini_bool(data_ini, section, QStringLiteral("a211"), false);
    return e;
}

void write_employer_registration(const QString& data_ini, const EmployerRegistration& e) {
    // A window closed unchanged writes nothing, not even the defaults it showed.
    if (read_employer_registration(data_ini) == e) return;
    // One write of the whole record: a kill or another program midway never leaves half of it.
    update_ini(data_ini, [&](IniDocument& ini) {
        // The marks are stored as "1" and "0" and read back above as booleans.
        const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
        // Each key must stand for the same member as in read_employer_registration. A key that
        // differed would make the comparison above see a change again after every save.
        const std::pair<const char*, QString> values[] = {
            {"a137", e.email},         {"a004", e.district_office},          {"a411", e.tax_office},
            {"a412", e.tax_office_branch}, {"a221", e.variable_symbol},     {"a123", e.payer_number},
            {"a140", e.data_box},      {"a212", flag(e.social_enterprise)}, {"a210", flag(e.work_agency)},
            {"a211", flag(e.sheltered_market)},
        };
        for (const auto& [key, value] : values) ini.set_value(section, QLatin1String(key), value);
        return true;
    });
}

namespace {

// "711 OSSZ Tábor", an item of the offices' list, stands for its code.
QString code_of_item(const QString& typed) {
    // Needs digits, a blank and then something other than a digit. "711 OSSZ Tábor" gives "711",
    // while a bare "711" or "711 2" does not match and goes on to the number check as typed.
    static const QRegularExpression item(QStringLiteral("^\\s*([0-9]+)\\s+\\D.*$"));
    const QRegularExpressionMatch m = item.match(typed);
    return m.hasMatch() ? m.captured(1) : typed;
}

// Takes every field through the same collector, so one pass gathers the faults of the whole record
// instead of ending at the first. The order of the steps is the order in which the faults are
// raised.
EmployerRegistration checked_registration(const EmployerRegistration& t, CsszValues& v) {
    using K = CsszKind;
    // The copy brings along the three marks, which need no check; each text is replaced below by
    // what the collector returns.
    EmployerRegistration e = t;
    // "@", the settings' default, stands for no address.
    e.email = v.take(cssz_email(t.email), {.label = QStringLiteral("e-mail"), .max_length = 250}, {});
    // An empty address is not tested for its form, so leaving the e-mail out raises no note here.
    if (!e.email.isEmpty() && !is_valid_email(e.email)) v.note(QStringLiteral("Email není platný."));
    // The item is cut to its code first, since the range 100 to 999 applies to a number and not to
    // the office's name.
    e.district_office = v.take(code_of_item(t.district_office), {.label = QStringLiteral("kód pracoviště ČSSZ"),
                                                                 .kind = K::Number, .required = true, .least = 100,
                                                                 .most = 999},
                               {});
    e.tax_office = v.take(code_of_item(t.tax_office), {.label = QStringLiteral("kód FÚ / Spec. FÚ"), .kind = K::Number,
                                                       .required = true, .least = 2000, .most = 7000},
                          {});
    e.tax_office_branch = v.take(code_of_item(t.tax_office_branch), {.label = QStringLiteral("kód územního pracoviště FÚ"),
                                                                     .kind = K::Number, .required = true, .least = 2000,
                                                                     .most = 7000},
                                 {});
    // A territorial office typed by its code, not in the shipped list, is one of its regional
    // office's: 2212 lies under 2200. The specialised office and the codes above have no such rule.
    const int office = e.tax_office.toInt(), branch = e.tax_office_branch.toInt();
    // Only whole hundreds from 2000 up to 3900 are compared. With office 2200, branch 2212 passes
    // because both give 22 when divided by 100, while 2312 gives 23 and is noted. An empty or
    // unreadable code converts to 0, below 2000, so it gets no second note from this rule.
    if (office >= 2000 && office < 4000 && office % 100 == 0 && branch >= 2000 && branch / 100 != office / 100)
        v.note(QStringLiteral("Územní pracoviště FÚ „%1“ nepatří pod FÚ „%2“.").arg(e.tax_office_branch, e.tax_office));
    // Here the symbol's leading zeros are part of it.
    e.variable_symbol = v.take(t.variable_symbol, {.label = QStringLiteral("VS"), .kind = K::Digits, .max_length = 10,
                                                   .required = true, .min_length = 10},
                               {});
    // The range admits nine-digit numbers without a leading zero. The field is not marked as
    // required, unlike the variable symbol.
    e.payer_number = v.take(t.payer_number, {.label = QStringLiteral("VCP"), .kind = K::Number, .least = 100000000,
                                             .most = 999999999},
                            {});
    // The range cannot express the first digit, so it is tested apart: 612345678 passes, 512345678
    // is noted.
    if (!e.payer_number.isEmpty() && !e.payer_number.startsWith(QLatin1Char('6')))
        v.note(QStringLiteral("VCP „%1“ musí začínat číslicí 6.").arg(e.payer_number));
    // Equal lower and upper lengths ask for exactly seven characters.
    e.data_box = v.take(t.data_box, {.label = QStringLiteral("DS"), .kind = K::LettersDigits, .max_length = 7,
                                     .min_length = 7},
                        {});
    return e;
}

} // namespace

// Runs the full check only for its faults and drops the cleaned record.
QStringList check_employer_registration(const EmployerRegistration& e) {
    CsszValues values({});
    checked_registration(e, values);
    return values.faults();
}

// All values are taken and settled before the writer is created, so the elements below are filled
// from the cleaned record `e` and not from `typed`.
QByteArray regzel_dopl_document(const EmployerRegistration& typed) {
    CsszValues values(QStringLiteral("Doplnění registrace REGZELDOPL"));
    const EmployerRegistration e = checked_registration(typed, values);
    values.settle();
    xml::XmlWriter w(xml::XmlEncoding::Utf8);
    // Indentation is handed over by the caller: each close must repeat the tabs of its matching
    // open, or the layout no longer shows the nesting.
    const QString t1 = QStringLiteral("\t"), t2 = QStringLiteral("\t\t"), t3 = QStringLiteral("\t\t\t"),
                  t4 = QStringLiteral("\t\t\t\t");
    w.open(QStringLiteral("REGZELDOPL"), {{QStringLiteral("xmlns"), QStringLiteral("http://schemas.cssz.cz/REGZELDOPL/2025")},
                                          {QStringLiteral("version"), QStringLiteral("1.2")},
                                          {QStringLiteral("partialAccept"), QStringLiteral("N")}});
    w.empty(QStringLiteral("VENDOR"), {{QStringLiteral("productName"), QStringLiteral("Morvel")},
                                       {QStringLiteral("productVersion"), QStringLiteral("7.328.0.0")}},
            t1);
    w.empty(QStringLiteral("SENDER"),
            cssz_sender(e.email, {{QStringLiteral("ISDSreport"), QStringLiteral("3")},
                                  {QStringLiteral("VerzeProtokolu"), QStringLiteral("1.0")}}),
            t1);
    w.open(QStringLiteral("formular"), {}, t1);
    w.open(QStringLiteral("hlavicka"), {}, t2);
    w.element(QStringLiteral("kodPracovisteCSSZ"), e.district_office, t3);
    w.element(QStringLiteral("kodFU"), e.tax_office, t3);
    w.element(QStringLiteral("kodPracovisteFU"), e.tax_office_branch, t3);
    w.close(t2);
    w.open(QStringLiteral("zamestnavatel"), {}, t2);
    w.element(QStringLiteral("vs"), e.variable_symbol.trimmed(), t3);
    // The payer number and the data box are optional, and an empty one leaves out its element
    // instead of writing it blank.
    if (!e.payer_number.trimmed().isEmpty()) w.element(QStringLiteral("vcp"), e.payer_number.trimmed(), t3);
    if (!e.data_box.trimmed().isEmpty()) w.element(QStringLiteral("datovaSchranka"), e.data_box.trimmed(), t3);
    w.open(QStringLiteral("doplnInformace"), {}, t3);
    const auto mark = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    w.element(QStringLiteral("socialniPodnik"), mark(e.social_enterprise), t4);
    w.element(QStringLiteral("agenturaPrace"), mark(e.work_agency), t4);
    w.element(QStringLiteral("chranenyTrh"), mark(e.sheltered_market), t4);
    // Closes in reverse order of opening: doplnInformace, zamestnavatel, formular and last the
    // root, which has no indentation.
    w.close(t3);
    w.close(t2);
    w.close(t1);
    w.close();
    return w.bytes();
}

// The file name is fixed, so each export to the same folder takes the place of the last one.
QString write_regzel_dopl(const QString& outputs_folder, const EmployerRegistration& e) {
    const QString path = QDir(outputs_folder).filePath(QStringLiteral("regzel_dopl.xml"));
    // The document is built before the save begins, so an exception while building it leaves an
    // earlier file untouched.
    xml::save_structured_xml_file(path, regzel_dopl_document(e),
                                  {QStringLiteral("REGZELDOPL"), QStringLiteral("regzeldopl.xsd")});
    return path;
}

} // namespace morvel::payroll
