#include "payroll/core/posting/wage_batch.h"

#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/posting/employer_insurance.h"
#include "payroll/core/posting/posting_rule_book.h"
#include "platform/store/database.h"
#include "shared/core/ini_access.h"
#include "shared/core/text_format.h"

#include <QMap>
#include <QSet>
#include <cmath>

namespace morvel::payroll {

namespace {

const QString pillar_section = QStringLiteral("DruhyPilir");

bool counts(double amount) { return std::fabs(amount) > 0.001; }

// Characters 80-89 of an employee's "indikace pracovníka" row: home centre, personal account,
// insurer, employee or member.
class PersonalData {
public:
    PersonalData(store::Database& payroll, const QString& pay_list, QStringList& errors) : errors_(errors) {
        store::Query q = payroll.query(
            QStringLiteral("SELECT Cislo_pracovnika, Poznamka FROM %1 WHERE Modul = 89 ORDER BY Cislo_pracovnika, Pocitadlo")
                .arg(pay_list));
        while (q.next()) {
            const int number = q.value(0).toInt();
            if (!lines_.contains(number)) lines_.insert(number, q.value(1).toString().mid(79, 10));
        }
    }

    bool isEmployee(int number) {
        const auto line = find(number, QStringLiteral("*"));
        return !line || line->mid(7, 1) == QLatin1String("0");
    }
    int homeCentre(int number) { return field(number, QStringLiteral("**"), 0, 2, 99); }
    int personalAccount(int number) { return field(number, QStringLiteral("***"), 2, 3, 999); }
    int insurer(int number) { return field(number, QStringLiteral("****"), 5, 2, 99); }

private:
    std::optional<QString> find(int number, const QString& stars) {
        const auto it = lines_.constFind(number);
        if (it != lines_.constEnd()) return *it;
        const QString text = stars + QStringLiteral("Nebyla nalezena osobní data pro pracovníka č. %1.").arg(number);
        if (!errors_.contains(text)) errors_ << text;
        return std::nullopt;
    }
    int field(int number, const QString& stars, int from, int width, int missing) {
        const auto line = find(number, stars);
        return line ? line->mid(from, width).trimmed().toInt() : missing;
    }

    QMap<int, QString> lines_;
    QStringList& errors_;
};

struct BatchRun {
    store::Database& payroll;
    const WagePostingSetup& setup;
    const PayrollSettingsRecord& settings;
    QString gross_table;
    QString pay_list;
    WageBatch out;
    PostingRuleBook rules;
    PersonalData people;
    QSet<int> columns_without_rule;

    BatchRun(store::Database& db, const WagePostingSetup& s)
        : payroll(db),
          setup(s),
          settings(s.settings),
          gross_table(gross_wage_table_name(s.month)),
          pay_list(pay_list_name(s.month)),
          rules(db),
          people(db, pay_list, out.errors) {}

    void note(const QString& text) {
        if (!out.errors.contains(text)) out.errors << text;
    }
    void noRule(int column) {
        if (column >= 1 && column <= 99) columns_without_rule.insert(column);
    }
    int balanceCentre(int employee) {
        return settings.balance_accounts_by_centre ? people.homeCentre(employee) : 0;
    }

    // One gross or natural wage amount of an employee by the column's Uctuj_hr rule.
    void postWage(int code, int employee, int column, int centre, int output, double amount,
                  std::optional<std::pair<int, int>> machine_place, bool replace_99) {
        const auto rule = rules.grossRule(column);
        if (!rule) {
            noRule(column);
            return;
        }
        const bool employee_kind = people.isEmployee(employee);
        const PostingAccounts& accounts = employee_kind ? rule->employee : rule->member;
        int debit_centre = settings.cost_accounts_by_centre ? centre : 0;
        if (machine_place) std::tie(debit_centre, output) = *machine_place;
        if (replace_99 && employee_kind && debit_centre == 99) debit_centre = people.homeCentre(employee);
        out.lines.addDebit({code, accounts[0], accounts[1], debit_centre, output}, amount);
        out.lines.addCredit({code, accounts[2], accounts[3], balanceCentre(employee), 0}, amount);
        if (code == 101) {
            out.gross_total += amount;
            out.employee_costs[employee].addDebit({code, accounts[0], accounts[1], debit_centre, output}, amount);
        }
    }

    std::optional<std::pair<int, int>> machinePlace(int machine) {
        if (machine == 0) return std::nullopt;
        store::Query q = payroll.query(QStringLiteral("SELECT St, Vykon FROM Stroje WHERE Stroj = ?"), {machine});
        QList<std::pair<int, int>> found;
        while (q.next()) found.append({q.value(0).toInt(), q.value(1).toInt()});
        if (found.size() == 1) return found.first();
        if (found.isEmpty()) {
            note(QStringLiteral("V souboru \"STROJE.DB\" není stroj číslo %1.").arg(machine));
        } else {
            note(QStringLiteral("Stroj číslo %1 nelze v souboru \"STROJE.DB\"").arg(machine));
            out.errors << QStringLiteral("   jednoznačně nalézt.");
        }
        return std::nullopt;
    }

    void grossWages(int code, int first, int last) {
        store::Query q = payroll.query(
            QStringLiteral("SELECT Cislo_pracovnika, Sloupec, COALESCE(Stredisko, 0), COALESCE(Vykon, 0), "
                           "COALESCE(Stroj, 0), TOTAL(Kc_cel) FROM %1 WHERE Sloupec BETWEEN ? AND ? "
                           "GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, 3, 4, 5")
                .arg(gross_table),
            {first, last});
        while (q.next()) {
            const double sum = q.value(5).toDouble();
            // A natural wage posts every group, a zero one too; a gross wage only what counts.
            if (code == 101 && !counts(sum)) continue;
            const int column = q.value(1).toInt();
            if (!rules.grossRule(column)) {
                noRule(column);
                continue;
            }
            postWage(code, q.value(0).toInt(), column, q.value(2).toInt(), q.value(3).toInt(), sum,
                     machinePlace(q.value(4).toInt()), true);
        }
    }

    void fixedSalaries() {
        store::Query q = payroll.query(
            QStringLiteral("SELECT Cislo_pracovnika, Poznamka, Hodnota FROM %1 WHERE Poznamka LIKE 'ST PLAT%' "
                           "OR Poznamka LIKE 'OS OH%' ORDER BY Pocitadlo")
                .arg(pay_list));
        while (q.next()) {
            const int employee = q.value(0).toInt();
            const QString note_text = q.value(1).toString();
            const QString kind = note_text.left(7);
            int column = 0;
            if (kind == QLatin1String("ST PLAT")) column = settings.fixed_salary_column;
            for (int i = 0; i < 5; ++i)
                if (kind == QStringLiteral("OS OH %1").arg(i + 1)) column = settings.evaluation_columns[i];
            if (column != 0 && settings.in_module_range(1, column)) {
                postWage(101, employee, column, note_text.mid(9, 2).toInt(), note_text.mid(12, 3).toInt(),
                         q.value(2).toDouble(), std::nullopt, false);
            } else if (kind == QLatin1String("ST PLAT")) {
                note(QStringLiteral("Nepřípustný sloupec pro stálý plat u pracovníka č. %1.").arg(employee));
            } else {
                note(QStringLiteral("Nepřípustný sloupec pro %1 u pracovníka č. %2.").arg(kind).arg(employee));
            }
        }
    }

    void hallerBalancing() {
        if (out.lines.isEmpty()) return;
        const double total =
            payroll.scalar(QStringLiteral("SELECT TOTAL(Hodnota) FROM %1 WHERE Modul = 2").arg(pay_list)).toDouble();
        const double difference = to_hallers(total - out.gross_total);
        PostingKey debit = out.lines.largestDebit();
        PostingKey credit = out.lines.largestCredit();
        debit.code = credit.code = 102;
        out.lines.addDebit(debit, difference);
        out.lines.addCredit(credit, difference);
    }

    int itemCode(int column) {
        if (column == settings.module_first_column(4)) return 201;
        if (settings.in_module_range(5, column)) return 200 + column;
        if (settings.in_module_range(10, column)) return 300 + column;
        if (column == settings.module_first_column(11)) return 397;
        if (column == settings.module_first_column(13)) return 398;
        if (column == settings.module_first_column(14)) return 399;
        note(QStringLiteral("Nebyl nalezen kód pro sl. %1.").arg(column));
        return 999;
    }

    // The debit and credit side of a net-pay rule for one employee.
    void postItem(int code, int employee, const OtherItemRule& rule, double amount, int credit_au_raise = 0) {
        const auto side_au = [&](int au) { return au == -1 ? people.personalAccount(employee) : au; };
        // A side on a cost or revenue account (classes 5 and 6, meal vouchers or sickness
        // compensation on 527 and 521) follows the switch of cost accounts, any other side the
        // switch of balance accounts; otherwise a firm that keeps its costs by centre would get
        // these costs without one.
        const auto side_centre = [&](int account, int centre) {
            const bool result_account = account / 100 == 5 || account / 100 == 6;
            if (!(result_account ? settings.cost_accounts_by_centre : settings.balance_accounts_by_centre)) return 0;
            return centre == -1 ? people.homeCentre(employee) : centre;
        };
        out.lines.addDebit(
            {code, rule.debit[0], side_au(rule.debit[1]), side_centre(rule.debit[0], rule.debit[2]), rule.debit[3]},
            amount);
        out.lines.addCredit({code, rule.credit[0], side_au(rule.credit[1]) + credit_au_raise,
                             side_centre(rule.credit[0], rule.credit[2]), rule.credit[3]},
                            amount);
    }

    void benefitsAndDeductions() {
        store::Query q = payroll.query(
            QStringLiteral("SELECT Cislo_pracovnika, Sloupec, TOTAL(Hodnota) FROM %1 WHERE Modul IN (4, 5, 10, 11, 13, 14) "
                           "GROUP BY 1, 2 ORDER BY 1, 2")
                .arg(pay_list));
        while (q.next()) {
            const int column = q.value(1).toInt();
            const auto rule = rules.otherRule(column);
            if (!rule) {
                noRule(column);
                continue;
            }
            postItem(itemCode(column), q.value(0).toInt(), *rule, q.value(2).toDouble());
        }
    }

    void employeeInsurance() {
        store::Query q = payroll.query(
            QStringLiteral("SELECT Cislo_pracovnika, Sloupec, Hodnota FROM %1 WHERE Modul IN (7, 8) ORDER BY Pocitadlo")
                .arg(pay_list));
        const PostingAccounts& social = settings.social_employee_accounts;
        const PostingAccounts& health = settings.health_employee_accounts;
        while (q.next()) {
            const int employee = q.value(0).toInt();
            const int column = q.value(1).toInt();
            const double amount = q.value(2).toDouble();
            if (column == settings.module_first_column(7)) {
                const int centre = balanceCentre(employee);
                out.lines.addDebit({301, social[0], social[1], centre, 0}, amount);
                out.lines.addCredit({301, social[2], social[3], centre, 0}, amount);
            } else if (column == settings.module_first_column(8)) {
                const int centre = balanceCentre(employee);
                const int au = health[3] + (settings.health_account_by_insurer ? people.insurer(employee) : 0);
                out.lines.addDebit({302, health[0], health[1], centre, 0}, amount);
                out.lines.addCredit({302, health[2], au, centre, 0}, amount);
            } else {
                noRule(column);
            }
        }
    }

    void pensionPillar() {
        const PostingAccounts& pillar = setup.pension_pillar;
        store::Query q = payroll.query(
            QStringLiteral("SELECT Cislo_pracovnika, Hodnota FROM %1 WHERE Modul = 90 ORDER BY Pocitadlo").arg(pay_list));
        while (q.next()) {
            const int centre = balanceCentre(q.value(0).toInt());
            out.lines.addDebit({396, pillar[0], pillar[1], centre, 0}, q.value(1).toDouble());
            out.lines.addCredit({396, pillar[2], pillar[3], centre, 0}, q.value(1).toDouble());
        }
    }

    void incomeTax() {
        store::Query q = payroll.query(
            QStringLiteral("SELECT Cislo_pracovnika, Sloupec, Hodnota, Poznamka FROM %1 WHERE Modul = 9 ORDER BY Pocitadlo")
                .arg(pay_list));
        while (q.next()) {
            const double amount = q.value(2).toDouble();
            if (!counts(amount)) continue;
            const int column = q.value(1).toInt();
            const auto rule = rules.otherRule(column);
            if (!rule) {
                noRule(column);
                continue;
            }
            const bool withholding = q.value(3).toString().left(1).toUpper() == QLatin1String("S");
            postItem(303, q.value(0).toInt(), *rule, amount, settings.withholding_tax_separately && withholding ? 1 : 0);
        }
    }

    void accountCheck() {
        const struct {
            const PostingAccounts& accounts;
            const char* name;
        } pairs[] = {{settings.social_employee_accounts, "sociální pojištění-pracovník"},
                     {settings.social_employer_accounts, "sociální pojištění-podnik"},
                     {settings.health_employee_accounts, "zdravotní pojištění-pracovník"},
                     {settings.health_employer_accounts, "zdravotní pojištění-podnik"}};
        for (const auto& pair : pairs) {
            const QString name = QString::fromUtf8(pair.name);
            if (pair.accounts[0] == 0) note(QStringLiteral("Není zadaný účet MD pro \"%1\".").arg(name));
            if (pair.accounts[2] == 0) note(QStringLiteral("Není zadaný účet DAL pro \"%1\".").arg(name));
        }
    }

    void ruleCheck() {
        QList<int> columns = columns_without_rule.values();
        std::sort(columns.begin(), columns.end());
        for (const int column : columns) note(QStringLiteral("Nebyl nelezen účtovací předpis pro sloupec %1").arg(column));
    }
};

} // namespace

std::array<QString, 4> read_pension_pillar_texts(const QString& payroll_folder) {
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i)
        texts[i] = read_ini_string(statutory_file_path(payroll_folder), pillar_section,
                                   QStringLiteral("SocPilir%1").arg(i + 1), QString());
    return texts;
}

void write_pension_pillar_texts(const QString& payroll_folder, const std::array<QString, 4>& texts) {
    // Only a text that changed is written: a window closed unchanged leaves the file as it was.
    const std::array<QString, 4> held = read_pension_pillar_texts(payroll_folder);
    for (int i = 0; i < 4; ++i)
        if (texts[i] != held[i])
            write_ini_string(statutory_file_path(payroll_folder), pillar_section, QStringLiteral("SocPilir%1").arg(i + 1),
                             texts[i]);
}

PostingAccounts read_pension_pillar_accounts(const QString& payroll_folder) {
    const std::array<QString, 4> texts = read_pension_pillar_texts(payroll_folder);
    PostingAccounts accounts{};
    for (int i = 0; i < 4; ++i) accounts[i] = static_cast<std::int16_t>(texts[i].trimmed().toInt());
    return accounts;
}

WagePostingSetup read_wage_posting_setup(const QString& payroll_folder, int year, int month) {
    WagePostingSetup setup;
    setup.year = year;
    setup.month = month;
    setup.settings = PayrollSettingsRecord::load(payroll_settings_path(payroll_folder));
    setup.statutory = read_statutory_parameters(payroll_folder, year, setup.settings.employer_social_rate);
    setup.pension_pillar = read_pension_pillar_accounts(payroll_folder);
    return setup;
}

QString missing_month_tables_text(store::Database& payroll, int month) {
    QString lines;
    if (!payroll.tableExists(gross_wage_table_name(month)))
        lines += QStringLiteral("\r\n- nebyl nalezen soubor \"HRUBE%1.DB\"").arg(zero_pad(month, 2));
    if (!payroll.tableExists(pay_list_name(month)))
        lines += QStringLiteral("\r\n- nebyl nalezen soubor \"LISTIN%1.DB\"").arg(zero_pad(month, 2));
    return lines.isEmpty() ? QString() : QStringLiteral("Chod nelze spustit, protože:\r\n") + lines;
}

WageBatch build_wage_batch(store::Database& payroll, const WagePostingSetup& setup) {
    BatchRun run(payroll, setup);
    const PayrollSettingsRecord& s = setup.settings;
    run.accountCheck();
    run.grossWages(101, s.module_first_column(1), s.module_last_column(1));
    run.fixedSalaries();
    run.hallerBalancing();
    if (s.module_first_column(3) != 0 || s.module_last_column(3) != 0)
        run.grossWages(103, s.module_first_column(3), s.module_last_column(3));
    run.benefitsAndDeductions();
    run.employeeInsurance();
    run.pensionPillar();
    run.incomeTax();
    run.ruleCheck();
    add_employer_insurance(payroll, setup, run.rules, run.out, [&](int employee) { return run.balanceCentre(employee); },
                           [&](int employee) { return run.people.insurer(employee); });
    return std::move(run.out);
}

} // namespace morvel::payroll
