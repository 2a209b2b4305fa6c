#include "livestock/core/posting/posting_rules.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/tables/livestock_tables.h"
#include "platform/store/database.h"
#include "platform/store/record.h"
#include "shared/core/text_format.h"

#include <algorithm>

namespace morvel::livestock {

namespace {

QString account_column(int i) { return QStringLiteral("U%1").arg(i + 1); }

LivestockPostingRule rule_of(const store::Record& r) {
    LivestockPostingRule rule;
    rule.id = r.value(QStringLiteral("Pocitadlo")).toLongLong();
    rule.category = r.integer(QStringLiteral("Kategorie"));
    rule.movement = r.integer(QStringLiteral("Pohyb"));
    // An empty field (left so by the bulk copy) is read as 0, as every reader takes it.
    for (int i = 0; i < 8; ++i) rule.accounts[i] = r.integer(account_column(i));
    rule.value_kind = r.integer(QStringLiteral("Jaka_hodnota"));
    rule.natural_units = r.logical(QStringLiteral("NJ"));
    return rule;
}

QVariantHash values_of(const LivestockPostingRule& rule, bool keep_zero_accounts) {
    QVariantHash v{{QStringLiteral("Kategorie"), rule.category},
                   {QStringLiteral("Pohyb"), rule.movement},
                   {QStringLiteral("Jaka_hodnota"), rule.value_kind},
                   {QStringLiteral("NJ"), rule.natural_units}};
    for (int i = 0; i < 8; ++i)
        v.insert(account_column(i), rule.accounts[i] != 0 || keep_zero_accounts ? QVariant(rule.accounts[i]) : QVariant());
    return v;
}

QString entry_movement(int movement) {
    return movement == depreciation_rule_movement ? QStringLiteral("-1") : zero_pad(movement, 2);
}

// A number of the print: zeros in front, or a negative one after three spaces when shorter.
QString side_number(int value, int width) {
    if (value >= 0) return zero_pad(value, width);
    const QString text = QString::number(value);
    return text.size() < width ? QStringLiteral("   ") + text : text;
}

} // namespace

QList<LivestockPostingRule> read_livestock_posting_rules(store::Database& db, RuleOrder order) {
    const QString by = order == RuleOrder::ByCategory   ? QStringLiteral("Kategorie, Pohyb, Pocitadlo")
                       : order == RuleOrder::ByMovement ? QStringLiteral("Pohyb, Kategorie, Pocitadlo")
                                                        : QStringLiteral("Pocitadlo");
    QList<LivestockPostingRule> rules;
    store::Query q = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(posting_rules_table, by));
    while (q.next()) rules << rule_of(q.record());
    return rules;
}

void save_livestock_posting_rule(store::Database& db, LivestockPostingRule& rule) {
    const QVariantHash v = values_of(rule, true);
    if (rule.id == 0) {
        rule.id = db.insert(posting_rules_table, v);
        return;
    }
    QStringList sets;
    QVariantList params;
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        sets << it.key() + QStringLiteral(" = ?");
        params << it.value();
    }
    params << rule.id;
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE Pocitadlo = ?").arg(posting_rules_table, sets.join(", ")), params);
}

QStringList check_posting_rules(const QList<LivestockPostingRule>& rules) {
    QStringList lines;
    for (const LivestockPostingRule& r : rules) {
        const QString head = QStringLiteral("kat. %1, pohyb %2").arg(r.category).arg(r.movement);
        const auto add = [&](bool bad, const QString& text) {
            if (bad) lines << head + QStringLiteral(" :  ") + text;
        };
        add(r.category < 1 || r.category > 999, QStringLiteral("nepřípustné číslo kategorie"));
        add(r.movement != depreciation_rule_movement && (r.movement < 1 || r.movement > 99),
            QStringLiteral("nepřípustné číslo pohybu"));
        for (int side = 0; side < 2; ++side) {
            const QString where = side == 0 ? QStringLiteral(" na straně MD") : QStringLiteral(" na straně DAL");
            const int* a = r.accounts.data() + 4 * side;
            add(a[0] != -1 && (a[0] < 0 || a[0] > 999), QStringLiteral("nepřípustný SU") + where);
            add(a[1] < -1 || a[1] > 999, QStringLiteral("nepřípustný AU") + where);
            add(a[2] < -1 || a[2] > 99, QStringLiteral("nepřípustné středisko") + where);
            add(a[3] < -3 || a[3] > 999, QStringLiteral("nepřípustný výkon") + where);
        }
    }
    return lines;
}

RuleCompleteness check_rule_completeness(const std::vector<Category>& categories,
                                         const QList<LivestockPostingRule>& rules_by_category) {
    std::vector<const Category*> ordered;
    for (const Category& c : categories) ordered.push_back(&c);
    std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->number < b->number; });

    QStringList entries;  // "CCCMM" + required mark + rule mark
    for (const Category* c : ordered) {
        if (!c->is_group_header()) {
            const QString permitted = c->permitted_movements + QStringLiteral(", ");
            for (int at = 0; at + 1 < permitted.size() && permitted.at(at) != QLatin1Char(' '); at += 3) {
                bool ok = false;
                const int movement = permitted.mid(at, 2).toInt(&ok);
                if (ok) entries << zero_pad(c->number, 3) + entry_movement(movement) + QStringLiteral("* ");
            }
        }
        if (c->record_kind == ItemRecordsWithAssets)
            entries << zero_pad(c->number, 3) + entry_movement(depreciation_rule_movement) + QStringLiteral("* ");
    }
    for (const LivestockPostingRule& r : rules_by_category) {
        const QString key = zero_pad(r.category, 3) + entry_movement(r.movement);
        // A pair's second rule finds its entry already marked and is listed as needless.
        bool matched = false;
        for (QString& e : entries)
            if (e.left(5) == key && e.at(6) == QLatin1Char(' ')) {
                e[6] = QLatin1Char('*');
                matched = true;
                break;
            }
        if (!matched) entries << key + QStringLiteral(" *");
    }
    RuleCompleteness out;
    for (const QString& e : entries) {
        const QString movement = e.mid(3, 2);
        const QString line = QStringLiteral("   kategorie ") + e.left(3) +
                             (movement == QLatin1String("-1") ? QStringLiteral(", měsíční odpis")
                                                              : QStringLiteral(", pohyb ") + movement);
        if (e.at(6) == QLatin1Char(' ')) out.missing << line;
        if (e.at(5) == QLatin1Char(' ')) out.needless << line;
    }
    return out;
}

QStringList completeness_list_lines(const QStringList& entries) {
    if (!entries.isEmpty()) return entries;
    return {QString(), QString(), spaces(13) + QStringLiteral("BEZ  CHYBY")};
}

RuleCopyOutcome copy_category_rules(store::Database& db, const QString& target, const QString& source,
                                    const QString& movement) {
    RuleCopyOutcome out;
    if (target.trimmed().isEmpty()) {
        out.refusal = QStringLiteral("Nezadali jste číslo přidávané kategorie.");
        return out;
    }
    if (source.trimmed().isEmpty()) {
        out.refusal = QStringLiteral("Nezadali jste číslo kategorie, odkud brát účty.");
        out.focus_source = true;
        return out;
    }
    const int to = target.toInt(), from = source.toInt();
    const bool one_movement = !movement.trimmed().isEmpty();
    QList<LivestockPostingRule> chosen;
    for (const LivestockPostingRule& r : read_livestock_posting_rules(db, RuleOrder::ByCategory))
        if (r.category == from && (!one_movement || r.movement == movement.toInt())) chosen << r;
    if (chosen.isEmpty()) {
        out.refusal = QStringLiteral("Pro kategorii ") + source.trimmed() +
                      (one_movement ? QStringLiteral(", pohyb ") + movement.trimmed() : QString()) +
                      QStringLiteral(" není ve stávajícím souboru žádný účetní předpis.");
        return out;
    }
    db.transaction([&] {
        for (LivestockPostingRule r : chosen) {
            r.id = 0;
            r.category = to;
            db.insert(posting_rules_table, values_of(r, false));
        }
    });
    out.added = static_cast<int>(chosen.size());
    return out;
}

QString rule_copy_done_text(int added) {
    return QStringLiteral("Soubor dle Vašich požadavků byl rozšířen.\r\n\r\nPočet přidaných vět do souboru: %1.").arg(added);
}

QString rule_side_text(int su, int au, int centre, int output) {
    QString text = side_number(su, 3) + QStringLiteral(" / ");
    text += au == 0 ? QStringLiteral("... - ") : side_number(au, 3) + QStringLiteral(" - ");
    text += centre == 0 ? QStringLiteral("...   ") : side_number(centre, 2) + QStringLiteral("   ");
    if (output != 0) text += side_number(output, 3);
    return text;
}

QString rule_description(const LivestockCodeLists& lists, int category, int movement) {
    const QString name = lists.category_name(category).trimmed();
    if (movement == depreciation_rule_movement) return name + QStringLiteral("  -  měsíční odpis");
    return name + QStringLiteral("  -  ") + lists.movement_name(movement).trimmed();
}

QString rule_value_text(int value_kind) {
    return value_kind == 1 ? QStringLiteral("POŘ.") : value_kind == 2 ? QStringLiteral("ZŮST.") : QString();
}

QString rule_units_text(bool natural_units) { return natural_units ? QStringLiteral("ANO") : QStringLiteral(" NE"); }

} // namespace morvel::livestock
