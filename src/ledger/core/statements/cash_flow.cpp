#include "ledger/core/statements/cash_flow.h"

#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/text_format.h"

#include <QHash>
#include <QStringList>

namespace morvel::ledger {

namespace {

QString range_field(int index) {
    return QStringLiteral("su%1%2").arg(index / 4 + 1).arg(index % 4 + 1);
}

QString account_key(const std::optional<int>& su, const std::optional<int>& au) {
    return zero_pad(su.value_or(0), 3) + zero_pad(au.value_or(0), 3);
}

// Opening debit and credit, turnover debit and credit.
struct Sums {
    double od = 0, oc = 0, td = 0, tc = 0;
    void add(const Sums& s) {
        od += s.od;
        oc += s.oc;
        td += s.td;
        tc += s.tc;
    }
};

double character1_value(int type, const Sums& s) {
    switch (type) {
    case 1: return s.od - s.oc;
    case 2: return s.oc - s.od;
    case 3: return s.od - s.oc + s.td - s.tc;
    case 4: return s.oc - s.od + s.tc - s.td;
    case 5: return s.td - s.tc;
    case 6:
    case 9:
    case 10: return s.tc - s.td;
    case 7: return -s.td;
    case 8: return s.tc;
    default: return 0;
    }
}

double character2_value(int type, const Sums& s) {
    if (type == 6) return 0;
    return character1_value(type, s);
}

// Row `to` (1-based) gets the rows listed; `keep` adds them to its own value.
void sum_rows(QList<CashFlowFigure>& f, int to, std::initializer_list<int> from, bool keep) {
    if (to > f.size()) return;
    double total = keep ? f[to - 1].value : 0;
    for (const int r : from)
        if (r <= f.size()) total += f[r - 1].value;
    f[to - 1].value = total;
}

void sum_range(QList<CashFlowFigure>& f, int to, int first, int last) {
    if (to > f.size()) return;
    for (int r = first; r <= last && r <= f.size(); ++r) f[to - 1].value += f[r - 1].value;
}

// The statement's fixed sums in their order, always on these row numbers.
void apply_sum_rules(QList<CashFlowFigure>& f) {
    sum_range(f, 3, 4, 15);
    sum_rows(f, 16, {2, 3}, false);
    sum_range(f, 17, 18, 21);
    sum_rows(f, 22, {16, 17}, false);
    sum_range(f, 27, 22, 26);
    sum_range(f, 31, 28, 30);
    sum_range(f, 33, 34, 39);
    sum_rows(f, 41, {32, 33, 40}, false);
    sum_rows(f, 42, {27, 31, 41}, false);
    sum_rows(f, 43, {1, 42}, false);
    if (f.size() >= 45) f[44].value = (f.size() >= 44 ? f[43].value : 0) - f[42].value;
}

} // namespace

std::pair<QString, QString> CashFlowDefinition::range(int k) const {
    const int i = (k - 1) * 4;
    return {account_key(su[i], su[i + 1]), account_key(su[i + 2], su[i + 3])};
}

QList<CashFlowDefinition> read_cash_flow_definitions(store::Database& db) {
    QStringList fields;
    for (int i = 0; i < cash_flow_range_fields; ++i) fields << range_field(i);
    store::Query q = db.query(QStringLiteral("SELECT Pocitadlo, strana, oznaceni, typ_vypoctu_1, typ_vypoctu_2, t1, t2, ") +
                              fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM Cash_Flo ORDER BY rowid"));
    QList<CashFlowDefinition> rows;
    while (q.next()) {
        CashFlowDefinition r;
        r.key = q.value(0).toInt();
        r.strana = q.value(1).toInt();
        r.oznaceni = q.value(2).toString();
        r.type1 = q.value(3).toInt();
        r.type2 = q.value(4).toInt();
        r.t1 = q.value(5).toString();
        r.t2 = q.value(6).toString();
        for (int i = 0; i < cash_flow_range_fields; ++i)
            if (!q.value(7 + i).isNull()) r.su[i] = q.value(7 + i).toInt();
        rows.append(r);
    }
    return rows;
}

void save_cash_flow_ranges(store::Database& db, const CashFlowDefinition& row) {
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < cash_flow_range_fields; ++i) {
        sets << range_field(i) + QStringLiteral(" = ?");
        values << (row.su[i] ? QVariant(*row.su[i]) : QVariant());
    }
    values << row.key;
    db.exec(QStringLiteral("UPDATE Cash_Flo SET ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE Pocitadlo = ?"),
            values);
}

QString cash_flow_type_words(int type) {
    switch (type) {
    case 0: return QStringLiteral("není definovaný");
    case 1: return QStringLiteral("stav k 1.1. vztažený ke straně MD");
    case 2: return QStringLiteral("stav k 1.1. vztažený ke straně DAL");
    case 3: return QStringLiteral("stav k datu vztažený ke straně MD");
    case 4: return QStringLiteral("stav k datu vztažený ke straně DAL");
    case 5: return QStringLiteral("obrat účtu vztažený ke straně MD");
    case 6: return QStringLiteral("obrat účtu vztažený ke straně DAL");
    case 7: return QStringLiteral("jen obrat MÁ DÁTI s opačným znaménkem");
    case 8: return QStringLiteral("jen obrat DAL");
    case 9: return QStringLiteral("obrat k DAL, pokud je zůstatek SU na MD");
    case 10: return QStringLiteral("obrat k DAL, pokud je zůstatek SU na DAL");
    case 51: return QStringLiteral("součet řádků 4 až 15");
    case 52: return QStringLiteral("součet řádků 2 a 3");
    case 53: return QStringLiteral("součet řádků 18 až 21");
    case 54: return QStringLiteral("součet řádků 16 a 17");
    case 55: return QStringLiteral("součet řádků 22 až 26");
    case 56: return QStringLiteral("součet řádků 28 až 30");
    case 57: return QStringLiteral("součet řádků 34 až 39");
    case 58: return QStringLiteral("součet řádků 32 + 33 + 40");
    case 59: return QStringLiteral("řádek 27 + 31 + 41");
    case 60: return QStringLiteral("řádek 1 + 42");
    case 61: return QStringLiteral("řádek 44 - 43");
    default: return QStringLiteral("???");
    }
}

QString cash_flow_sum_text(int type) {
    if (type < 51 || type > 61) return QStringLiteral("???");
    return QLatin1Char('(') + cash_flow_type_words(type) + QLatin1Char(')');
}

QList<CashFlowFigure> compute_cash_flow(store::Database& db, int year, int month) {
    QList<CashFlowFigure> figures;
    for (const CashFlowDefinition& d : read_cash_flow_definitions(db)) {
        if (figures.size() == cash_flow_rows) break;
        figures.append({d, 0});
    }
    struct RowRanges {
        std::array<std::pair<QString, QString>, 9> bounds;
        std::array<bool, 9> used{};
    };
    QList<RowRanges> ranges;
    for (const CashFlowFigure& f : figures) {
        RowRanges r;
        for (int k = 1; k <= 9; ++k) {
            r.bounds[k - 1] = f.row.range(k);
            r.used[k - 1] = !(r.bounds[k - 1].first == QLatin1String("000000") &&
                              r.bounds[k - 1].second == QLatin1String("000000"));
        }
        ranges.append(r);
    }

    // Balance of a synthetic account without the months of the year after the chosen one.
    QHash<int, double> synthetic_balances;
    const auto synthetic_balance = [&](int su) {
        const auto found = synthetic_balances.constFind(su);
        if (found != synthetic_balances.constEnd()) return *found;
        const double b = db.scalar(QStringLiteral("SELECT COALESCE(SUM(Kcs_MD), 0) - COALESCE(SUM(Kcs_Dal), 0) "
                                                  "FROM Uctovano WHERE Su = ? AND NOT (Rok_zuctovani = ? AND "
                                                  "Mesic_zuctovani > ?)"),
                                   {su, year, month})
                             .toDouble();
        synthetic_balances.insert(su, b);
        return b;
    };

    QList<Sums> character1(figures.size()), character2(figures.size());
    store::Query q = db.query(
        QStringLiteral(
            "SELECT Su, Au, "
            "SUM(CASE WHEN Rok_zuctovani < ?1 OR (Rok_zuctovani = ?1 AND Mesic_zuctovani = 0) THEN Kcs_MD END), "
            "SUM(CASE WHEN Rok_zuctovani < ?1 OR (Rok_zuctovani = ?1 AND Mesic_zuctovani = 0) THEN Kcs_Dal END), "
            "SUM(CASE WHEN Rok_zuctovani = ?1 AND Mesic_zuctovani BETWEEN 1 AND ?2 THEN Kcs_MD END), "
            "SUM(CASE WHEN Rok_zuctovani = ?1 AND Mesic_zuctovani BETWEEN 1 AND ?2 THEN Kcs_Dal END) "
            "FROM Uctovano WHERE Rok_zuctovani < ?1 OR (Rok_zuctovani = ?1 AND Mesic_zuctovani <= ?2) "
            "GROUP BY Su, Au ORDER BY Su, Au"),
        {year, month});
    while (q.next()) {
        const int su = q.value(0).toInt();
        const QString key = zero_pad(su, 3) + zero_pad(q.value(1).toInt(), 3);
        const Sums sums{q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble()};
        for (int r = 0; r < figures.size(); ++r) {
            int k = 0;
            for (int i = 0; i < 9 && !k; ++i)
                if (ranges[r].used[i] && ranges[r].bounds[i].first <= key && key <= ranges[r].bounds[i].second) k = i + 1;
            if (!k) continue;
            if (k <= 6) {
                character1[r].add(sums);
                continue;
            }
            const int type2 = figures[r].row.type2;
            const bool takes = type2 == 7 || type2 == 8 || (type2 == 9 && synthetic_balance(su) > -0.001) ||
                               (type2 == 10 && synthetic_balance(su) < -0.001);
            if (takes) character2[r].add(sums);
        }
    }
    for (int r = 0; r < figures.size(); ++r)
        figures[r].value = character1_value(figures[r].row.type1, character1[r]) +
                           character2_value(figures[r].row.type2, character2[r]);
    apply_sum_rules(figures);
    return figures;
}

} // namespace morvel::ledger
