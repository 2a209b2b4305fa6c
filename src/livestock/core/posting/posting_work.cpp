/*
 * Builds a month's posting rows from the group and item records. build_posting_work checks the
 * posting rules, then runs four steps on one Builder, which share its rules, its row counter and
 * the work with rows and errors. A step turns records into movements, and write() makes one row
 * for each rule that fits a movement, with accounts from resolve_rule_accounts. Faults are
 * collected as text, and a step that leaves any ends the run without rows. The finished rows are
 * sorted by block, sort key and order of writing, so the keys built in the steps decide the final
 * order.
 */
#include "livestock/core/posting/posting_work.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/core/values/animal_values.h"
#include "platform/store/database.h"
#include "platform/store/record.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace morvel::livestock {

namespace {

// The fixed width makes text order agree with number order in the sort keys: "007" comes before
// "012", while a plain "7" would come after "12".
QString cat3(int category) { return zero_pad(category, 3); }

// Group headers are passed over, so a header with the same number cannot supply accounts. The
// result points into the given vector, is valid only while that vector lives, and is null when no
// line has the number.
const Category* account_line(const std::vector<Category>& categories, int number) {
    for (const Category& c : categories)
        if (!c.is_group_header() && c.number == number) return &c;
    return nullptr;
}

// The stable-to-centre list of a category: "01:10" for one stable, "03-07:20" for a range.
std::optional<int> centre_of_stable(const QString& list, int stable) {
    for (QString entry : list.split(QLatin1Char(','))) {
        // The two forms are told apart by their trimmed length alone and read at fixed positions,
        // so stables and centres need two digits: "1:10" has four characters and is passed over.
        // In "01:10, 03-07:20" stable 5 misses the first entry, lies within 3 to 7 and gets centre
        // 20.
        entry = entry.trimmed();
        bool ok_from = false, ok_to = false, ok_centre = false;
        int from = 0, to = 0, centre = 0;
        if (entry.size() == 5) {
            from = to = entry.mid(0, 2).toInt(&ok_from);
            ok_to = ok_from;
            centre = entry.mid(3, 2).toInt(&ok_centre);
        } else if (entry.size() == 8) {
            from = entry.mid(0, 2).toInt(&ok_from);
            to = entry.mid(3, 2).toInt(&ok_to);
            centre = entry.mid(6, 2).toInt(&ok_centre);
        } else {
            continue;
        }
        // A part that is not a number leaves its flag false, so the entry cannot match. Where
        // ranges overlap, the earlier entry wins.
        if (ok_from && ok_to && ok_centre && stable >= from && stable <= to) return centre;
    }
    return std::nullopt;
}

// build_posting_work fills this by position, so a member added or moved here needs the same change
// in that initializer. The references must outlive the builder.
struct Builder {
    store::Database& db;
    const LivestockCodeLists& lists;
    const PostingMonth& month;
    std::vector<Category> categories;
    QList<LivestockPostingRule> rules;  // in table order
    PostingWork work;
    int counter = 0;

    // Everything a row carries besides its rule.
    struct Movement {
        int block, category, movement, stable;
        DateValue date;
        qint64 document;
        int pieces;
        // The number is the animal's inventory number or one of the marks for summed rows. nj1 and
        // nj2 reach a row only through a rule with natural units.
        double kg, price, amount, number, nj1, nj2;
        QString letter, sort_key;
    };

    // What a rule changes of the movement it writes: the value an entry or removal takes.
    using RuleChoice = std::function<void(const LivestockPostingRule&, Movement&)>;

    // Writes one row per rule of `rule_movement`; false when none applies.
    bool write(const Movement& given, int rule_movement, const RuleChoice& choose = {}) {
        // Tells whether a rule exists, not whether its accounts could be resolved. A rule with an
        // unresolved account still counts as found, so the caller does not report a missing rule
        // on top of the account error.
        bool found = false;
        for (const LivestockPostingRule& rule : rules) {
            // The rule is looked up by `rule_movement`, while the row keeps the movement's own
            // number. Depreciation needs the two apart: its rows carry movement 0 but its rules
            // stand under depreciation_rule_movement.
            if (rule.category != given.category || rule.movement != rule_movement) continue;
            found = true;
            // Each rule starts from a fresh copy, so an amount or letter set by `choose` for one
            // rule does not leak into the row of the next.
            Movement m = given;
            if (choose) choose(rule, m);
            PostingWorkRow row;
            row.counter = ++counter;
            row.block = m.block;
            row.category = m.category;
            row.movement = m.movement;
            row.stable = m.stable;
            row.date = m.date;
            row.document = m.document;
            row.pieces = m.pieces;
            row.kg = m.kg;
            row.price = m.price;
            row.amount = m.amount;
            row.inventory_number = m.number;
            // A failed lookup puts 0 in the row and a line in the errors. The row is added all the
            // same, because build_posting_work drops all rows once a step has errors.
            row.accounts = resolve_rule_accounts(rule, lists, m.category, m.stable, work.errors);
            if (rule.natural_units) {
                row.nj1 = m.nj1;
                row.nj2 = m.nj2;
            }
            row.value_letter = m.letter;
            row.sort_key = m.sort_key;
            work.rows << row;
        }
        return found;
    }

    // Only notes the fault and lets the step go on, so one run lists the faults of all the step's
    // records instead of just the first.
    void no_rule(int category, int movement) {
        work.errors << QStringLiteral("kat. %1, pohyb %2 :  nebyl nalezen účetní předpis").arg(category).arg(movement);
    }
    void no_rule_for(int category, const QString& what) {
        work.errors << QStringLiteral("kat. %1:  nebyl nalezen účetní předpis pro %2").arg(category).arg(what);
    }

    DateValue month_end() const { return last_day_of(month.month, month.year); }

    void group_records() {
        store::Query q = db.query(QStringLiteral("SELECT * FROM %1 WHERE mesic_zuctovani = ? ORDER BY Datum_pohybu, Pocitadlo")
                                      .arg(group_records_table),
                                  {month.month});
        while (q.next()) {
            const store::Record r = q.record();
            const int movement = r.integer(QStringLiteral("Pohyb"));
            // Removals are held with negative pieces, kilograms and crowns; the work holds them positive.
            const double sign = movement >= 50 ? -1 : 1;
            // The price is left out of the sign change further down; pieces, kilograms and crowns
            // are turned. A removal with movement 60, -3 pieces and -450 kg is written as 3 pieces
            // and 450 kg.
            const DateValue date = r.date(QStringLiteral("Datum_pohybu"));
            const int pieces = static_cast<int>(sign * r.integer(QStringLiteral("Ksp")));
            const double kg = sign * r.number(QStringLiteral("Kgp"));
            const int category = r.integer(QStringLiteral("Kategorie"));
            const Movement m{GroupBlock, category, movement, r.integer(QStringLiteral("Staj")), date,
                             r.value(QStringLiteral("Doklad")).toLongLong(), pieces, kg,
                             r.number(QStringLiteral("Cenap")), sign * r.number(QStringLiteral("Kcsp")), 0,
                             double(pieces), kg, QString(),
                             cat3(category) + zero_pad(movement, 2) + zero_pad(month_day_key(date), 4)};
            if (!write(m, movement)) no_rule(category, movement);
        }
    }

    QString item_key(int category, double number) const {
        return cat3(category) + pad_text(QString::number(number, 'f', 0), 12, QLatin1Char(' '), true);
    }

    void item_records() {
        // The month must be 1 to 12, since its number is also the ending of the column names read
        // below, such as odpis_5 for May.
        const int M = month.month;
        const QString s = QString::number(M);
        // A removal month of 0 is an animal still held, as an empty one.
        store::Query q = db.query(QStringLiteral("SELECT * FROM %1 WHERE COALESCE(mesic_zuctovani_zar, 0) <= ? AND "
                                                 "(COALESCE(mesic_zuctovani_vyr, 0) = 0 OR mesic_zuctovani_vyr >= ?) "
                                                 "ORDER BY Pocitadlo")
                                      .arg(item_records_table),
                                  {M, M});
        while (q.next()) {
            const store::Record r = q.record();
            const int category = r.integer(QStringLiteral("Kategorie"));
            const int stable = r.integer(QStringLiteral("Staj"));
            const double number = r.number(QStringLiteral("Inv_cislo"));
            const AnimalValues start = animal_values(r, 0), year = animal_values(r, 12);
            if (r.integer(QStringLiteral("mesic_zuctovani_zar")) == M) {
                const int movement = r.integer(QStringLiteral("Pohyb_zar"));
                const DateValue date = r.date(QStringLiteral("Datum_zarazeni"));
                const double kg = start.kg;
                const Movement m{EntryBlock, category, movement, stable, date,
                                 r.value(QStringLiteral("Doklad_zar")).toLongLong(), 1, kg, 0,
                                 start.crowns + start.asset_value, number, 1, kg, QString(),
                                 zero_pad(qint64(category) * 10000 + month_day_key(date), 7)};
                if (!write(m, movement, [](const LivestockPostingRule& rule, Movement& x) {
                        // Entries post the same amount under both letters; the rule's value kind
                        // changes the letter only. For removals it changes the amount too.
                        x.letter = rule.value_kind == 2 ? QStringLiteral("Z") : QStringLiteral("V");
                    }))
                    no_rule(category, movement);
            }
            if (r.integer(QStringLiteral("mesic_zuctovani_vyr")) == M) {
                const int movement = r.integer(QStringLiteral("Pohyb_vyr"));
                const DateValue date = r.date(QStringLiteral("Datum_vyrazeni"));
                // Two candidates for the removal's amount. With no crowns, an asset value of 30000
                // and 12000 accumulated, the acquisition value is 30000 and the residual one
                // 18000. The movement starts with the acquisition value and letter "V", and a rule
                // of value kind 2 replaces both.
                const double acquisition = year.crowns + year.asset_value;
                const double residual = start.crowns + year.asset_value - year.accumulated;
                const Movement m{RemovalBlock, category, movement, stable, date,
                                 r.value(QStringLiteral("Doklad_vyr")).toLongLong(), 1, year.kg, 0, acquisition,
                                 number, 1, year.kg, QStringLiteral("V"),
                                 cat3(category) + zero_pad(month_day_key(date), 4)};
                // Which value a removal posts is each rule's own.
                if (!write(m, movement, [residual](const LivestockPostingRule& rule, Movement& x) {
                        if (rule.value_kind != 2) return;
                        x.amount = residual;
                        x.letter = QStringLiteral("Z");
                    }))
                    no_rule(category, movement);
            }
            const DateValue end = month_end();
            const double depreciation = r.number(QStringLiteral("odpis_") + s);
            // When depreciation is summed, summed_depreciation writes it in a later step, so
            // writing it here as well would post it twice. The same holds for gains. The tolerance
            // keeps a floating-point remainder near zero from making a row.
            if (!month.depreciation_summed && std::fabs(depreciation) > 0.001) {
                const Movement m{DepreciationBlock, category, 0, stable, end, 0, 0, 0, 0, depreciation, number, 0, 0,
                                 QString(), item_key(category, number)};
                if (!write(m, depreciation_rule_movement)) no_rule_for(category, QStringLiteral("měsíční odpis"));
            }
            const double gain_kg = r.number(QStringLiteral("kg_") + s) + r.number(QStringLiteral("kg_kor_") + s);
            const double gain_crowns =
                r.number(QStringLiteral("Koruny_") + s) + r.number(QStringLiteral("Koruny_kor_") + s);
            if (!month.gains_summed && std::fabs(gain_kg) > 0.001) {
                const Movement m{GainBlock, category, month.gain_movement, stable, end, 0, 0, gain_kg, 0, gain_crowns,
                                 number, 0, gain_kg, QString(), item_key(category, number)};
                if (!write(m, month.gain_movement)) no_rule_for(category, QStringLiteral("měsíční přírůstek"));
            }
            // Increases have no summed form, so they are written animal by animal whatever the
            // month's settings are.
            const double increase = r.number(QStringLiteral("kcs_") + s);
            if (std::fabs(increase) > 0.001) {
                const Movement m{IncreaseBlock, category, month.increase_movement, stable, end, 0, 0, 0, 0, increase,
                                 number, 0, 0, QString(), item_key(category, number)};
                if (!write(m, month.increase_movement)) no_rule_for(category, QStringLiteral("povýšení hodnoty"));
            }
        }
    }

    struct Sums {
        double depreciation = 0, kg = 0, kg_correction = 0, crowns = 0, crowns_correction = 0;
    };
    // Sums the month's columns by category and stable over all item records, with no condition on
    // entry or removal. The map is ordered by category, then stable, and the callers write in that
    // order. Their sort key holds the category alone, so the row counter is what keeps the stables
    // in sequence.
    QMap<std::pair<int, int>, Sums> month_sums() {
        const QString s = QString::number(month.month);
        QMap<std::pair<int, int>, Sums> sums;
        store::Query q = db.query(
            QStringLiteral("SELECT Kategorie, Staj, odpis_%1, kg_%1, kg_kor_%1, Koruny_%1, Koruny_kor_%1 FROM %2")
                .arg(s, item_records_table));
        while (q.next()) {
            Sums& x = sums[{q.value(0).toInt(), q.value(1).toInt()}];
            x.depreciation += q.value(2).toDouble();
            x.kg += q.value(3).toDouble();
            x.kg_correction += q.value(4).toDouble();
            x.crowns += q.value(5).toDouble();
            x.crowns_correction += q.value(6).toDouble();
        }
        return sums;
    }

    void summed_depreciation() {
        const auto sums = month_sums();
        for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
            const auto [category, stable] = it.key();
            const double amount = it.value().depreciation;
            // Rounding serves the test only; the row keeps the exact amount. A sum of 0.4 is
            // skipped, while 0.6 is written as 0.6.
            if (std::round(amount) == 0) continue;
            const Movement m{DepreciationBlock, category, 0, stable, month_end(), 0, 0, 0, 0, amount,
                             summed_depreciation_number, 0, 0, QString(), cat3(category)};
            if (!write(m, depreciation_rule_movement)) no_rule_for(category, QStringLiteral("měsíční odpis"));
        }
    }

    void summed_gains() {
        const auto sums = month_sums();
        for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
            const auto [category, stable] = it.key();
            const Sums& x = it.value();
            // The two weights are rounded apart before they are added: 10.4 and 0.4 give 10, not
            // the 11 that rounding their sum would give.
            const double kg = std::round(x.kg) + std::round(x.kg_correction);
            // A row is left out only when all four parts are nil. Weights of 3 and -3 cancel to 0
            // kg but are still written, as are crowns without any weight.
            if (std::round(x.kg) == 0 && std::round(x.kg_correction) == 0 && std::fabs(x.crowns) <= 0.001 &&
                std::fabs(x.crowns_correction) <= 0.001)
                continue;
            const Movement m{GainBlock, category, month.gain_movement, stable, month_end(), 0, 0, kg, 0,
                             x.crowns + x.crowns_correction, summed_gain_number, 0, kg, QString(), cat3(category)};
            if (!write(m, month.gain_movement)) no_rule_for(category, QStringLiteral("měsíční přírůstek"));
        }
    }
};

} // namespace

DateValue last_day_of(int month, int year) { return DateValue::fromYmd(year, month, days_in_month(month, year)); }

std::array<int, 8> resolve_rule_accounts(const LivestockPostingRule& rule, const LivestockCodeLists& lists,
                                         int category, int stable, QStringList& errors) {
    const Category* c = account_line(lists.categories(), category);
    std::array<int, 8> out{};
    // The eight numbers are two sides of four: synthetic account, analytic account, centre and
    // output. In the first three places -1 means "take it from the category". A missing category
    // is a fault only where a side needs it, so a rule with fixed numbers throughout resolves
    // without one.
    for (int side = 0; side < 2; ++side) {
        const int* a = rule.accounts.data() + 4 * side;
        int* o = out.data() + 4 * side;
        for (int i = 0; i < 2; ++i) {
            if (a[i] != -1) {
                o[i] = a[i];
            } else if (c) {
                o[i] = i == 0 ? c->synthetic_account : c->analytic_account;
            } else {
                errors << QStringLiteral("Nelze dohledat účet pro kategorii %1.").arg(cat3(category));
            }
        }
        if (a[2] != -1) {
            o[2] = a[2];
        } else if (!c) {
            errors << QStringLiteral("Nelze dohledat středisko pro kategorii %1.").arg(cat3(category));
        } else if (const auto centre = centre_of_stable(c->stable_centres, stable)) {
            o[2] = *centre;
        } else {
            errors << QStringLiteral("Kategorie %1 nemá definované středisko pro stáj %2.").arg(cat3(category)).arg(stable);
        }
        // Zero or more is a fixed output, and the two special marks derive it from the stable: for
        // stable 5, -2 gives 305 and -3 gives 705. Other negative numbers take the category's
        // output.
        if (a[3] >= 0) {
            o[3] = a[3];
        } else if (a[3] == -2) {
            o[3] = 300 + stable;
        } else if (a[3] == -3) {
            o[3] = 700 + stable;
        } else if (c) {
            o[3] = c->output;
        } else {
            errors << QStringLiteral("Nelze dohledat výkon pro kategorii %1.").arg(cat3(category));
        }
    }
    return out;
}

PostingWork build_posting_work(store::Database& db, const LivestockCodeLists& lists, const PostingMonth& month,
                               const std::function<void(const QString&)>& status) {
    const auto say = [&](const char* text) {
        // Calling an empty std::function would throw, and the header lets callers leave `status`
        // out.
        if (status) status(QString::fromUtf8(text));
    };
    Builder b{db, lists, month, {}, {}, {}, 0};
    say("Kontroluji  zadané  účetní  předpisy.");
    b.work.errors = check_posting_rules(read_livestock_posting_rules(db, RuleOrder::ByCategory));
    if (!b.work.ok()) return b.work;
    // Read again in table order, because the rows of one movement are written in rule order and
    // the counter keeps that order through the sort.
    b.rules = read_livestock_posting_rules(db, RuleOrder::TableOrder);
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"Účtuji  zvířata  hromadná.", [&] { b.group_records(); }},
        {"Účtuji  zvířata  položková.", [&] { b.item_records(); }},
        {"Sumarizuji odpisy.", [&] { if (month.depreciation_summed) b.summed_depreciation(); }},
        {"Sumarizuji přírůstky.", [&] { if (month.gains_summed) b.summed_gains(); }},
    };
    for (const auto& [text, step] : steps) {
        say(text);
        step();
        if (!b.work.ok()) {
            // Rows written before the fault, also by earlier steps, are dropped so that no caller
            // can take a partial month for a whole one.
            b.work.rows.clear();
            return b.work;
        }
    }
    // Blocks come first because key layouts differ between them: group keys hold category,
    // movement and date, item keys category and inventory number. The counter settles equal keys,
    // so no two rows tie.
    std::stable_sort(b.work.rows.begin(), b.work.rows.end(), [](const PostingWorkRow& x, const PostingWorkRow& y) {
        if (x.block != y.block) return x.block < y.block;
        const int keys = QString::compare(x.sort_key, y.sort_key, Qt::CaseInsensitive);
        if (keys != 0) return keys < 0;
        return x.counter < y.counter;
    });
    return b.work;
}

} // namespace morvel::livestock
