#include "service/core/salary_survey/isp_batch.h"

#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "service/core/salary_survey/isp_table.h"
#include "service/core/salary_survey/isp_text_file.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"
#include "shared/core/xml/xml_file.h"
#include "shared/core/xml/xml_writer.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::service {

namespace {

enum class Form { Integer, TwoDecimals, FourDecimals, Text, FiveDigits, TextWithPoint };

struct EmployeeElement {
    const char* element;
    const char* field;
    Form form;
};

// The employee's elements in the order of the batch; the fields left out are not reported.
const EmployeeElement employee_elements[] = {
    {"AA0126", "U3", Form::Integer},       {"AA0231", "U4", Form::Integer},      {"AA0211", "U5", Form::Integer},
    {"AA0223", "U6", Form::Text},          {"AA0033", "U7", Form::Text},         {"AA0013", "U9", Form::FiveDigits},
    {"AA0125", "U10", Form::Integer},      {"AA0130", "U11", Form::Integer},     {"AA0131", "U12", Form::TwoDecimals},
    {"AA0225", "U13", Form::TwoDecimals},  {"AA0132", "U15", Form::TwoDecimals}, {"AA0133", "U16", Form::TwoDecimals},
    {"AA0134", "U17", Form::TwoDecimals},  {"AA0135", "U18", Form::TwoDecimals}, {"AA0136", "U19", Form::FourDecimals},
    {"AA0137", "U20", Form::Integer},      {"AA0127", "U21", Form::Integer},     {"AA0128", "U22", Form::Integer},
    {"AA0129", "U23", Form::Integer},      {"AA0138", "U24", Form::Integer},     {"AA0139", "U25", Form::Integer},
    {"AA0140", "U26", Form::Integer},      {"AA0142", "U28", Form::Integer},     {"AA0144", "U30", Form::Integer},
    {"AA0145", "U31", Form::Integer},      {"AA0146", "U32", Form::Integer},     {"AA0147", "U33", Form::Integer},
    {"AA0148", "U34", Form::Integer},      {"AA0162", "U36", Form::Integer},     {"AA0150", "U37", Form::Integer},
    {"AA0239", "U38", Form::Integer},      {"AA0240", "U39", Form::Integer},     {"AA0151", "U40", Form::Integer},
    {"AA0153", "U42", Form::Integer},      {"AA0154", "U43", Form::Integer},     {"AA0156", "U45", Form::Integer},
    {"AA0157", "U46", Form::Integer},      {"AA0163", "U47", Form::Integer},     {"AA0161", "U48", Form::Integer},
    {"AA0158", "U51", Form::Integer},      {"AA0159", "U52", Form::Integer},     {"AA0165", "U53", Form::TwoDecimals},
    {"AA0091", "U57", Form::Integer},      {"AA0218", "U59", Form::Integer},     {"AA0750", "AA0750", Form::Text},
    {"AA0085", "AA0085", Form::Text},      {"AA0568", "AA0568", Form::Text},     {"AA1598", "AA1598", Form::Text},
    {"AA1597", "AA1597", Form::Text},      {"AA1596", "AA1596", Form::Text},     {"AA1595", "AA1595", Form::Text},
    {"AA1587", "AA1587", Form::Text},      {"AA1586", "AA1586", Form::Text},     {"AA0745", "AA0745", Form::Text},
    {"AA1591", "AA1591", Form::Text},      {"AA1592", "AA1592", Form::Text},     {"AA1593", "AA1593", Form::Text},
    {"AA1594", "AA1594", Form::Text},      {"AA0749", "AA0749", Form::Text},     {"AA0603", "AA0603", Form::Text},
    {"AA0744", "AA0744", Form::TextWithPoint}, {"AA0690", "U61", Form::Text},
};

QString value_text(const QVariant& v, Form form) {
    switch (form) {
    case Form::Integer: return QString::number(v.toLongLong());
    case Form::TwoDecimals: return fixed_decimal_text(v.toDouble(), 2);
    case Form::FourDecimals: return fixed_decimal_text(v.toDouble(), 4);
    case Form::FiveDigits: return isp_fixed_number(QString::number(v.toLongLong()), 5);
    case Form::TextWithPoint: return v.toString().replace(QLatin1Char(','), QLatin1Char('.'));
    case Form::Text: break;
    }
    return v.toString();
}

QString before_slash(const QString& text) {
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    return slash < 0 ? text : text.left(slash);
}

QString after_slash(const QString& text) {
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : text.mid(slash + 1);
}

// "2025-03-05T14:07:09" of the date of collection and the time of writing.
QString created_text(const QString& date, const QTime& now) {
    return date.left(4) + QLatin1Char('-') + date.mid(4, 2) + QLatin1Char('-') + date.mid(6) + QLatin1Char('T') +
           now.toString(QStringLiteral("HH:mm:ss"));
}

QByteArray numbered_listing(const QByteArray& xml) {
    QList<QByteArray> lines = xml.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    QByteArray out;
    int number = 0;
    for (QByteArray line : lines) {
        if (line.endsWith('\r')) line.chop(1);
        out += QByteArray::number(++number).rightJustified(6, ' ') + ":   " + line + "\r\n";
    }
    return out;
}

} // namespace

QString isp_fixed_number(const QString& text, int width) {
    const QString t = text.trimmed();
    if (t.size() > width) return t.right(width);
    return t.rightJustified(width, QLatin1Char('0'));
}

IspBatch isp_batch(const IspBatchInput& in, const QList<QVariantHash>& records) {
    const IspEmployer& e = in.employer;
    xml::XmlWriter w(xml::XmlEncoding::Windows1250);
    const QString one = QStringLiteral(" ");
    const QString two = QStringLiteral("  ");
    const QString three = QStringLiteral("   ");
    w.open(QStringLiteral("ISP"));
    w.element(QStringLiteral("rok"), QString::number(in.year), one);
    w.element(QStringLiteral("AA0226"), QStringLiteral("1-") + in.period, one);
    w.element(QStringLiteral("ICOpredkladatele"), isp_fixed_number(after_slash(in.employer_numbers), 8), one);
    w.element(QStringLiteral("predkladatel"), e.submitter, one);
    w.element(QStringLiteral("autor"), e.author, one);
    w.element(QStringLiteral("mail"), e.mail, one);
    w.element(QStringLiteral("telefon"), QStringLiteral("TE") + e.phone, one);
    w.element(QStringLiteral("vytvoreno"), created_text(e.collection_date, in.now), one);
    w.open(QStringLiteral("zamestnavatel"), {}, one);
    const QString employer_ico = isp_fixed_number(before_slash(in.employer_numbers), 8);
    w.element(QStringLiteral("AA0017"), employer_ico, two);
    w.element(QStringLiteral("AA0113"), e.unit_code, two);
    w.element(QStringLiteral("AA0019"), isp_fixed_number(e.legal_form, 3), two);
    w.element(QStringLiteral("AA0179"), isp_fixed_number(e.nuts.toUpper(), 6), two);
    w.element(QStringLiteral("AA0110"), e.collection_date, two);
    w.element(QStringLiteral("AA0116"), e.budgeted, two);
    w.element(QStringLiteral("AA0123"), e.salary_funds, two);
    w.element(QStringLiteral("AA0114"), fixed_decimal_text(str_to_float_or_zero(e.average_count), 4), two);
    w.element(QStringLiteral("AA0115"), e.registered_count, two);
    w.element(QStringLiteral("AA0118"), e.salaries, two);
    w.element(QStringLiteral("AA0119"), e.extra_budget, two);
    const QStringList& kinds = isp_agreement_kinds();
    w.element(QStringLiteral("AA0676"),
              e.agreement >= 0 && e.agreement < kinds.size() ? kinds[e.agreement].left(1) : QString(), two);
    for (const QVariantHash& record : records) {
        w.open(QStringLiteral("zamestnanec"), {}, two);
        for (const EmployeeElement& el : employee_elements)
            w.element(QString::fromLatin1(el.element), value_text(record.value(QString::fromLatin1(el.field)), el.form), three);
        w.close(two);
    }
    w.close(one);
    w.close();
    IspBatch batch;
    batch.file_stem = employer_ico;
    batch.xml = w.bytes();
    batch.listing = numbered_listing(batch.xml);
    return batch;
}

IspBatchRefusal isp_batch_refusal(int records, const IspEmployer& employer, const QString& folder) {
    if (records == 0) return {QStringLiteral("Soubor neobsahuje žádného pracovníka - dávku XML nelze vytvořit."), false};
    const QString incomplete = isp_employer_refusal(employer);
    if (!incomplete.isEmpty()) return {incomplete, false};
    if (folder.trimmed().isEmpty()) return {QStringLiteral("Nezadali jste, kam se má uložit dávka XML."), true};
    if (!QFileInfo(resolve_path(folder)).isDir()) return {QStringLiteral("Adresář %1 neexistuje.").arg(folder), true};
    return {};
}

QString write_isp_batch(const QString& folder, const IspBatch& batch) {
    const QString error = xml::well_formedness_error(batch.xml);
    if (!error.isEmpty()) throw xml::XmlError(QStringLiteral("Dávka XML by nebyla platná (%1), nebyla zapsána.").arg(error));
    const QString real = resolve_path(folder);
    const QString xml_path = isp_file_path(real, batch.file_stem + QStringLiteral(".xml"));
    save_isp_file(isp_file_path(real, batch.file_stem + QStringLiteral(".txt")), batch.listing);
    xml::save_xml_file(xml_path, batch.xml);
    return xml_path;
}

QList<QVariantHash> isp_records(const QString& payroll_folder, bool by_name) {
    store::Database db(payroll_folder);
    const QString order = by_name ? QStringLiteral("Jmeno COLLATE CS_CI, U3") : QStringLiteral("U3, Jmeno COLLATE CS_CI");
    store::Query q = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY %2, Pocitadlo").arg(isp_table_name, order));
    QList<QVariantHash> records;
    while (q.next()) {
        const store::Record r = q.record();
        QVariantHash values;
        for (int i = 0; i < r.count(); ++i) values.insert(r.name(i), r.value(i));
        records << values;
    }
    return records;
}

} // namespace morvel::service
