#include "service/core/stock_truncation/movement_truncation.h"

#include "platform/store/database.h"
#include "platform/store/folder_change.h"
#include "shared/core/action_error.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"
#include "stock/core/tables/stock_tables.h"

#include <QFileInfo>
#include <QStringList>
#include <cmath>

namespace morvel::service {

namespace {

double even(double x, int decimals) { return round_decimal(x, decimals, DecimalRounding::HalfEven); }

std::optional<int> whole_filter(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const int value = t.toInt(&ok);
    if (!ok) throw ActionError(QStringLiteral("'%1' není platné celé číslo.").arg(t));
    return value;
}

// The removal rule as a condition with its parameters.
std::pair<QString, QVariantList> removal_condition(const TruncationRequest& r) {
    QString sql = QStringLiteral("Pocitadlo >= ?");
    QVariantList params{r.first};
    if (r.store) {
        sql += QStringLiteral(" AND sklad = ?");
        params << *r.store;
    }
    if (r.group) {
        sql += QStringLiteral(" AND mat_sk = ?");
        params << *r.group;
    }
    if (r.nomenclature) {
        // Whole texts compared exactly: "ABC" does not take "ABC ".
        sql += QStringLiteral(" AND CAST(Nomenklatura AS BLOB) = CAST(? AS BLOB)");
        params << *r.nomenclature;
    }
    return {sql, params};
}

// Columns that the new table keeps blank unless they hold a value.
bool kept_value(const QString& column, const QVariant& v) {
    if (v.isNull()) return false;
    static const QStringList whole = {"Stredisko", "Vykon", "ind_1", "ind_2", "ind_3", "ind_4", "odberatel", "odb_misto"};
    for (const QString& c : whole)
        if (column.compare(c, Qt::CaseInsensitive) == 0) return v.toInt() != 0;
    if (column.compare(QLatin1String("dod_list"), Qt::CaseInsensitive) == 0 ||
        column.compare(QLatin1String("cis_fa"), Qt::CaseInsensitive) == 0)
        return std::fabs(v.toDouble()) > 0.1;
    if (column.compare(QLatin1String("prodejni_cena_bez_DPH"), Qt::CaseInsensitive) == 0)
        return std::fabs(v.toDouble()) > 0.001;
    if (column.compare(QLatin1String("procento_DPH"), Qt::CaseInsensitive) == 0) return std::fabs(v.toDouble()) > 0.01;
    return true;
}

} // namespace

TruncationRequest truncation_request(qint64 first, const QString& store, const QString& group,
                                     const QString& nomenclature) {
    TruncationRequest r;
    r.first = first;
    r.store = whole_filter(store);
    r.group = whole_filter(group);
    if (!nomenclature.trimmed().isEmpty()) r.nomenclature = nomenclature;
    return r;
}

QString card_key(int store, int group, const QString& nomenclature) {
    return zero_pad(store, 2) + zero_pad(group, 2) + nomenclature.left(15).leftJustified(15, u' ');
}

QString truncation_question() {
    return QStringLiteral("Opravdu chcete vypustit věty? Máte udělánu zálohu dat?");
}

QMap<QString, RemovedSums> removed_movement_sums(store::Database& db, const TruncationRequest& request,
                                                 const ledger::RunProgress& progress) {
    const auto [condition, params] = removal_condition(request);
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Pohyby")).toLongLong();
    store::Query q = db.query(QStringLiteral("SELECT sklad, mat_sk, Nomenklatura, mnozstvi, celkem_Kc, (%1) FROM Pohyby "
                                             "ORDER BY Pocitadlo")
                                  .arg(condition),
                              params);
    QMap<QString, RemovedSums> sums;
    qint64 position = 0;
    while (q.next()) {
        if (q.value(5).toInt() == 1) {
            RemovedSums& s = sums[card_key(q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString())];
            s.quantity = even(s.quantity + q.value(3).toDouble(), 3);
            s.value = even(s.value + q.value(4).toDouble(), 2);
        }
        if (++position % 25 == 0) ledger::go_on(progress, position, total);
    }
    return sums;
}

TruncationResult truncate_movements(store::Database& db, const TruncationRequest& request,
                                    const ledger::RunProgress& progress) {
    TruncationResult out;
    store::FolderChange change(db);
    const QMap<QString, RemovedSums> sums = removed_movement_sums(db, request, progress);
    if (sums.isEmpty()) {
        out.status = TruncationResult::Status::NothingToRemove;
        out.message = QStringLiteral("Nebyla nalezena žádná položka dle Vašich údajů - není co vypouštět.");
        return out;
    }
    QMap<QString, bool> found;
    store::Query cards = db.query(QStringLiteral("SELECT sklad, mat_sk, Nomenklatura FROM cenik"));
    while (cards.next()) found[card_key(cards.value(0).toInt(), cards.value(1).toInt(), cards.value(2).toString())] = true;
    for (auto it = sums.constBegin(); it != sums.constEnd(); ++it)
        if (!found.contains(it.key())) {
            out.status = TruncationResult::Status::KeyWithoutCard;
            out.message = QStringLiteral("V usekávané části jsou věty, které nejsou v ceníku.\n\nData proto nelze useknout.");
            return out;
        }

    const QString movements = QFileInfo(db.tableFile(stock::movements_table)).completeBaseName();
    change.stageTable(stock::cards_table);
    change.stageTable(stock::movements_table);
    store::Database& staged = change.staged();
    staged.transaction([&] {
        store::Query c = staged.query(
            QStringLiteral("SELECT Pocitadlo, sklad, mat_sk, Nomenklatura, mnozstvi, Kcs_celkem, cena_skladova FROM cenik"));
        QList<QVariantList> updates;
        while (c.next()) {
            const auto s = sums.constFind(card_key(c.value(1).toInt(), c.value(2).toInt(), c.value(3).toString()));
            if (s == sums.constEnd() || (std::fabs(s->quantity) <= 0.0001 && std::fabs(s->value) <= 0.001)) continue;
            const double quantity = even(c.value(4).toDouble() - s->quantity, 3);
            const double value = even(c.value(5).toDouble() - s->value, 2);
            const QVariant price = std::fabs(quantity) > 0.0001 ? QVariant(even(value / quantity, 2)) : c.value(6);
            updates.append({quantity, value, price, c.value(0)});
        }
        for (const QVariantList& u : updates)
            staged.exec(QStringLiteral("UPDATE cenik SET mnozstvi = ?, Kcs_celkem = ?, cena_skladova = ?, "
                                       "posl_prijem_doklad = 99999999, posl_vydej_doklad = 99999999 WHERE Pocitadlo = ?"),
                        u);
    });

    const QString fresh = QStringLiteral("poh_$$$");
    store::TableDef def = stock::movements_table_def();
    def.name = fresh;
    staged.dropTable(fresh);
    staged.createTable(def);
    QStringList columns;
    for (const store::FieldDef& f : def.fields)
        if (f.type != store::FieldType::AutoInc) columns << f.name;
    const auto [condition, params] = removal_condition(request);
    staged.transaction(
        [&] {
            out.kept = out.removed = 0;
            store::Query m = staged.query(QStringLiteral("SELECT %1, (%2) FROM Pohyby ORDER BY Pocitadlo")
                                              .arg(columns.join(QStringLiteral(", ")), condition),
                                          params);
            while (m.next()) {
                if (m.value(columns.size()).toInt() == 1) {
                    ++out.removed;
                    continue;
                }
                QVariantHash row;
                for (int i = 0; i < columns.size(); ++i)
                    if (kept_value(columns.at(i), m.value(i))) row.insert(columns.at(i), m.value(i));
                staged.insert(fresh, row);
                ++out.kept;
            }
        },
        {fresh});
    staged.dropTable(stock::movements_table);
    staged.renameTable(fresh, movements);
    change.commit();
    return out;
}

} // namespace morvel::service
