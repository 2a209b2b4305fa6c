#include "ledger/core/statements/business_statements.h"

#include "ledger/core/statements/account_list.h"
#include "ledger/core/statements/previous_year_journal.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/dates.h"
#include "shared/core/decimal_rounding.h"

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

double account_list_value(const QString& section, const QString& list, PeriodBalances& balances,
                          bool in_thousands) {
    double sum = 0;
    for (const AccountItem& item : parse_account_list(list)) {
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

void add_values(StatementFigure& to, const StatementFigure& from, int sign) {
    to.brutto += sign * from.brutto;
    to.korekce += sign * from.korekce;
    to.brutto_min += sign * from.brutto_min;
    to.korekce_min += sign * from.korekce_min;
}

bool before_by_section_line(const StatementFigure& a, const StatementFigure& b) {
    return std::tie(a.row.section, a.row.line) < std::tie(b.row.section, b.row.line);
}

void sum_lower_levels(QList<StatementFigure>& figures) {
    QList<int> order(figures.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return std::make_tuple(figures[a].row.section, -figures[a].level) <
               std::make_tuple(figures[b].row.section, -figures[b].level);
    });
    for (const int i : order) {
        StatementFigure& sum = figures[i];
        if (sum.row.type != QLatin1String("S")) continue;
        const QString label = sum.row.label.trimmed();
        StatementFigure total;
        for (const StatementFigure& f : figures)
            if (f.row.section == sum.row.section && f.level == sum.level + 1 && f.row.label.trimmed().startsWith(label))
                add_values(total, f, 1);
        sum.brutto = total.brutto;
        sum.korekce = total.korekce;
        sum.brutto_min = total.brutto_min;
        sum.korekce_min = total.korekce_min;
    }
}

void sum_listed_rows(QList<StatementFigure>& figures) {
    for (StatementFigure& sum : figures) {
        if (sum.row.type != QLatin1String("R")) continue;
        StatementFigure total;
        for (const RowTerm& term : parse_row_list(sum.row.accounts.left(100))) {
            const auto found = std::find_if(figures.cbegin(), figures.cend(), [&](const StatementFigure& f) {
                return f.row.section == sum.row.section && f.row.line == term.line;
            });
            if (found != figures.cend()) add_values(total, *found, term.sign);
        }
        sum.brutto = total.brutto;
        sum.korekce = total.korekce;
        sum.brutto_min = total.brutto_min;
        sum.korekce_min = total.korekce_min;
    }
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
    sum_lower_levels(figures);
    sum_listed_rows(figures);
    for (StatementFigure& f : figures) {
        f.netto = f.brutto - f.korekce;
        f.netto_min = f.brutto_min - f.korekce_min;
    }
    return figures;
}

namespace {

const StatementFigure* find_total(const QList<StatementFigure>& figures, const char* section) {
    for (const StatementFigure& f : figures)
        if (f.row.section == QLatin1String(section) && f.level == 0 && f.row.type == QLatin1String("S")) return &f;
    return nullptr;
}

// The structure is the firm's to edit: the result rows are known by their statutory names.
const StatementFigure* find_named(const QList<StatementFigure>& figures, const char* section, const QString& name) {
    for (const StatementFigure& f : figures)
        if (f.row.section == QLatin1String(section) && f.row.name.trimmed().startsWith(name, Qt::CaseInsensitive))
            return &f;
    return nullptr;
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
    const StatementFigure* assets = find_total(figures, "A");
    const StatementFigure* liabilities = find_total(figures, "P");
    if (assets && liabilities) {
        d.balance = printed(printed(assets->netto) - printed(liabilities->netto));
        d.balance_min = printed(printed(assets->netto_min) - printed(liabilities->netto_min));
    }
    const StatementFigure* loss =
        find_named(figures, "Z", QStringLiteral("Výsledek hospodaření za účetní období"));
    const StatementFigure* sheet =
        find_named(figures, "P", QStringLiteral("Výsledek hospodaření běžného účetního období"));
    if (loss && sheet) {
        d.result = printed(printed(loss->netto) - printed(sheet->netto));
        d.result_min = printed(printed(loss->netto_min) - printed(sheet->netto_min));
    }
    return d;
}

QStringList statement_difference_texts(const StatementDifferences& d) {
    QStringList texts;
    if (d.balance != 0)
        texts << QStringLiteral("Rozvaha nesouhlasí o %1 tis. Kč – upravte korekce Kor/Kor_min.")
                     .arg(grouped_whole(d.balance));
    if (d.balance_min != 0)
        texts << QStringLiteral("Rozvaha za minulé období nesouhlasí o %1 tis. Kč – upravte korekce Kor_min.")
                     .arg(grouped_whole(d.balance_min));
    if (d.result != 0)
        texts << QStringLiteral("Výsledek hospodaření ve výkazu zisku a ztráty a v rozvaze se liší o %1 tis. Kč – "
                                "upravte korekce Kor/Kor_min.")
                     .arg(grouped_whole(d.result));
    if (d.result_min != 0)
        texts << QStringLiteral("Výsledek hospodaření minulého období ve výkazu zisku a ztráty a v rozvaze se liší "
                                "o %1 tis. Kč – upravte korekce Kor_min.")
                     .arg(grouped_whole(d.result_min));
    return texts;
}

QString previous_ledger_folder(const QString& data_root, const QString& firm) {
    return QDir(data_root).filePath(previous_year_firm(firm) + QStringLiteral("/Ucet"));
}

} // namespace morvel::ledger
