/*
 * Produces the monthly premium statement for 2025 onward as XML and puts it among the outputs.
 * write_pvpoj25 opens the payroll store, pvpoj25_figures collects the month totals and the
 * discounted employees from the pay list and their personal cards, and pvpoj25_document turns
 * those figures and the settings into bytes that save_statement places on disk. Gathering does not
 * judge what it finds: missing cards and negative amounts travel inside the figures until
 * check_figures refuses them. All checks run before the first element is written, so a refused
 * statement leaves no partial document.
 */
#include "payroll/core/submissions/pvpoj25.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/netpay/whole_crowns.h"
#include "payroll/core/submissions/statement_lines.h"
#include "payroll/core/submissions/statement_values.h"
#include "platform/date_value.h"
#include "platform/store/database.h"
#include "shared/core/birth_numbers.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/xml/xml_structure.h"
#include "shared/core/xml/xml_writer.h"

#include <QRegularExpression>

namespace morvel::payroll {

namespace {

const QString kDiscountClasses = QStringLiteral("abcdefg");

// The class letter, whether the base was blocked or not: the payment orders take these rows, and
// the statement must claim what they deducted.
QChar discount_class(const QString& note) {
    // Only the first space-separated word counts, and it must be one lower-case letter from a to
    // g: "c 2025" gives 'c', while "C", "ab" and an empty note give a null QChar. The size test is
    // needed because contains() looks for substrings and would accept "ab".
    const QString first = note.trimmed().section(QLatin1Char(' '), 0, 0);
    return first.size() == 1 && kDiscountClasses.contains(first) ? first.at(0) : QChar();
}

// A missing table or card is no error here: has_card stays false and the row is kept, so that
// check_figures can later refuse the statement with the employee's name.
void read_card(store::Database& payroll, DiscountedEmployee& e) {
    if (!payroll.tableExists(QStringLiteral("Os_karty"))) return;
    store::Query q = payroll.query(QStringLiteral("SELECT rc, narozen, tpd FROM Os_karty WHERE Cislo = ?"), {e.employee});
    if (!q.next()) return;
    const store::Record card = q.record();
    e.has_card = true;
    // Both separators go, so "123456/7890" becomes "1234567890"; check_figures tests for bare
    // digits and would refuse the punctuated form.
    e.birth_number = card.text(QStringLiteral("rc")).remove(QLatin1Char('-')).remove(QLatin1Char('/')).trimmed();
    const DateValue born = card.date(QStringLiteral("narozen"));
    // The card's own date wins and the birth number is only the fallback. If neither yields a
    // date, birth_date stays invalid and check_figures stops the statement.
    e.birth_date = (born.isNull() ? birth_date_from_birth_number(e.birth_number) : born).date();
    e.weekly_hours = card.number(QStringLiteral("tpd"));
}

// Zero is accepted; only an amount below zero throws.
void refuse_negative(int amount, const QString& what) {
    if (amount < 0)
        throw StatementError(QStringLiteral("Přehled nelze podat se zápornou částkou: %1 vychází %2 Kč.").arg(what).arg(amount));
}

// Throws at the first problem found, month totals before employees. For each employee the card is
// tested first, because a missing card also leaves the birth date invalid and would otherwise be
// reported as a missing date.
void check_figures(const Pvpoj25Figures& f) {
    refuse_negative(f.social.base, QStringLiteral("úhrn vyměřovacích základů"));
    refuse_negative(f.social.employee_premium, QStringLiteral("pojistné zaměstnanců"));
    refuse_negative(f.employer_discount.base, QStringLiteral("základ slevy zaměstnavatele"));
    refuse_negative(f.employee_discount.base, QStringLiteral("základ slevy zaměstnanců"));
    refuse_negative(f.employee_discount.discount, QStringLiteral("sleva zaměstnanců na pojistném"));
    for (const DiscountedEmployee& e : f.employees) {
        const QString who = QStringLiteral("%1 %2 (č. %3)").arg(e.first_name.trimmed(), e.surname.trimmed()).arg(e.employee);
        if (!e.has_card)
            throw StatementError(QStringLiteral("Pracovník %1 nemá osobní kartu; přehled potřebuje jeho datum narození.").arg(who));
        if (!e.birth_date.isValid())
            throw StatementError(QStringLiteral("Pracovník %1 nemá na kartě datum narození ani rodné číslo, "
                                                "ze kterého by šlo zjistit.")
                                     .arg(who));
        // An empty birth number passes, since by this point a valid birth date is known; the
        // document then leaves the number out. A number that is present must be 9 or 10 digits
        // with nothing around them.
        if (!e.birth_number.isEmpty() && !QRegularExpression(QStringLiteral("^[0-9]{9,10}$")).match(e.birth_number).hasMatch())
            throw StatementError(QStringLiteral("Pracovník %1 má na kartě rodné číslo „%2“, které nemá 9 ani 10 číslic.")
                                     .arg(who, e.birth_number));
        refuse_negative(e.base, QStringLiteral("vyměřovací základ pracovníka %1").arg(who));
    }
}

} // namespace

// Reads and gathers without checking, so the result may hold negative amounts or employees without
// a card. Callers get those refused only by passing the figures on to pvpoj25_document.
Pvpoj25Figures pvpoj25_figures(store::Database& payroll, int month, const SocialRates& rates) {
    Pvpoj25Figures f;
    f.social = social_insurance_month_totals(payroll, month, rates);
    f.employer_discount = employer_discount_month_totals(payroll, month);
    f.employee_discount = employee_discount_month_totals(payroll, month, rates);
    // The columns are read below by position, so their order in the SELECT must match the indexes
    // 0 to 4. Rows are not merged by employee: two discount rows of one employee give two entries.
    store::Query rows = payroll.query(
        QStringLiteral("SELECT Cislo_pracovnika, Jmeno, Prijmeni, Hodnota, Poznamka FROM %1 WHERE Modul = 70 ORDER BY Pocitadlo")
            .arg(pay_list_name(month)));
    while (rows.next()) {
        const QChar reason = discount_class(rows.value(4).toString());
        if (reason.isNull()) continue;
        DiscountedEmployee e;
        e.employee = rows.value(0).toInt();
        e.first_name = rows.value(1).toString();
        e.surname = rows.value(2).toString();
        // Each row is rounded up on its own, so 20000.20 becomes 20001.
        e.base = static_cast<int>(crowns_up(rows.value(3).toDouble()));
        // The notes carry the class in lower case and the statement in upper case, so 'c' is
        // stored as 'C'.
        e.reason = reason.toUpper();
        read_card(payroll, e);
        f.employees.push_back(e);
    }
    return f;
}

// The settings and figures passed in stay untouched: the values as accepted for the statement go
// into the copies s and f, and everything written below must come from those copies.
QByteArray pvpoj25_document(const StatementSettings& typed, const Pvpoj25Figures& typed_figures, int month, int year,
                            const QDate& today) {
    // Both bounds are included: 2024 throws, 2025 and 2099 pass.
    if (year < 2025 || year > 2099)
        throw StatementError(QStringLiteral("Přehled PVPOJ25 se podává za roky 2025 až 2099."));
    check_figures(typed_figures);
    CsszValues values(QStringLiteral("Přehled PVPOJ25"));
    const StatementSettings s = cssz_statement_settings(typed, values);
    Pvpoj25Figures f = typed_figures;
    for (DiscountedEmployee& e : f.employees) {
        // Built before the two names are replaced below, so it identifies the employee by the
        // names as they were typed.
        const QString who = cssz_employee(e.first_name, e.surname, e.employee);
        e.first_name = values.take(e.first_name, {.label = QStringLiteral("jméno"), .kind = CsszKind::Name,
                                                  .max_length = 100, .required = true},
                                   who);
        e.surname = values.take(e.surname, {.label = QStringLiteral("příjmení"), .kind = CsszKind::Name,
                                            .max_length = 100, .required = true},
                                who);
    }
    // Has to follow the last take() and precede the writer: the settings and every employee name
    // have gone through values by now, and a refusal here happens before any XML exists.
    values.settle();
    xml::XmlWriter w;
    // Holds references to w and s, so both must outlive it. It writes into the same writer as the
    // direct calls below, which means the order of the statements here is the order of elements in
    // the document.
    StatementLines lines(w, s, true);
    w.open(QStringLiteral("pvpoj"), {{QStringLiteral("xmlns"), QStringLiteral("http://schemas.cssz.cz/POJ/PVPOJ2025")}});
    w.empty(QStringLiteral("VENDOR"), {{QStringLiteral("productName"), QStringLiteral("Morvel")},
                                       {QStringLiteral("productVersion"), QStringLiteral("7.294")}});
    w.empty(QStringLiteral("SENDER"), cssz_sender(s.email, {{QStringLiteral("ISDSreport"), QStringLiteral("3")},
                                                             {QStringLiteral("VerzeProtokolu"), QStringLiteral("1.0")}}));
    w.open(QStringLiteral("prehled"), {{QStringLiteral("verze"), QStringLiteral("2025.0")},
                                       {QStringLiteral("typPrehledu"), QStringLiteral("N")}});
    lines.district();
    lines.period(month, year);
    lines.employer();

    // The statement asks for the employer's premium twice, as part A and as the total; both come
    // from this one value and so cannot differ.
    const int employer_premium = f.social.employer_premium;
    w.open(QStringLiteral("pojistne"));
    w.element(QStringLiteral("zakladZamestnavateleA"), f.social.base);
    w.element(QStringLiteral("pojistneZamestnavateleA"), employer_premium);
    w.element(QStringLiteral("pojistneZamestnavateleCelkem"), employer_premium);
    w.element(QStringLiteral("pojistneZamestnance"), f.social.employee_premium);
    // One operand is widened before the addition, so two premiums of 1500000000 give 3000000000
    // instead of overflowing an int.
    w.element(QStringLiteral("pojistneCelkem"), qint64(employer_premium) + f.social.employee_premium);
    w.close();
    // Both discount blocks share this layout and differ only in the element name. They are written
    // even in a month without discounts, with whatever zeros the totals hold.
    const auto discount = [&w](const QString& name, const DiscountTotals& d) {
        w.open(name);
        w.element(QStringLiteral("pocetZamestnancu"), d.rows);
        w.element(QStringLiteral("uhrnVymerovacichZakladu"), d.base);
        w.element(QStringLiteral("pojistneSleva"), d.discount);
        w.close();
    };
    discount(QStringLiteral("slevaZamestnavatele"), f.employer_discount);
    discount(QStringLiteral("slevyZamestnancu"), f.employee_discount);
    lines.bank_account();
    lines.filling_person(true);
    w.element(QStringLiteral("datumVyplneni"), statement_day(today));

    // The schema wants at least one employee in the list, so a month without any leaves it out.
    if (!f.employees.empty()) {
        w.open(QStringLiteral("slevaZamestnanci"));
        for (const DiscountedEmployee& e : f.employees) {
            w.open(QStringLiteral("zamestnanec"));
            w.element(QStringLiteral("jmeno"), e.first_name);
            w.element(QStringLiteral("prijmeni"), e.surname);
            // Goes through lines because the number may be empty and must then be omitted; the
            // element still lands inside the open zamestnanec. The birth date after it is always
            // written, as check_figures has made sure it is valid.
            lines.optional_text(QStringLiteral("rodneCislo"), e.birth_number);
            w.element(QStringLiteral("datumNarozeni"), statement_day(e.birth_date));
            w.element(QStringLiteral("vymerovaciZaklad"), e.base);
            w.element(QStringLiteral("duvodSlevy"), QString(e.reason));
            w.element(QStringLiteral("kratsiPracovniDoba"), fixed_decimal_text(e.weekly_hours, 1));
            w.close();
        }
        w.close();
    }
    // Closes prehled, then pvpoj; the bytes are taken only once every opened element has been
    // closed.
    w.close();
    w.close();
    return w.bytes();
}

QString write_pvpoj25(const StatementRun& run, const StatementSettings& settings, const SocialRates& rates) {
    store::Database payroll(run.payroll_folder);
    // Tested before any figures are read, because the queries name the month's table directly and
    // the user should get the Czech message instead of a failed query.
    if (!payroll.tableExists(pay_list_name(run.month)))
        throw StatementError(missing_pay_list_text(run.month, run.year));
    // The whole document is built in memory first, so an exception from the figures or the checks
    // leaves the outputs folder untouched.
    const QByteArray bytes =
        pvpoj25_document(settings, pvpoj25_figures(payroll, run.month, rates), run.month, run.year, run.today);
    return save_statement(run.outputs_folder, pvpoj25_file_name(run.today), bytes,
                          {QStringLiteral("PVPOJ25"), QStringLiteral("pvpoj25.xsd")});
}

// Dated by the day of writing, not by the month reported.
QString pvpoj25_file_name(const QDate& today) { return QStringLiteral("PVPOJ25-%1.xml").arg(short_day(today)); }

} // namespace morvel::payroll
