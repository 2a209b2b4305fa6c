/*
 * Builds the REGZEC XML of one submission and checks it against a schema. Employer values and each
 * employee's attributes pass through one CsszValues, which gathers faults while a tree of Element
 * is built; only after settle() is the tree written out. Employee values come from
 * RegistrationSubmissions::attribute_value() and are filtered by the obligations of the employee's
 * action code. build_regzec_document() joins the steps and saves the file only when the validation
 * protocol is empty. The same validation also serves files already on disk.
 */
#include "payroll/core/jmhz/regzec_file.h"

#include "payroll/core/jmhz/registration_obligations.h"
#include "payroll/core/jmhz/registration_submissions.h"
#include "payroll/core/jmhz/regzec_values.h"
#include "payroll/core/submissions/cssz_values.h"
#include "payroll/core/submissions/statement_lines.h"
#include "shared/core/file_names.h"
#include "shared/core/xml/xml_file.h"
#include "shared/core/xml/xml_structure.h"
#include "shared/core/xml/xml_writer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <vector>

namespace morvel::payroll {

namespace {

const QString regzec_namespace = QStringLiteral("http://schemas.cssz.cz/REGZEC/2025");

// An element of the file while it is built, so that empty ones can go before anything is written.
struct Element {
    QString name;
    xml::XmlAttributes attributes;
    std::vector<Element> children;

    explicit Element(const QString& n) : name(n) {}
    bool is_empty() const { return attributes.isEmpty() && children.empty(); }
    // Attributes keep the order of the calls. An empty value still counts as an attribute, so an
    // element holding one is not dropped as empty.
    void set(const QString& attribute, const QString& value) { attributes << xml::XmlAttribute{attribute, value}; }
    // A child with neither attributes nor children of its own is left out.
    void keep(Element child) {
        if (!child.is_empty()) children.push_back(std::move(child));
    }
};

// The depth is the number of leading tabs. An element without children is written through empty(),
// any other as an open and close pair around its children.
void write_element(xml::XmlWriter& w, const Element& e, int depth) {
    const QString indent(depth, QLatin1Char('\t'));
    if (e.children.empty()) {
        w.empty(e.name, e.attributes, indent);
        return;
    }
    w.open(e.name, e.attributes, indent);
    for (const Element& child : e.children) write_element(w, child, depth + 1);
    w.close(indent);
}

// One employee's element with its attributes under the obligations of its action code, each
// value normalised to the administration's sets; a fault goes to `values`.
class EmployeeBuilder {
public:
    EmployeeBuilder(RegistrationSubmissions& s, const RegistrationMember& who, const AttributeObligations& o,
                    CsszValues& values)
        : submissions_(s), who_(who), obligations_(o), values_(values) {}

    // Asks attribute_value() again on each call; nothing is cached here.
    QString value(int id) { return submissions_.attribute_value(who_.row, who_.number, QString::number(id)); }
    QString person() {
        return cssz_employee(value(10054), value(10053), who_.number);
    }
    // For values that come without a lookup or are already normalised. The obligation id may be
    // one of the pseudo-ids, and the rule is looked up under `code`.
    void obligated(Element& e, const QString& attribute, const QString& value, int obligation_id) {
        if (obligation_writes(obligations_.obligation(obligation_id, code), value)) e.set(attribute, value);
    }
    void from(Element& e, const QString& attribute, int id) {
        const QString obligation = obligations_.obligation(id, code);
        // Left before the value is read, so an attribute the action does not carry can raise no
        // fault.
        if (obligation == QLatin1String("/")) return;
        QString v = value(id);
        if (const CsszField* rule = regzec_field(id)) {
            // A copy, because the postcode rule below holds for this employee only and must not
            // change the shared rule.
            CsszField f = *rule;
            // A Czech address has a five-digit PSČ.
            if (id == 10082 && cssz_normalised(value(10083), CsszKind::Letters) == QLatin1String("CZ"))
                f.kind = CsszKind::Postcode;
            v = values_.take(v, f, person());
            // Under "N" or "PP" an empty result simply leaves the attribute out. Under any other
            // code but "/" it is reported as missing with the person's label. Attributes without a
            // rule skip this block and are written as they are, even empty when the code requires
            // them.
            if (v.isEmpty()) {
                // The structure refuses an empty attribute: a required one is a fault, another is left out.
                if (obligation_writes(obligation, v)) values_.missing(f.label, person());
                return;
            }
        }
        obligated(e, attribute, v, id);
    }

    // Must be set before obligated() or from() is called, since both look up obligations under it.
    // value() and person() work without it, which lets the code be derived from the employee's own
    // values.
    QString code;

private:
    RegistrationSubmissions& submissions_;
    RegistrationMember who_;
    const AttributeObligations& obligations_;
    CsszValues& values_;
};

Element employee_element(RegistrationSubmissions& submissions, const RegistrationSubmission& s,
                         const RegistrationMember& who, int sqnr, const AttributeObligations& obligations,
                         const RegzecContext& context, CsszValues& values) {
    EmployeeBuilder b(submissions, who, obligations, values);
    // Worked out per employee, so one submission can use several columns of the matrix: with
    // action 1 an employee of type "10" follows "A1-10" while a colleague may follow "A1-OST". The
    // act attribute below still carries the plain action number.
    b.code = regzec_action_code(s.action, b.value(10239), b.value(10502));
    const QString valid_from = s.valid_from.toString(Qt::ISODate);

    Element e(QStringLiteral("employee"));
    // These four are set directly and do not depend on the matrix; only fro does, through its
    // pseudo-id.
    e.set(QStringLiteral("sqnr"), QString::number(sqnr));
    e.set(QStringLiteral("dep"), context.employer.district_office);
    e.set(QStringLiteral("act"), QString::number(s.action));
    e.set(QStringLiteral("dat"), context.today.toString(Qt::ISODate));
    b.obligated(e, QStringLiteral("fro"), valid_from, obligation_validity_date);

    // Builds one element from pairs of attribute name and attribute id, each passed through
    // from(). The result may be empty, which is why the groups are handed to keep().
    const auto with = [&b](const char* element, std::initializer_list<std::pair<const char*, int>> attributes) {
        Element x{QString::fromLatin1(element)};
        for (const auto& [attribute, id] : attributes) b.from(x, QLatin1String(attribute), id);
        return x;
    };
    Element client = with("client", {{"bno", 10057}, {"ikmpsv", 10051}});
    client.keep(with("name", {{"sur", 10053}, {"fir", 10054}, {"tit", 10055}}));
    client.keep(with("birth", {{"dat", 10056}, {"cit", 10066}, {"stat", 10065}, {"nam", 10063}}));
    client.keep(with("stat", {{"mal", 10059}, {"cnt", 10067}}));
    client.keep(with("adr", {{"str", 10077}, {"num", 10078}, {"pnu", 10082}, {"cit", 10080}, {"cnt", 10083}}));
    Element tax(QStringLiteral("taxidrezid"));
    // The value is fixed and never empty, so only "/" in the matrix keeps it out. With both
    // pseudo-ids at "/" the whole taxidrezid element is dropped.
    b.obligated(tax, QStringLiteral("stat"), QStringLiteral("CZ"), obligation_tax_state);
    b.obligated(tax, QStringLiteral("statchang"), valid_from, obligation_state_change);
    client.keep(std::move(tax));
    e.keep(std::move(client));

    Element comp(QStringLiteral("comp"));
    // comp, like forinreg further down, gets its attributes without asking the matrix and so
    // appears for every employee, whatever the action.
    comp.set(QStringLiteral("vs"), context.employer.variable_symbol);
    comp.set(QStringLiteral("nam"), context.firm_name);
    e.keep(std::move(comp));

    Element job = with("job", {{"oid", 10228}, {"rel", 10239}, {"relDetail", 10502}, {"contractfro", 10227},
                               {"workmode", 10255}, {"cont", 10407}, {"contractplace", 10527}, {"cit", 10528},
                               {"municode", 10529}, {"fro", 10223}, {"sme", 10243}, {"relat", 10249}});
    job.keep(with("prof", {{"clas", 10234}, {"edu", 10248}}));
    job.keep(with("position", {{"name", 10235}, {"lead", 10238}}));
    e.keep(std::move(job));
    e.keep(with("pens", {{"typ", 10113}, {"tak", 10114}, {"early", 10115}, {"reducedAge", 10504}}));
    e.keep(with("insh", {{"cnr", 10102}}));
    e.keep(with("fact", {{"highedu", 10091}}));
    Element foreign(QStringLiteral("forinreg"));
    foreign.set(QStringLiteral("juris"), QStringLiteral("N"));
    e.keep(std::move(foreign));
    return e;
}

// The employer's values every employee's element repeats: the office's code (an item of the
// offices' list stands for its code), the symbol with its zeros, the notification e-mail.
EmployerRegistration regzec_employer(const EmployerRegistration& typed, CsszValues& values) {
    EmployerRegistration e = typed;
    // Takes the leading number when blanks and then a non-digit follow: "123 Text" gives "123". A
    // bare "123" does not match and is passed on whole, as is "12 3", and the rule below then
    // judges it.
    static const QRegularExpression item(QStringLiteral("^\\s*([0-9]+)\\s+\\D.*$"));
    const QRegularExpressionMatch m = item.match(typed.district_office);
    e.district_office = values.take(m.hasMatch() ? m.captured(1) : typed.district_office,
                                    {.label = QStringLiteral("kód pracoviště ČSSZ"), .kind = CsszKind::Number,
                                     .required = true, .least = 100, .most = 999},
                                    {});
    e.variable_symbol = values.take(typed.variable_symbol, {.label = QStringLiteral("variabilní symbol"),
                                                            .kind = CsszKind::Digits, .max_length = 10,
                                                            .required = true, .min_length = 8},
                                    QStringLiteral("zaměstnavatele"));
    e.email = values.take(typed.email, {.label = QStringLiteral("e-mail"), .kind = CsszKind::Email, .max_length = 250},
                          QStringLiteral("zaměstnavatele"));
    return e;
}

// Returns an empty text both for a missing attribute and for an empty one; callers that need the
// difference ask xmlHasProp first. xmlGetProp hands out a copy that has to be released with
// xmlFree.
QString attribute_text(xmlNodePtr node, const char* name) {
    if (!node) return {};
    xmlChar* v = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!v) return {};
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return text;
}

// Looks at direct children only and compares the local name without the namespace. A null parent
// gives null, so lookups can be chained without checks between them.
xmlNodePtr child_element(xmlNodePtr parent, const char* name) {
    if (!parent) return nullptr;
    for (xmlNodePtr n = parent->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0) return n;
    return nullptr;
}

// Walks the siblings and their descendants depth first, which yields document order. Non-matching
// elements are searched as well, so employees are found at any depth.
void employee_elements(xmlNodePtr node, const xmlChar* ns, std::vector<xmlNodePtr>& out) {
    for (xmlNodePtr n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        // Namespaces are compared by their address, not by prefix. When ns is null, only elements
        // without a namespace match.
        const bool same_ns = n->ns ? (ns && xmlStrcmp(n->ns->href, ns) == 0) : !ns;
        if (same_ns && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>("employee")) == 0) out.push_back(n);
        employee_elements(n->children, ns, out);
    }
}

} // namespace

QByteArray regzec_document(RegistrationSubmissions& submissions, int submission, const AttributeObligations& obligations,
                           const RegzecContext& typed_context) {
    const RegistrationSubmission s = submissions.submission(submission);
    CsszValues values(QStringLiteral("Přihláška REGZEC"));
    RegzecContext context = typed_context;
    context.employer = regzec_employer(typed_context.employer, values);
    context.firm_name = values.take(typed_context.firm_name, {.label = QStringLiteral("název"), .max_length = 150,
                                                             .required = true},
                                    QStringLiteral("zaměstnavatele"));
    Element employees(QStringLiteral("employees"));
    int sqnr = 0;
    // Taken in the order of adding, so the sqnr numbers run 1, 2, 3 by when the employees were
    // added and a later addition comes last.
    const QList<RegistrationMember> members = submissions.employees(submission, true);
    // Exactly 1500 employees still pass; the note comes from 1501 on.
    if (members.size() > 1500) values.note(QStringLiteral("jeden soubor přihlášek smí obsahovat nejvýše 1500 zaměstnanců."));
    for (const RegistrationMember& who : members)
        employees.children.push_back(employee_element(submissions, s, who, ++sqnr, obligations, context, values));
    // Placed after the last value and before the writer, so the faults of the employer and of all
    // employees are gathered together before any output is made.
    values.settle();

    xml::XmlWriter w(xml::XmlEncoding::Utf8);
    w.open(QStringLiteral("REGZEC"), {{QStringLiteral("xmlns"), regzec_namespace},
                                      {QStringLiteral("version"), QStringLiteral("1.2")},
                                      {QStringLiteral("partialAccept"), QStringLiteral("N")}});
    w.empty(QStringLiteral("VENDOR"), {{QStringLiteral("productName"), QStringLiteral("Morvel")},
                                       {QStringLiteral("productVersion"), QStringLiteral("7.340")}},
            QStringLiteral("\t"));
    // The sender carries nothing but the address here; without one it is left out.
    const xml::XmlAttributes sender = cssz_sender(context.employer.email, {});
    if (!sender.isEmpty()) w.empty(QStringLiteral("SENDER"), sender, QStringLiteral("\t"));
    // A submission without employees still gives a document. Validation then answers with its
    // notice about missing employees, so build_regzec_document() does not save it.
    if (employees.children.empty())
        w.empty(QStringLiteral("employees"), {}, QStringLiteral("\t"));
    else
        write_element(w, employees, 1);
    w.close();
    return w.bytes();
}

// Action 1 valid from 1 April 2026 gives "REGZEC_A1_1.4.2026.xml", with no leading zeros in the
// date.
QString regzec_file_name(const QString& outputs_folder, int action, const QDate& valid_from) {
    return unique_file_name(QDir(outputs_folder).filePath(
        QStringLiteral("REGZEC_A%1_%2.xml").arg(action).arg(valid_from.toString(QStringLiteral("d.M.yyyy")))));
}

RegzecOutcome build_regzec_document(const QString& path, RegistrationSubmissions& submissions, int submission,
                                    const AttributeObligations& obligations, const RegzecContext& context,
                                    const QString& schema_file) {
    RegzecOutcome outcome;
    try {
        outcome.bytes = regzec_document(submissions, submission, obligations, context);
    } catch (const StatementError& e) {
        outcome.protocol = QStringLiteral("Nalezeny chyby:\r\n\r\n") + e.message().split(QLatin1Char('\n')).join(QStringLiteral("\r\n")) +
                           QStringLiteral("\r\n");
        return outcome;
    }
    outcome.protocol = validate_regzec_bytes(outcome.bytes, schema_file);
    // Only an empty protocol lets the file be written. After a failed validation the outcome
    // carries both the bytes and the protocol, and the path is left untouched.
    if (outcome.protocol.isEmpty()) xml::save_xml_file(path, outcome.bytes);
    return outcome;
}

QString validate_regzec_file(const QString& file, const QString& schema_file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("Kritická chyba formátu XML: soubor nelze číst");
    return validate_regzec_bytes(f.readAll(), schema_file);
}

// An empty result means that no fault was found. The schema, the parsing and the presence of
// employees are checked in that order, and the first failure ends the check. After that each
// employee is checked on its own, so one protocol can list the faults of several.
QString validate_regzec_bytes(const QByteArray& bytes, const QString& schema_file) {
    const xml::XmlSchema schema(schema_file);
    if (!schema.loaded()) return QStringLiteral("Chyba při načítání XSD schématu: ") + schema.load_error();

    // Owns the tree that the node pointers collected below point into, so it has to live until the
    // loop is done.
    const xml::ParsedDocument doc = xml::parse_document(bytes);
    if (!doc.tree) return QStringLiteral("Kritická chyba formátu XML: ") + doc.fault.message;

    xmlNodePtr root = xmlDocGetRootElement(doc.tree.get());
    std::vector<xmlNodePtr> employees;
    // Employees must share the root's namespace. The root is part of the search itself, and a
    // document whose root has no namespace is searched for employees without one.
    employee_elements(root, root && root->ns ? root->ns->href : nullptr, employees);
    if (employees.empty()) return QStringLiteral("UPOZORNĚNÍ: V XML dokumentu nebyli nalezeni žádní zaměstnanci.");
    int invalid = 0;
    QStringList lines;
    for (size_t i = 0; i < employees.size(); ++i) {
        xmlNodePtr client = child_element(employees[i], "client");
        xmlNodePtr name = child_element(client, "name");
        QStringList parts;
        for (const char* a : {"tit", "fir", "sur"})
            if (xmlHasProp(name, reinterpret_cast<const xmlChar*>(a))) parts << attribute_text(name, a);
        QString who = parts.join(QLatin1Char(' ')).trimmed();
        // This number is the position among all employees, whereas `invalid` counts only the
        // faulty ones. If the second and fifth of five are faulty and unnamed, the entries start
        // with "1-" and "2-" but name records 2 and 5.
        if (who.isEmpty()) who = QStringLiteral("Neznámý zaměstnanec (Záznam č. %1)").arg(i + 1);
        const QString bno = client && xmlHasProp(client, reinterpret_cast<const xmlChar*>("bno"))
                                ? attribute_text(client, "bno")
                                : QStringLiteral("RČ neuvedeno");

        const xml::StructureFinding finding = schema.check_element(employees[i]);
        if (!finding.found()) continue;
        ++invalid;
        lines << QStringLiteral("%1-").arg(invalid) + QStringLiteral("CHYBA: %1 [RČ: %2]").arg(who, bno);
        lines << QStringLiteral("Důvod: %1").arg(finding.message);
        // The source data line appears only when the finding carries some, so an entry has three
        // or four lines, the dashes included.
        if (!finding.node.trimmed().isEmpty()) lines << QStringLiteral("Zdrojová data: %1").arg(finding.node.trimmed());
        lines << QString(50, QLatin1Char('-'));
    }
    if (invalid == 0) return {};
    return QStringLiteral("Nalezeny chyby:\r\n\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace morvel::payroll
