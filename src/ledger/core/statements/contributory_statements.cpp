#include "ledger/core/statements/contributory_statements.h"

#include "ledger/core/statements/contributory_templates.h"
#include "ledger/core/statements/previous_year_journal.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "platform/store/store_error.h"
#include "shared/core/decimal_rounding.h"

#include <QDir>
#include <QHash>
#include <QStringList>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace morvel::ledger {

namespace {

struct Turnover {
    double debit = 0, credit = 0;
    double balance() const { return debit - credit; }
};

double significant(double v) {
    return std::abs(v) < 0.00001 ? 0 : v;
}

double round4(double v) {
    return round_decimal(v, 4);
}

store::Database open_templates(const QString& folder, const QString& table) {
    store::Database db = store::Database::readOnly(folder);
    if (!db.tableExists(table))
        throw store::StoreError(store::StoreError::Kind::General,
                                QStringLiteral("Šablona výkazu %1 nebyla nalezena ve složce %2.")
                                    .arg(table, QDir::toNativeSeparators(folder)));
    return db;
}

// Synthetic balances up to the month, earlier years included, of every account a row may name
// (the funds of class 9 among them) and the period's result of classes 5 and 6.
struct BalanceSheetBalances {
    QHash<int, Turnover> accounts;
    double result = 0;
};

BalanceSheetBalances balance_sheet_balances(store::Database& db, int year, int month) {
    BalanceSheetBalances b;
    store::Query q = db.query(QStringLiteral("SELECT Su, COALESCE(SUM(Kcs_MD), 0), COALESCE(SUM(Kcs_Dal), 0) FROM "
                                             "Uctovano WHERE (Rok_zuctovani < ?1 OR (Rok_zuctovani = ?1 AND "
                                             "Mesic_zuctovani <= ?2)) GROUP BY Su ORDER BY Su"),
                              {year, month});
    while (q.next()) {
        const int su = q.value(0).toInt();
        const Turnover t{q.value(1).toDouble(), q.value(2).toDouble()};
        if (su >= 500 && su <= 699) b.result += t.credit - t.debit;
        else b.accounts.insert(su, t);
    }
    return b;
}

// Fills brutto and korekce of one period; `previous` chooses the columns.
void fill_balance(QList<ContributoryBalanceRow>& rows, const BalanceSheetBalances& b, bool previous) {
    for (ContributoryBalanceRow& r : rows) {
        const bool liabilities = r.side == QLatin1String("P");
        double brutto = 0, korekce = 0;
        if (!r.account.trimmed().isEmpty()) {
            brutto = significant(b.accounts.value(r.account.trimmed().toInt()).balance());
            if (liabilities) brutto = -brutto;
            if (r.by_balance && brutto < 0) brutto = 0;
        }
        if (!r.correction.trimmed().isEmpty() && !liabilities)
            korekce = -significant(b.accounts.value(r.correction.trimmed().toInt()).balance());
        if (r.account.trimmed() == QLatin1String("493")) brutto = b.result;
        (previous ? r.brutto_min : r.brutto) = brutto;
        (previous ? r.korekce_min : r.korekce) = korekce;
    }
}

void add_balance(ContributoryBalanceRow& to, const ContributoryBalanceRow& from) {
    to.brutto += from.brutto;
    to.korekce += from.korekce;
    to.brutto_min += from.brutto_min;
    to.korekce_min += from.korekce_min;
}

void sum_balance(QList<ContributoryBalanceRow>& rows) {
    const auto same_group = [](const ContributoryBalanceRow& a, const ContributoryBalanceRow& b) {
        return a.side == b.side && a.group.compare(b.group, Qt::CaseInsensitive) == 0;
    };
    // Groups from their items, letters from their groups, the side from its letters.
    for (ContributoryBalanceRow& sum : rows) {
        if (sum.group.isEmpty() || !sum.number || sum.item) continue;
        ContributoryBalanceRow total;
        for (const ContributoryBalanceRow& r : rows)
            if (same_group(r, sum) && r.number == sum.number && r.item) add_balance(total, r);
        sum.brutto = total.brutto, sum.korekce = total.korekce;
        sum.brutto_min = total.brutto_min, sum.korekce_min = total.korekce_min;
    }
    for (ContributoryBalanceRow& sum : rows) {
        if (sum.group.isEmpty() || sum.number) continue;
        ContributoryBalanceRow total;
        for (const ContributoryBalanceRow& r : rows)
            if (same_group(r, sum) && r.number && !r.item) add_balance(total, r);
        sum.brutto = total.brutto, sum.korekce = total.korekce;
        sum.brutto_min = total.brutto_min, sum.korekce_min = total.korekce_min;
    }
    for (ContributoryBalanceRow& sum : rows) {
        if (!sum.group.isEmpty()) continue;
        ContributoryBalanceRow total;
        for (const ContributoryBalanceRow& r : rows)
            if (r.side == sum.side && !r.group.isEmpty() && !r.number) add_balance(total, r);
        sum.brutto = total.brutto, sum.korekce = total.korekce;
        sum.brutto_min = total.brutto_min, sum.korekce_min = total.korekce_min;
    }
}

QList<ContributoryBalanceRow> read_balance_template(const QString& folder) {
    store::Database db = open_templates(folder, contributory_balance_template);
    store::Query q = db.query(QStringLiteral("SELECT P0, P1, P2, P3, Nazev, Ucty, Ucty_Korekce, Podle_zustatku FROM "
                                             "SmRozvaha ORDER BY UPPER(P0), UPPER(P1), P2, P3"));
    QList<ContributoryBalanceRow> rows;
    while (q.next()) {
        ContributoryBalanceRow r;
        r.side = q.value(0).toString().trimmed().toUpper();
        r.group = q.value(1).toString().trimmed();
        r.number = q.value(2).toInt();
        r.item = q.value(3).toInt();
        r.name = q.value(4).toString();
        r.account = q.value(5).toString();
        r.correction = q.value(6).toString();
        r.by_balance = q.value(7).toBool();
        rows.append(r);
    }
    return rows;
}

QList<ContributoryIncomeRow> read_income_template(const QString& folder) {
    store::Database db = open_templates(folder, contributory_income_template);
    store::Query q =
        db.query(QStringLiteral("SELECT P0, P1, P2, Nazev, Ucet FROM SmVykaz ORDER BY UPPER(P0), P1, P2"));
    QList<ContributoryIncomeRow> rows;
    while (q.next()) {
        ContributoryIncomeRow r;
        r.section = q.value(0).toString().trimmed().toUpper();
        r.group = q.value(1).toInt();
        r.item = q.value(2).toInt();
        r.name = q.value(3).toString();
        r.account = q.value(4).toString();
        rows.append(r);
    }
    return rows;
}

// Cost and revenue balances of the year up to the month, split by activity.
struct ActivityBalances {
    QHash<int, Turnover> main, economic;
};

ActivityBalances activity_balances(store::Database& db, int year, int month, const QList<int>& centres) {
    // The centres are bound as values, once in each of the four sums.
    const QString main = QStringLiteral("St IN (") + QStringList(centres.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                         QLatin1Char(')');
    QVariantList params;
    for (int i = 0; i < 4; ++i)
        for (const int c : centres) params << c;
    params << year << month;
    store::Query q = db.query(
        QStringLiteral("SELECT Su, SUM(CASE WHEN %1 THEN Kcs_MD ELSE 0 END), SUM(CASE WHEN %1 THEN Kcs_Dal ELSE 0 END), "
                       "SUM(CASE WHEN %1 THEN 0 ELSE Kcs_MD END), SUM(CASE WHEN %1 THEN 0 ELSE Kcs_Dal END) "
                       "FROM Uctovano WHERE Rok_zuctovani = ? AND Mesic_zuctovani BETWEEN 0 AND ? AND "
                       "Su BETWEEN 500 AND 699 GROUP BY Su ORDER BY Su")
            .arg(main),
        params);
    ActivityBalances b;
    while (q.next()) {
        const int su = q.value(0).toInt();
        b.main.insert(su, {q.value(1).toDouble(), q.value(2).toDouble()});
        b.economic.insert(su, {q.value(3).toDouble(), q.value(4).toDouble()});
    }
    return b;
}

double income_value(const QString& account, const QHash<int, Turnover>& balances) {
    const int a = account.trimmed().toInt();
    const double b = significant(balances.value(a).balance());
    return a >= 500 && a < 600 ? b : -b;
}

void fill_income(QList<ContributoryIncomeRow>& rows, const ActivityBalances& b, bool previous) {
    for (ContributoryIncomeRow& r : rows) {
        if (r.account.trimmed().isEmpty()) continue;
        (previous ? r.hlavni_min : r.hlavni) = income_value(r.account, b.main);
        (previous ? r.hosp_min : r.hosp) = income_value(r.account, b.economic);
    }
}

void add_income(ContributoryIncomeRow& to, const ContributoryIncomeRow& from) {
    to.hlavni += from.hlavni;
    to.hosp += from.hosp;
    to.hlavni_min += from.hlavni_min;
    to.hosp_min += from.hosp_min;
}

void set_income(ContributoryIncomeRow& to, const ContributoryIncomeRow& from) {
    to.hlavni = from.hlavni, to.hosp = from.hosp, to.hlavni_min = from.hlavni_min, to.hosp_min = from.hosp_min;
}

// Fills the previous year's columns by `fill` over its journal; a journal that is there and cannot
// be read is said, not hidden.
template <typename Row, typename Fill>
void fill_previous_year(const ContributoryRequest& request, ContributoryStatement<Row>& out, Fill fill) {
    try {
        const std::unique_ptr<store::Database> db = open_previous_journal(request.previous_ledger_folder);
        if (!db) return;
        fill(*db);
        out.has_previous = true;
    } catch (const std::exception& e) {
        out.previous_error = QString::fromUtf8(e.what());
    }
}

} // namespace

ContributoryStatement<ContributoryBalanceRow> compute_contributory_balance(store::Database& journal,
                                                                          const ContributoryRequest& request) {
    ContributoryStatement<ContributoryBalanceRow> out;
    out.rows = read_balance_template(request.templates_folder);
    fill_balance(out.rows, balance_sheet_balances(journal, request.year, request.month), false);
    fill_previous_year(request, out, [&](store::Database& previous) {
        fill_balance(out.rows, balance_sheet_balances(previous, request.year - 1, request.previous_month), true);
    });
    for (ContributoryBalanceRow& r : out.rows) {
        r.brutto = round4(r.brutto), r.korekce = round4(r.korekce);
        r.brutto_min = round4(r.brutto_min), r.korekce_min = round4(r.korekce_min);
    }
    sum_balance(out.rows);
    for (ContributoryBalanceRow& r : out.rows) {
        r.netto = r.brutto - r.korekce;
        r.netto_min = r.brutto_min - r.korekce_min;
    }
    return out;
}

ContributoryStatement<ContributoryIncomeRow> compute_contributory_income(store::Database& journal,
                                                                        const ContributoryRequest& request) {
    ContributoryStatement<ContributoryIncomeRow> out;
    out.rows = read_income_template(request.templates_folder);
    const QList<int> centres = request.main_centres.isEmpty() ? QList<int>{9999} : request.main_centres;
    fill_income(out.rows, activity_balances(journal, request.year, request.month, centres), false);
    fill_previous_year(request, out, [&](store::Database& previous) {
        fill_income(out.rows, activity_balances(previous, request.year - 1, request.previous_month, centres), true);
    });
    for (ContributoryIncomeRow& r : out.rows) {
        r.hlavni = round4(r.hlavni), r.hosp = round4(r.hosp);
        r.hlavni_min = round4(r.hlavni_min), r.hosp_min = round4(r.hosp_min);
    }
    sum_contributory_income(out.rows);
    return out;
}

void sum_contributory_income(QList<ContributoryIncomeRow>& rows) {
    for (ContributoryIncomeRow& sum : rows) {
        if (!sum.group || sum.item) continue;
        ContributoryIncomeRow total;
        for (const ContributoryIncomeRow& r : rows)
            if (r.section == sum.section && r.group == sum.group && r.item) add_income(total, r);
        set_income(sum, total);
    }
    for (ContributoryIncomeRow& sum : rows) {
        if (sum.group) continue;
        ContributoryIncomeRow total;
        for (const ContributoryIncomeRow& r : rows)
            if (r.section == sum.section && r.group && !r.item) add_income(total, r);
        set_income(sum, total);
    }
    const auto find = [&](const char* section, int group, int item) -> ContributoryIncomeRow* {
        for (ContributoryIncomeRow& r : rows)
            if (r.section == QLatin1String(section) && r.group == group && r.item == item) return &r;
        return nullptr;
    };
    const ContributoryIncomeRow none;
    const ContributoryIncomeRow* a = find("A", 0, 0);
    const ContributoryIncomeRow* b = find("B", 0, 0);
    const ContributoryIncomeRow* a51 = find("A", 5, 1);
    const ContributoryIncomeRow* a52 = find("A", 5, 2);
    const ContributoryIncomeRow& A = a ? *a : none;
    const ContributoryIncomeRow& B = b ? *b : none;
    const ContributoryIncomeRow& A51 = a51 ? *a51 : none;
    const ContributoryIncomeRow& A52 = a52 ? *a52 : none;
    const auto result = [](double b, double a, double tax) {
        return round_decimal(b - a + tax, 3, DecimalRounding::HalfEven);
    };
    if (ContributoryIncomeRow* before_tax = find("C", 1, 1)) {
        before_tax->hlavni = result(B.hlavni, A.hlavni, A51.hlavni + A52.hlavni);
        before_tax->hosp = result(B.hosp, A.hosp, A51.hosp + A52.hosp);
        before_tax->hlavni_min = result(B.hlavni_min, A.hlavni_min, A51.hlavni_min + A52.hlavni_min);
        before_tax->hosp_min = result(B.hosp_min, A.hosp_min, A51.hosp_min + A52.hosp_min);
    }
    if (ContributoryIncomeRow* period = find("C", 1, 2)) {
        period->hlavni = result(B.hlavni, A.hlavni, 0);
        period->hosp = result(B.hosp, A.hosp, 0);
        period->hlavni_min = result(B.hlavni_min, A.hlavni_min, 0);
        period->hosp_min = result(B.hosp_min, A.hosp_min, 0);
    }
}

QList<int> parse_main_centres(const QString& text) {
    QList<int> centres;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString item = part.trimmed();
        if (item.isEmpty()) continue;
        bool ok = false;
        const int centre = item.toInt(&ok);
        if (!ok)
            throw std::invalid_argument(
                QStringLiteral("Středisko „%1“ není celé číslo. Střediska oddělte čárkou.").arg(item).toStdString());
        centres << centre;
    }
    if (centres.isEmpty()) centres << 9999;
    return centres;
}

} // namespace morvel::ledger
