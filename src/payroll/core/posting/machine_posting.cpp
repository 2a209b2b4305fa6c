#include "payroll/core/posting/machine_posting.h"

#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/posting/working_list.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <QMap>
#include <cmath>

namespace morvel::payroll {

namespace {

const QString machine_origin = QStringLiteral("mechanizace");

bool machine_amount_counts(double amount) { return std::fabs(amount) > 0.001; }

struct Machine {
    int su = 0, au = 0, centre = 0, output = 0;
    double rate = 0;
};

// "SSS/AAA-CC VVV"; the debit side writes its synthetic account as a plain number.
QString account_text(const QString& su, int au, int centre, int output) {
    return QStringLiteral("%1/%2-%3 %4").arg(su, zero_pad(au, 3), zero_pad(centre, 2), zero_pad(output, 3));
}

// A worker's home centre from the pay list: exactly one personal-data row, else 99.
int home_centre(store::Database& payroll, const QString& pay_list, int worker) {
    if (!payroll.tableExists(pay_list)) return 99;
    store::Query q = payroll.query(
        QStringLiteral("SELECT Poznamka FROM %1 WHERE Modul = 89 AND Cislo_pracovnika = ?").arg(pay_list), {worker});
    QStringList found;
    while (q.next()) found << q.value(0).toString();
    return found.size() == 1 ? found.first().mid(79, 2).toInt() : 99;
}

// A journal side of the posting: cost centre, output, synthetic and analytic account.
struct MachineKey {
    int centre = 0, output = 0, su = 0, au = 0;
    auto tied() const { return std::tie(centre, output, su, au); }
    friend bool operator<(const MachineKey& a, const MachineKey& b) { return a.tied() < b.tied(); }
};

struct MachineSides {
    double debit = 0, credit = 0, hours = 0;
};

MachineKey key_of_text(const QString& text) {
    // "SSS/AAA-CC VVV", the synthetic account of a debit text may be shorter.
    const int slash = text.indexOf(QLatin1Char('/'));
    const int dash = text.indexOf(QLatin1Char('-'), slash);
    const int blank = text.indexOf(QLatin1Char(' '), dash);
    return {text.mid(dash + 1, blank - dash - 1).toInt(), text.mid(blank + 1).toInt(), text.left(slash).toInt(),
            text.mid(slash + 1, dash - slash - 1).toInt()};
}

} // namespace

MachineCosts compute_machine_costs(store::Database& payroll, int month) {
    MachineCosts out;
    const QString pay_list = pay_list_name(month);
    store::Query q = payroll.query(
        QStringLiteral("SELECT Cislo_pracovnika, Stroj, COALESCE(Stredisko, 0), COALESCE(Vykon, 0), COALESCE(Hod_od, 0) "
                       "FROM %1 WHERE Stroj > 0.5 ORDER BY Stroj, Cislo_pracovnika, Pocitadlo")
            .arg(gross_wage_table_name(month)));
    QString previous_key;
    MachineCostRow group;
    const auto close_group = [&] {
        if (previous_key.isEmpty()) return;
        group.amount = to_hallers(group.hours * group.rate);
        out.rows << group;
        previous_key.clear();
    };
    while (q.next()) {
        const int machine_number = q.value(1).toInt();
        store::Query m = payroll.query(QStringLiteral("SELECT Su, Au, St, Vykon, Sazba FROM Stroje WHERE Stroj = ?"),
                                       {machine_number});
        QList<Machine> found;
        while (m.next())
            found.append({m.value(0).toInt(), m.value(1).toInt(), m.value(2).toInt(), m.value(3).toInt(), m.value(4).toDouble()});
        if (found.isEmpty()) {
            out.errors << QStringLiteral("V souboru \"STROJE.DB\" nebyl nalezen stroj číslo %1.").arg(machine_number);
            continue;
        }
        if (found.size() > 1) {
            out.errors << QStringLiteral("V souboru \"STROJE.DB\" je opakovaný záznam")
                       << QStringLiteral("   pro stroj číslo %1 - nepřípustné.").arg(machine_number);
            continue;
        }
        const Machine& machine = found.first();
        const int worker = q.value(0).toInt();
        const int centre = q.value(2).toInt(), output = q.value(3).toInt();
        const int machine_centre = machine.centre == 99 ? home_centre(payroll, pay_list, worker) : machine.centre;
        const QString key = zero_pad(machine_number, 6) + zero_pad(centre, 2) + zero_pad(output, 3) + zero_pad(machine.su, 3) +
                            zero_pad(machine.au, 3) + zero_pad(machine_centre, 2) + zero_pad(machine.output, 3);
        if (key != previous_key) {
            close_group();
            group = MachineCostRow{machine_number, 0, machine.rate, 0,
                                   account_text(QString::number(machine.su - 100), machine.au, centre, output),
                                   account_text(zero_pad(machine.su, 3), machine.au, machine_centre, machine.output)};
            previous_key = key;
        }
        group.hours += q.value(4).toDouble();
    }
    close_group();
    return out;
}

QString no_machine_hours_text(int month, int year) {
    return QStringLiteral("V měsíci %1/%2 nebyly odpracovány žádné hodiny na strojích, není co zúčtovat.")
        .arg(zero_pad(month, 2))
        .arg(year);
}

QString machine_closed_month_text(int month, int year) {
    return ledger::closed_month_run_text(month, year, QStringLiteral("mechanizace"));
}

ledger::PostingResult post_machine_costs(const QString& ledger_folder, int year, int month, const MachineCosts& costs,
                                         qint64 document, std::optional<store::Database::LockWait> lock_wait) {
    QMap<MachineKey, MachineSides> computed;
    for (const MachineCostRow& row : costs.rows) {
        MachineSides& debit = computed[key_of_text(row.debit)];
        debit.debit += row.amount;
        debit.hours += row.hours;
        MachineSides& credit = computed[key_of_text(row.credit)];
        credit.credit += row.amount;
        credit.hours += row.hours;
    }
    const DateValue month_end = DateValue::fromYmd(year, month, days_in_month(month, year));
    const auto row_of = [&](const MachineKey& key, double debit, double credit, double hours) {
        return ledger::JournalRow{
            {QStringLiteral("Mesic_zuctovani"), month},
            {QStringLiteral("Datum_Zuctovani"), QVariant::fromValue(month_end)},
            {QStringLiteral("Doklad"), document},
            {QStringLiteral("St"), key.centre},
            {QStringLiteral("Vykon"), key.output == 0 ? QVariant() : QVariant(key.output)},
            {QStringLiteral("Su"), key.su},
            {QStringLiteral("Au"), key.au},
            {QStringLiteral("Kcs_MD"), debit},
            {QStringLiteral("Kcs_Dal"), credit},
            {QStringLiteral("Kcs"), machine_amount_counts(debit) ? debit : credit},
            {QStringLiteral("Nj1"), machine_amount_counts(hours) ? QVariant(hours) : QVariant()},
            {QStringLiteral("Text"), QStringLiteral("zúčtování mechanizace")},
            {QStringLiteral("Puvod"), machine_origin},
        };
    };
    ledger::PostingRequest request;
    request.origin = machine_origin;
    request.year = year;
    request.month = month;
    request.batch = ledger::BatchRule::highest_plus_one();
    request.closed_month_text = [year](int m) { return machine_closed_month_text(m, year); };
    request.lock_wait = lock_wait;
    request.before_append = [&](store::Database& ledger_db, QList<ledger::JournalRow>& rows) {
        QMap<MachineKey, MachineSides> lines = computed;
        store::Query q = ledger_db.query(
            QStringLiteral("SELECT COALESCE(St, 0), COALESCE(Vykon, 0), COALESCE(Su, 0), COALESCE(Au, 0), "
                           "COALESCE(Kcs_MD, 0), COALESCE(Kcs_Dal, 0), COALESCE(Nj1, 0) FROM Uctovano "
                           "WHERE Rok_zuctovani = ? AND Mesic_zuctovani = ? AND UPPER(Puvod) LIKE '%MECH%'"),
            {year, month});
        while (q.next()) {
            MachineSides& sides = lines[{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()}];
            sides.debit -= q.value(4).toDouble();
            sides.credit -= q.value(5).toDouble();
            sides.hours -= q.value(6).toDouble();
        }
        rows.clear();
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            const double debit = to_hallers(it->debit), credit = to_hallers(it->credit);
            const double hours = std::round(it->hours * 1000) / 1000;
            if (machine_amount_counts(debit)) rows << row_of(it.key(), debit, 0, hours);
            if (machine_amount_counts(credit)) rows << row_of(it.key(), 0, credit, hours);
            if (!machine_amount_counts(debit) && !machine_amount_counts(credit) && machine_amount_counts(hours))
                rows << row_of(it.key(), 0, 0, hours);
        }
    };
    return ledger::post_to_journal(ledger_folder, {}, request);
}

} // namespace morvel::payroll
