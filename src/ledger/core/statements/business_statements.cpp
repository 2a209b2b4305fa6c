#include "ledger/core/statements/business_statements.h"

#include "ledger/core/parameter_statements/statement_rounding.h"
#include "ledger/core/statements/account_list.h"
#include "ledger/core/statements/previous_year_journal.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/dates.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <QDir>
#include <QHash>
#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace morvel::ledger {

namespace {

// Opening balances (month 0), earlier years and the months of the year up to the chosen one.
const QString period_condition = QStringLiteral(
    "(Mesic_zuctovani = 0 OR Rok_zuctovani < ? OR (Mesic_zuctovani <= ? AND Rok_zuctovani = ?))");

// The balances of one year's journal: whole synthetic accounts from one grouped query, other
// ranges asked once each.
class PeriodBalances {
public:
    PeriodBalances(store::Database* db, int year, int month) : db_(db), year_(year), month_(month) {
        if (!db_) return;
        store::Query q = db_->query(QStringLiteral("SELECT Su, COALESCE(SUM(Kcs_MD), 0) - COALESCE(SUM(Kcs_Dal), 0) "
                                                   "FROM Uctovano WHERE ") +
                                        period_condition + QStringLiteral(" GROUP BY Su"),
                                    {year_, month_, year_});
        while (q.next())
            synthetic_.insert(q.value(0).toInt(), q.value(1).toDouble());
    }

    double balance(const AccountItem& item) {
        if (!db_) return 0;
        if (item.wholeSynthetic()) return synthetic_.value(item.su_from);
        const auto key = std::make_tuple(item.su_from, item.su_to, item.au_from, item.au_to);
        const auto found = ranges_.find(key);
        if (found != ranges_.end()) return found->second;
        const double value =
            db_->scalar(QStringLiteral("SELECT COALESCE(SUM(Kcs_MD), 0) - COALESCE(SUM(Kcs_Dal), 0) FROM Uctovano "
                                       "WHERE ") +
                            period_condition + QStringLiteral(" AND Su >= ? AND Su <= ? AND Au >= ? AND Au <= ?"),
                        {year_, month_, year_, item.su_from, item.su_to, item.au_from, item.au_to})
                .toDouble();
        ranges_.emplace(key, value);
        return value;
    }

private:
    store::Database* db_;
    int year_, month_;
    QHash<int, double> synthetic_;
    std::map<std::tuple<int, int, int, int>, double> ranges_;
};

double account_items_value(const QString& section, const QList<AccountItem>& items, PeriodBalances& balances,
                           bool in_thousands) {
    double sum = 0;
    for (const AccountItem& item : items) {
        double value = round_decimal(balances.balance(item), 2, DecimalRounding::HalfEven);
        if (in_thousands) value = round_decimal(value / 1000.0, 0, DecimalRounding::HalfEven);
        if (section == QLatin1String("Z")) {
            if (item.su_from >= 600 && item.su_to <= 699) value = -value;  // revenues print positive
        } else {
            if (item.debit_only && value < 0) value = 0;
            if (item.credit_only && value > 0) value = 0;
        }
        sum += item.negated ? -value : value;
    }
    return sum;
}

double account_list_value(const QString& section, const QString& list, PeriodBalances& balances,
                          bool in_thousands) {
    return account_items_value(section, parse_account_list(list), balances, in_thousands);
}

// The items of a result row below class 5: what the row holds besides the year's result.
QList<AccountItem> earlier_result_items(const QString& list) {
    QList<AccountItem> items = parse_account_list(list);
    items.removeIf([](const AccountItem& item) { return item.su_to >= 500; });
    return items;
}

// The structure is the firm's to edit: the result rows are known by their statutory names.
int named_row(const QList<StatementFigure>& figures, const char* section, const QString& name) {
    for (int i = 0; i < figures.size(); ++i)
        if (figures[i].row.section == QLatin1String(section) &&
            figures[i].row.name.trimmed().startsWith(name, Qt::CaseInsensitive))
            return i;
    return -1;
}

int loss_result_row(const QList<StatementFigure>& figures) {
    return named_row(figures, "Z", QStringLiteral("Výsledek hospodaření za účetní období"));
}

int sheet_result_row(const QList<StatementFigure>& figures) {
    return named_row(figures, "P", QStringLiteral("Výsledek hospodaření běžného účetního období"));
}

void add_values(StatementFigure& to, const StatementFigure& from, int sign) {
    to.brutto += sign * from.brutto;
    to.korekce += sign * from.korekce;
    to.brutto_min += sign * from.brutto_min;
    to.korekce_min += sign * from.korekce_min;
}

bool before_by_section_line(const StatementFigure& a, const StatementFigure& b) {
    return std::tie(a.row.section, a.row.line) < std::tie(b.row.section, b.row.line);
}

// The rows a sum row adds up, each with its sign: the level below under its label (S) or the
// listed rows of its section (R). A listed sum is no member of a level sum: "B.+C." stands
// beside "B." and "C.", not under "B.".
QList<std::pair<int, int>> sum_members(const QList<StatementFigure>& figures, int at) {
    const StatementFigure& sum = figures[at];
    QList<std::pair<int, int>> members;
    if (sum.row.type == QLatin1String("S")) {
        const QString label = sum.row.label.trimmed();
        for (int i = 0; i < figures.size(); ++i) {
            const StatementFigure& f = figures[i];
            if (f.row.section == sum.row.section && f.level == sum.level + 1 && f.row.type != QLatin1String("R") &&
                f.row.label.trimmed().startsWith(label))
                members.append({i, 1});
        }
    } else if (sum.row.type == QLatin1String("R")) {
        for (const RowTerm& term : parse_row_list(sum.row.accounts.left(100))) {
            for (int i = 0; i < figures.size(); ++i)
                if (figures[i].row.section == sum.row.section && figures[i].row.line == term.line) {
                    members.append({i, term.sign});
                    break;
                }
        }
    }
    return members;
}

void sum_members_into(QList<StatementFigure>& figures, int at) {
    StatementFigure total;
    for (const auto& [i, sign] : sum_members(figures, at))
        add_values(total, figures[i], sign);
    StatementFigure& sum = figures[at];
    sum.brutto = total.brutto;
    sum.korekce = total.korekce;
    sum.brutto_min = total.brutto_min;
    sum.korekce_min = total.korekce_min;
}

void sum_lower_levels(QList<StatementFigure>& figures) {
    QList<int> order(figures.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return std::make_tuple(figures[a].row.section, -figures[a].level) <
               std::make_tuple(figures[b].row.section, -figures[b].level);
    });
    for (const int i : order)
        if (figures[i].row.type == QLatin1String("S")) sum_members_into(figures, i);
}

void sum_listed_rows(QList<StatementFigure>& figures) {
    for (int i = 0; i < figures.size(); ++i)
        if (figures[i].row.type == QLatin1String("R")) sum_members_into(figures, i);
}

} // namespace

QList<StatementFigure> compute_business_statements(store::Database& db, const StatementRequest& request) {
    PeriodBalances current(&db, request.year, request.month);
    const std::unique_ptr<store::Database> previous_db = open_previous_journal(request.previous_ledger_folder);
    PeriodBalances previous(previous_db.get(), request.year - 1, request.month);

    QList<StatementFigure> figures;
    for (const StatementRow& row : read_all_statement_rows(db)) {
        StatementFigure f;
        f.row = row;
        f.level = statement_level(row.label);
        if (row.type == QLatin1String("U")) {
            const int sign = row.section == QLatin1String("P") ? -1 : 1;
            f.brutto = sign * account_list_value(row.section, row.accounts, current, request.in_thousands);
            f.brutto_min = sign * account_list_value(row.section, row.accounts, previous, request.in_thousands);
            f.korekce = -account_list_value(row.section, row.corrections, current, request.in_thousands);
            f.korekce_min = -account_list_value(row.section, row.corrections, previous, request.in_thousands);
        }
        if (request.in_thousands) {
            f.brutto += row.kor;
            f.brutto_min += row.kor_min;
        }
        figures.append(f);
    }
    std::stable_sort(figures.begin(), figures.end(), before_by_section_line);
    if (const int at = sheet_result_row(figures); at >= 0 && figures[at].row.type == QLatin1String("U")) {
        StatementFigure& f = figures[at];
        const QList<AccountItem> earlier = earlier_result_items(f.row.accounts);
        const int sign = f.row.section == QLatin1String("P") ? -1 : 1;
        f.earlier_result = sign * account_items_value(f.row.section, earlier, current, request.in_thousands);
        f.earlier_result_min = sign * account_items_value(f.row.section, earlier, previous, request.in_thousands);
    }
    sum_lower_levels(figures);
    sum_listed_rows(figures);
    for (StatementFigure& f : figures) {
        f.netto = f.brutto - f.korekce;
        f.netto_min = f.brutto_min - f.korekce_min;
    }
    return figures;
}

namespace {

int total_row(const QList<StatementFigure>& figures, const char* section) {
    for (int i = 0; i < figures.size(); ++i)
        if (figures[i].row.section == QLatin1String(section) && figures[i].level == 0 &&
            figures[i].row.type == QLatin1String("S"))
            return i;
    return -1;
}

const StatementFigure* at_row(const QList<StatementFigure>& figures, int i) {
    return i < 0 ? nullptr : &figures[i];
}

// Sums of rounded items carry binary noise; what is printed is whole thousands or hallers.
double printed(double x) {
    return round_decimal(x, 2, DecimalRounding::HalfEven);
}

QString grouped_whole(double x) {
    QString digits = QString::number(qAbs(qRound64(x)));
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return digits;
}

} // namespace

StatementDifferences statement_differences(const QList<StatementFigure>& figures) {
    StatementDifferences d;
    const StatementFigure* assets = at_row(figures, total_row(figures, "A"));
    const StatementFigure* liabilities = at_row(figures, total_row(figures, "P"));
    if (assets && liabilities) {
        d.balance = printed(printed(assets->netto) - printed(liabilities->netto));
        d.balance_min = printed(printed(assets->netto_min) - printed(liabilities->netto_min));
    }
    const StatementFigure* loss = at_row(figures, loss_result_row(figures));
    const StatementFigure* sheet = at_row(figures, sheet_result_row(figures));
    if (loss && sheet) {
        d.result = printed(printed(loss->netto) - printed(sheet->netto - sheet->earlier_result));
        d.result_min = printed(printed(loss->netto_min) - printed(sheet->netto_min - sheet->earlier_result_min));
    }
    return d;
}

QStringList statement_difference_texts(const StatementDifferences& d, bool in_thousands) {
    // Only the rounded statements take the rows' corrections Kor and Kor_min.
    const auto amount = [&](double x) {
        return in_thousands ? grouped_whole(x) + QStringLiteral(" tis. Kč") : format_grouped(qAbs(x)) + QStringLiteral(" Kč");
    };
    const auto hint = [&](const char* corrections) {
        return in_thousands ? QStringLiteral(" – upravte korekce %1.").arg(QLatin1String(corrections)) : QStringLiteral(".");
    };
    QStringList texts;
    if (d.balance != 0)
        texts << QStringLiteral("Rozvaha nesouhlasí o %1%2").arg(amount(d.balance), hint("Kor/Kor_min"));
    if (d.balance_min != 0)
        texts << QStringLiteral("Rozvaha za minulé období nesouhlasí o %1%2").arg(amount(d.balance_min), hint("Kor_min"));
    if (d.result != 0)
        texts << QStringLiteral("Výsledek hospodaření ve výkazu zisku a ztráty a v rozvaze se liší o %1%2")
                     .arg(amount(d.result), hint("Kor/Kor_min"));
    if (d.result_min != 0)
        texts << QStringLiteral("Výsledek hospodaření minulého období ve výkazu zisku a ztráty a v rozvaze se liší "
                                "o %1%2")
                     .arg(amount(d.result_min), hint("Kor_min"));
    return texts;
}

QList<StatementFigure> adjusted_business_statements(QList<StatementFigure> figures) {
    const auto thousands = [](double x) { return round_decimal(x / 1000.0, 0, DecimalRounding::HalfEven); };
    for (StatementFigure& f : figures)
        for (double* value : {&f.brutto, &f.korekce, &f.brutto_min, &f.korekce_min, &f.earlier_result, &f.earlier_result_min})
            *value = thousands(*value);
    const int assets = total_row(figures, "A"), liabilities = total_row(figures, "P");
    if (assets >= 0 && liabilities >= 0) {
        StatementFigure& a = figures[assets];
        const StatementFigure& p = figures[liabilities];
        balance_net_assets(a.brutto, a.korekce, p.brutto - p.korekce);
        balance_net_assets(a.brutto_min, a.korekce_min, p.brutto_min - p.korekce_min);
    }
    // The result rows of both statements stay as rounded: they must agree, the balance sheet's
    // holding the earlier result besides.
    const int fixed[] = {loss_result_row(figures), sheet_result_row(figures)};
    if (fixed[0] >= 0 && fixed[1] >= 0) {
        const StatementFigure& loss = figures[fixed[0]];
        StatementFigure& sheet = figures[fixed[1]];
        sheet.brutto = loss.brutto - loss.korekce + sheet.earlier_result + sheet.korekce;
        sheet.brutto_min = loss.brutto_min - loss.korekce_min + sheet.earlier_result_min + sheet.korekce_min;
    }
    QList<int> pending;
    QList<QList<std::pair<int, int>>> members(figures.size());
    QList<QList<int>> counted_by(figures.size());
    for (int i = 0; i < figures.size(); ++i) {
        members[i] = sum_members(figures, i);
        if (!members[i].isEmpty()) pending.append(i);
        for (const auto& member : members[i]) counted_by[member.first].append(i);
    }
    // Totals before their subtotals: a sum row waits while a sum still to be fitted counts it.
    const auto waits = [&](int sum) {
        return std::any_of(counted_by[sum].cbegin(), counted_by[sum].cend(), [&](int by) { return pending.contains(by); });
    };
    while (!pending.isEmpty()) {
        const auto next = std::find_if(pending.cbegin(), pending.cend(), [&](int sum) { return !waits(sum); });
        const int sum = next == pending.cend() ? pending.first() : *next;
        pending.removeOne(sum);
        StatementFigure& total = figures[sum];
        for (double StatementFigure::*column :
             {&StatementFigure::brutto, &StatementFigure::korekce, &StatementFigure::brutto_min, &StatementFigure::korekce_min}) {
            std::vector<FittedMember> fitted;
            for (const auto& [i, sign] : members[sum])
                fitted.push_back({&(figures[i].*column), sign, i == fixed[0] || i == fixed[1]});
            fit_members_to_total(total.*column, fitted);
        }
    }
    for (StatementFigure& f : figures) {
        f.netto = f.brutto - f.korekce;
        f.netto_min = f.brutto_min - f.korekce_min;
    }
    return figures;
}

QStringList statement_adjustment_texts(const QList<StatementFigure>& rounded, const QList<StatementFigure>& adjusted) {
    QStringList texts;
    for (int i = 0; i < std::min(rounded.size(), adjusted.size()); ++i) {
        const StatementFigure &was = rounded[i], &now = adjusted[i];
        const bool assets = now.row.section == QLatin1String("A");
        const std::pair<const char*, double StatementFigure::*> columns[] = {
            {assets ? "brutto" : "běžné období", assets ? &StatementFigure::brutto : &StatementFigure::netto},
            {"korekce", &StatementFigure::korekce},
            {"minulé období", &StatementFigure::netto_min}};
        for (const auto& [caption, column] : columns) {
            if (!assets && column == &StatementFigure::korekce) continue;
            if (printed(was.*column) == printed(now.*column)) continue;
            const auto shown = [](double x) { return (x < 0 ? QStringLiteral("-") : QString()) + grouped_whole(x); };
            const QString label = now.row.label.trimmed();
            texts << QStringLiteral("ř. %1%2 %3: %4 → %5")
                         .arg(now.row.line)
                         .arg(label.isEmpty() ? QString() : QLatin1Char(' ') + label, QString::fromUtf8(caption),
                              shown(was.*column), shown(now.*column));
        }
    }
    return texts;
}

QString previous_ledger_folder(const QString& data_root, const QString& firm) {
    return QDir(data_root).filePath(previous_year_firm(firm) + QStringLiteral("/Ucet"));
}

} // namespace morvel::ledger
