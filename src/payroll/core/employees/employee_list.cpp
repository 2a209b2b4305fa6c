#include "payroll/core/employees/employee_list.h"

#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/payroll_helpers.h"

namespace morvel::payroll {

namespace {

QString two_digits(int month) { return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')); }

int whole_number(const QString& text, const QString& what) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok) throw ActionError(QStringLiteral("%1 musí být celé číslo.").arg(what));
    return value;
}

QString kinds_condition(const EmployeeFilter& f) {
    QString letters;
    if (f.dpc) letters += QStringLiteral("ABCDEFGHIJ");
    if (f.dpp) letters += QStringLiteral("TUVWXYZ");
    QStringList quoted;
    for (QChar c : letters) quoted << QStringLiteral("'%1'").arg(c);
    return QStringLiteral("k.Cssz_druh_cinnosti IN (%1)").arg(quoted.join(QLatin1Char(',')));
}

QString order_of(EmployeeFilter::Order order) {
    switch (order) {
    case EmployeeFilter::Order::Surname: return QStringLiteral("k.Prijmeni, k.Jmeno, k.Pocitadlo");
    case EmployeeFilter::Order::FirstName: return QStringLiteral("k.Jmeno, k.Prijmeni, k.Pocitadlo");
    case EmployeeFilter::Order::BirthDate: return QStringLiteral("k.narozen, k.Pocitadlo");
    default: return QStringLiteral("k.Cislo, k.Pocitadlo");
    }
}

} // namespace

QList<EmployeeRow> filtered_employees(store::Database& payroll, const EmployeeFilter& f) {
    QStringList where;
    QVariantList params;
    if (f.marked) where << QStringLiteral("k.ZNACKA = 1");
    if (!f.keys.trimmed().isEmpty()) {
        where << QStringLiteral("instr(UPPER(COALESCE(k.klice, '')), UPPER(?)) > 0");
        params << f.keys.trimmed();
    }
    if (f.relief_month >= 1 && f.relief_month <= 12) {
        const QString pay_list = QStringLiteral("Listin") + two_digits(f.relief_month);
        if (payroll.tableExists(pay_list))
            where << QStringLiteral("EXISTS (SELECT 1 FROM %1 l WHERE l.Cislo_pracovnika = k.Cislo AND l.Modul = 61 "
                                    "AND substr(COALESCE(l.Poznamka, ''), 1, 1) = '5')")
                         .arg(pay_list);
        else
            where << QStringLiteral("0");
    }
    if (f.has_children) where << QStringLiteral("EXISTS (SELECT 1 FROM Deti d WHERE d.Cislo_pracovnika = k.Cislo)");
    if (f.has_submissions) where << QStringLiteral("EXISTS (SELECT 1 FROM epodani e WHERE e.Cislo_pracovnika = k.Cislo)");
    if (f.annual_settlement) where << QStringLiteral("k.Rocni_zuctovani = 1");
    if (f.active) where << QStringLiteral("k.pomer_do IS NULL");
    if (f.employer_discount) where << QStringLiteral("TRIM(COALESCE(k.TYP_SLEVY_SOC, '')) <> ''");
    if (f.no_calendar) where << QStringLiteral("COALESCE(k.Id_rpd, 0) = 0");
    if (!f.number.trimmed().isEmpty()) {
        where << QStringLiteral("k.Cislo = ?");
        params << whole_number(f.number, QStringLiteral("Číslo pracovníka"));
    }
    for (int i = 0; i < 2; ++i)
        if (f.aspects[i] >= 1 && f.aspects[i] <= 10 && !f.aspect_values[i].trimmed().isEmpty()) {
            where << QStringLiteral("k.Volit_%1 = ?").arg(f.aspects[i]);
            params << whole_number(f.aspect_values[i], QStringLiteral("Hodnota volitelného hlediska"));
        }
    if (!f.name.trimmed().isEmpty()) {
        where << QStringLiteral("(instr(UPPER(COALESCE(k.Prijmeni, '')), UPPER(?)) > 0 OR "
                                "instr(UPPER(COALESCE(k.Jmeno, '')), UPPER(?)) > 0)");
        params << f.name.trimmed() << f.name.trimmed();
    }
    if (f.dpc || f.dpp) where << kinds_condition(f);
    const QString sql = QStringLiteral("SELECT k.Pocitadlo, k.ZNACKA, k.Cislo, k.Prijmeni, k.Jmeno, k.klice, k.narozen, "
                                       "k.pomer_do FROM Os_karty k%1 ORDER BY %2")
                            .arg(where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
                                 order_of(f.order));
    QList<EmployeeRow> rows;
    store::Query q = payroll.query(sql, params);
    while (q.next())
        rows << EmployeeRow{q.value(0).toLongLong(), q.value(1).toBool(), q.value(2).toInt(), q.value(3).toString(),
                            q.value(4).toString(), q.value(5).toString(), DateValue::fromDate(q.value(6).toDate()),
                            q.value(7).isValid() && !q.value(7).isNull()};
    return rows;
}

void toggle_mark(store::Database& payroll, qint64 id) {
    payroll.exec(QStringLiteral("UPDATE Os_karty SET ZNACKA = NOT COALESCE(ZNACKA, 0) WHERE Pocitadlo = ?"), {id});
}

QStringList deletion_refusals(store::Database& payroll, int number) {
    QStringList lines;
    for (const auto& [stem, text] : {std::pair{QStringLiteral("Hrube"), QStringLiteral("- má hodnoty v hrubých mzdách %1")},
                                     std::pair{QStringLiteral("Listin"), QStringLiteral("- má hodnoty ve výplatní listině %1")}})
        for (int month = 1; month <= 12; ++month) {
            const QString table = stem + two_digits(month);
            if (payroll.tableExists(table) &&
                payroll.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Cislo_pracovnika = ?").arg(table), {number}).toInt() > 0)
                lines << text.arg(two_digits(month));
        }
    return lines;
}

QStringList deletion_warnings(store::Database& payroll, int number) {
    QStringList lines;
    if (payroll.scalar(QStringLiteral("SELECT COUNT(*) FROM Deti WHERE Cislo_pracovnika = ?"), {number}).toInt() > 0)
        lines << QStringLiteral("- pracovník %1 má údaje v souboru \"DETI.DB\"").arg(number);
    if (payroll.tableExists(QStringLiteral("Fixni")) &&
        payroll.scalar(QStringLiteral("SELECT COUNT(*) FROM Fixni WHERE Cislo_pracovnika = ?"), {number}).toInt() > 0)
        lines << QStringLiteral("- pracovník %1 má údaje ve fixních položkách").arg(number);
    return lines;
}

void delete_employee(store::Database& payroll, qint64 id, int number) {
    payroll.transaction(
        [&] {
            payroll.exec(QStringLiteral("DELETE FROM Deti WHERE Cislo_pracovnika = ?"), {number});
            if (payroll.tableExists(QStringLiteral("Fixni")))
                payroll.exec(QStringLiteral("DELETE FROM Fixni WHERE Cislo_pracovnika = ?"), {number});
            payroll.exec(QStringLiteral("DELETE FROM Os_karty WHERE Pocitadlo = ?"), {id});
        },
        {QStringLiteral("Os_karty"), QStringLiteral("Deti"), QStringLiteral("Fixni")});
}

FreeNumbers free_numbers(const QList<int>& ascending_numbers) {
    FreeNumbers free;
    int previous = 0;
    for (int b : ascending_numbers) {
        if (b > previous + 1) {
            free.lines << (b == previous + 2 ? QString::number(previous + 1)
                                             : QStringLiteral("%1 až %2").arg(previous + 1).arg(b - 1));
            free.count += b - previous - 1;
        }
        previous = std::max(previous, b);
    }
    return free;
}

QList<int> card_numbers(store::Database& payroll) {
    QList<int> numbers;
    store::Query q = payroll.query(QStringLiteral("SELECT Cislo FROM Os_karty ORDER BY Cislo"));
    while (q.next()) numbers << q.value(0).toInt();
    return numbers;
}

QString insurer_name(store::Database& payroll, int number) {
    HealthInsurer found;
    if (!payroll.tableExists(QStringLiteral("Zdr_poj")) || !employee_health_insurer(payroll, number, found))
        return QStringLiteral("neznámá pojišťovna");
    return found.name;
}

} // namespace morvel::payroll
