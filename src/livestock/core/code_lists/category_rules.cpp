/*
 * Checks the four coded rules of a category and turns them into numbers or readable lines. Rules A
 * and B are lists of fixed-width numbers, and rules C and D are lists of items that may also be
 * ranges. Each check looks at the form first and, for A to C, asks the code lists about the
 * numbers only when the form is right, because the number readers cut the text by position. The
 * checks append to the caller's findings and return whether the rule passed. The decoders don't
 * check first and work on stored rules as they are.
 */
#include "livestock/core/code_lists/category_rules.h"

#include "livestock/core/code_lists/livestock_code_lists.h"

namespace morvel::livestock {

namespace {

// Positions in messages count from 1, as a user would count the typed characters.
QString at_position(const QString& rule_letter, int position, const QString& want) {
    return rule_letter + QStringLiteral(": na pozici ") + QString::number(position) + QStringLiteral(" musí být ") +
           want + QLatin1Char('.');
}

// A rule of fixed-width numbers separated by commas (A: width 2, B: width 3).
bool check_number_list(const QString& rule, int width, const QString& letter, QStringList& findings) {
    // Each number takes its width plus a comma, and the last has no comma, so the remainder must
    // equal the width. With width 2, "01,05" has 5 characters and 5 % 3 is 2; "01," leaves 0 and
    // fails, as does an empty rule.
    const int step = width + 1;
    if (rule.size() % step != width) {
        findings << letter + QStringLiteral(": zadání nemá správnou délku.");
        return false;
    }
    bool passed = true;
    // Goes on after a wrong character, so one pass reports every bad position.
    for (int p = 1; p <= rule.size(); ++p) {
        const QChar c = rule.at(p - 1);
        const bool separator_place = p % step == 0;
        if (separator_place && c != QLatin1Char(',')) {
            findings << at_position(letter, p, QStringLiteral("oddělovač"));
            passed = false;
        } else if (!separator_place && !c.isDigit()) {
            findings << at_position(letter, p, QStringLiteral("číslice"));
            passed = false;
        }
    }
    return passed;
}

// Relies on a rule that passed check_number_list: the commas are skipped by position, not looked
// for. "01,05" is read at 0 and 3.
QList<int> numbers_of_list(const QString& rule, int width) {
    QList<int> numbers;
    for (int p = 0; p + width <= rule.size(); p += width + 1) numbers << rule.mid(p, width).toInt();
    return numbers;
}

// An item of rule C or D with the position of its first character.
struct Item {
    QString text;
    int position;
};

// "01,05-07" gives "01" at position 1 and "05-07" at 4. An empty part between commas stays as an
// empty item, and an empty rule gives one such item, so callers handle emptiness themselves.
QList<Item> items_of(const QString& rule) {
    QList<Item> items;
    int position = 1;
    for (const QString& text : rule.split(QLatin1Char(','))) {
        items << Item{text, position};
        position += int(text.size()) + 1;
    }
    return items;
}

// Checks an item against a pattern: 'd' a digit, any other character itself.
bool matches_pattern(const Item& item, const QString& pattern, const QString& letter, QStringList& findings) {
    bool passed = true;
    // The item must be at least as long as the pattern, since its characters are read by index;
    // check_items compares the lengths first. A wrong second character of an item at position 4 is
    // reported at 5.
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar want = pattern.at(i), got = item.text.at(i);
        const bool ok = want == QLatin1Char('d') ? got.isDigit() : got == want;
        if (ok) continue;
        const QString name = want == QLatin1Char('d')   ? QStringLiteral("číslice")
                             : want == QLatin1Char('-') ? QStringLiteral("pomlčka")
                                                        : QStringLiteral("dvojtečka");
        findings << at_position(letter, item.position + i, name);
        passed = false;
    }
    return passed;
}

bool check_items(const QString& rule, const QStringList& patterns, const QString& letter, QStringList& findings) {
    bool passed = true;
    for (const Item& item : items_of(rule)) {
        bool known = false;
        for (const QString& pattern : patterns) {
            // The length alone chooses the pattern, so the patterns of one rule must differ in
            // length; otherwise an item would have to match several.
            if (item.text.size() != pattern.size()) continue;
            known = true;
            // The match stands before `&& passed` so that it still runs, and adds its findings,
            // after an earlier item has failed.
            passed = matches_pattern(item, pattern, letter, findings) && passed;
        }
        if (!known) {
            findings << letter + QStringLiteral(": chybná struktura na pozici ") + QString::number(item.position);
            passed = false;
        }
    }
    return passed;
}

// Strips only trailing spaces, so a padded name doesn't lengthen the printed line.
QString trimmed_name(const QString& name) {
    QString s = name;
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

} // namespace

bool check_movements_rule(const QString& rule, const LivestockCodeLists& lists, QStringList& findings) {
    if (!check_number_list(rule, 2, QStringLiteral("A"), findings)) {
        findings << QStringLiteral("A: nepovolená struktura pohybů.");
        return false;
    }
    bool passed = true;
    for (int number : numbers_of_list(rule, 2)) {
        if (lists.movement_exists(number)) continue;
        findings << QStringLiteral("A: pohyb %1 není definovaný.").arg(number);
        passed = false;
    }
    return passed;
}

bool check_transfers_rule(const QString& rule, int own_category, const LivestockCodeLists& lists,
                          QStringList& findings) {
    if (!check_number_list(rule, 3, QStringLiteral("B"), findings)) {
        findings << QStringLiteral("B: nepovolená struktura kategorií.");
        return false;
    }
    bool passed = true;
    for (int k : numbers_of_list(rule, 3)) {
        // One finding a number: the first that applies.
        if (k == own_category)
            findings << QStringLiteral("B: převáděná kategorie je shodná s výchozí.");
        else if (k % 100 == 0)
            findings << QStringLiteral("B: převáděná kategorie určuje skupinu.");
        else if (k / 100 != own_category / 100)
            findings << QStringLiteral("B: převáděná kategorie patří jiné skupině.");
        else if (!lists.category_exists(k))
            findings << QStringLiteral("B: kategorie %1 není definovaná.").arg(k);
        else
            continue;
        passed = false;
    }
    return passed;
}

bool check_stables_rule(const QString& rule, const LivestockCodeLists& lists, QStringList& findings) {
    // An item has 2 or 5 characters and each comma adds one, so a right length leaves 2 after
    // division by 3: "01,02-04" has 8. A wrong length skips the item check.
    bool passed = rule.size() % 3 == 2;
    if (!passed)
        findings << QStringLiteral("C: zadání nemá správnou délku.");
    else
        passed = check_items(rule, {QStringLiteral("dd"), QStringLiteral("dd-dd")}, QStringLiteral("C"), findings);
    if (!passed) {
        findings << QStringLiteral("C: nepovolená struktura stájí.");
        return false;
    }
    // Ranges are expanded first, so "05-07" needs stables 5, 6 and 7 all to be defined.
    for (int stable : stables_of_rule(rule)) {
        if (lists.stable_exists(stable)) continue;
        findings << QStringLiteral("C: stáj %1 není definovaná.").arg(stable);
        passed = false;
    }
    return passed;
}

// Only the form is checked; neither the stables nor the centres are looked up.
bool check_centres_rule(const QString& rule, QStringList& findings) {
    if (check_items(rule, {QStringLiteral("dd:dd"), QStringLiteral("dd-dd:dd")}, QStringLiteral("D"), findings))
        return true;
    findings << QStringLiteral("D: nepovolená struktura \"středisko-stáj\".");
    return false;
}

// Items of other lengths are skipped silently, so a caller that needs to know about them must look
// at the lengths itself.
QList<int> stables_of_rule(const QString& rule) {
    QList<int> stables;
    for (const Item& item : items_of(rule)) {
        if (item.text.size() == 2) {
            stables << item.text.toInt();
        } else if (item.text.size() == 5) {
            for (int s = item.text.left(2).toInt(), last = item.text.right(2).toInt(); s <= last; ++s) stables << s;
        }
    }
    return stables;
}

QStringList decode_movements_rule(const QString& rule, const LivestockCodeLists& lists) {
    QStringList lines;
    // Steps over two digits and a comma without testing the comma; a single leftover character at
    // the end is ignored.
    for (int p = 0; p + 1 < rule.size(); p += 3) {
        const QString code = rule.mid(p, 2);
        lines << code + QStringLiteral(" - ") + trimmed_name(lists.movement_name(code.toInt()));
    }
    return lines;
}

QStringList decode_transfers_rule(const QString& rule, const LivestockCodeLists& lists) {
    QStringList lines;
    // The step is 4 here, three digits and a comma.
    for (int p = 0; p + 1 < rule.size(); p += 4) {
        const QString code = rule.mid(p, 3);
        lines << code + QStringLiteral(" - ") + trimmed_name(lists.category_name(code.toInt()));
    }
    return lines;
}

// `faulty` is optional and is reset on entry, so it reflects this call alone. Items of a wrong
// length set it and are left out, while the rest are still decoded.
QStringList decode_stables_rule(const QString& rule, const LivestockCodeLists& lists, bool* faulty) {
    QStringList lines;
    if (faulty) *faulty = false;
    if (rule.isEmpty()) return lines;
    for (const Item& item : items_of(rule)) {
        if (item.text.size() != 2 && item.text.size() != 5) {
            if (faulty) *faulty = true;
            continue;
        }
        // The item holds no comma, so it can be passed on as a rule of its own; a range gives one
        // line for each stable.
        for (int stable : stables_of_rule(item.text))
            lines << QStringLiteral("%1 - ").arg(stable, 2, 10, QLatin1Char('0')) + trimmed_name(lists.stable_name(stable));
    }
    return lines;
}

// A range stays one line here, unlike in rule C: "01-04:12" is cut at 0, 3 and 6 into stables 01
// to 04 and centre 12. Only the length is tested, not the separators.
QStringList decode_centres_rule(const QString& rule, bool* faulty) {
    QStringList lines;
    if (faulty) *faulty = false;
    if (rule.isEmpty()) return lines;
    for (const Item& item : items_of(rule)) {
        const QString& t = item.text;
        if (t.size() == 5)
            lines << QStringLiteral("stáj ") + t.left(2) + QStringLiteral(" ---> středisko ") + t.mid(3, 2);
        else if (t.size() == 8)
            lines << QStringLiteral("stáj ") + t.left(2) + QStringLiteral(" až ") + t.mid(3, 2) +
                         QStringLiteral(" ---> středisko ") + t.mid(6, 2);
        else if (faulty)
            *faulty = true;
    }
    return lines;
}

} // namespace morvel::livestock
