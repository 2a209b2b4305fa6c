/*
 * Reads, checks and stores the texts that tell which account a material group posts to for each
 * movement type. parse_posting_rule is the one judge of a text; the check before saving and the
 * search during posting both go through it. The editor works on a grid with one text per pair,
 * while the posting gets every stored text of a pair and takes the first readable one. Stored
 * order, given by Pocitadlo, therefore carries meaning.
 */
#include "stock/core/posting/posting_rules.h"

#include "platform/store/database.h"
#include "shared/core/text_format.h"
#include "stock/core/tables/stock_tables.h"

namespace morvel::stock {

namespace {

// A range running past the end of the text is a plain false, so callers need no length check of
// their own. Only 0 to 9 pass, not the digits of other scripts.
bool digits(const QString& text, int from, int count) {
    for (int i = from; i < from + count; ++i)
        if (i >= text.size() || text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) return false;
    return true;
}

QList<int> codes(store::Database& db, const QString& sql) {
    QList<int> out;
    store::Query q = db.query(sql);
    while (q.next()) out << q.value(0).toInt();
    return out;
}

} // namespace

// Reads from left to right with pos on the first character not yet used. For "501/05,1" the
// account is 501, the analytic 5 moves pos from 3 to 6, and the rest ",1" gives unit 1.
std::optional<PostingRule> parse_posting_rule(const QString& text, bool asset_column) {
    if (text.size() < 3 || !digits(text, 0, 3)) return std::nullopt;
    PostingRule rule;
    rule.account = text.left(3).toInt();
    int pos = 3;
    if (pos < text.size() && text[pos] == QLatin1Char('/')) {
        int n = 0;
        while (pos + 1 + n < text.size() && text[pos + 1 + n] != QLatin1Char(',')) ++n;
        // n counts the characters up to a comma or the end, so "501/" fails with 0 and "501/1234"
        // with 4.
        if (n < 1 || n > 3 || !digits(text, pos + 1, n)) return std::nullopt;
        rule.analytic = text.mid(pos + 1, n).toInt();
        pos += 1 + n;
    }
    if (pos < text.size()) {
        // What remains must be exactly a comma and one character: "501,12" is refused, and so is
        // any remainder on an asset account.
        if (asset_column || text.size() != pos + 2 || text[pos] != QLatin1Char(',')) return std::nullopt;
        const QChar unit = text[pos + 1];
        if (unit != QLatin1Char('1') && unit != QLatin1Char('2')) return std::nullopt;
        rule.naturalUnit = unit.digitValue();
    }
    return rule;
}

QStringList posting_rule_faults(const PostingRuleGrid& grid) {
    QStringList faults;
    for (const int group : grid.groups) {
        const QString asset = grid.cell(group, asset_rule_type);
        // Trimming serves only to recognise a blank cell. The parser sees the text as typed, so "
        // 501" with its leading space is a fault. A blank asset account is reported, a blank
        // movement cell is not.
        if (asset.trimmed().isEmpty())
            faults << QStringLiteral("Skupina %1 nemá zadaný majetkový účet.").arg(group);
        else if (!parse_posting_rule(asset, true))
            faults << QStringLiteral("CHYBA: skupina %1 - majetkový účet").arg(group);
        for (const int type : grid.movementTypes) {
            // Type 0 shares its key with the asset account, which has just been checked.
            if (type == asset_rule_type) continue;
            const QString text = grid.cell(group, type);
            if (!text.trimmed().isEmpty() && !parse_posting_rule(text, false))
                faults << QStringLiteral("CHYBA: skupina %1 - pohyb %2").arg(group).arg(type);
        }
    }
    return faults;
}

QMap<std::pair<int, int>, QStringList> read_posting_rule_texts(store::Database& db) {
    QMap<std::pair<int, int>, QStringList> rules;
    store::Query q = db.query(QStringLiteral("SELECT mat_sk, druh_poh, predpis FROM Pred_zas ORDER BY Pocitadlo"));
    while (q.next()) rules[{q.value(0).toInt(), q.value(1).toInt()}] << q.value(2).toString();
    return rules;
}

QMap<std::pair<int, int>, QString> read_posting_rules(store::Database& db) {
    QMap<std::pair<int, int>, QString> rules;
    const QMap<std::pair<int, int>, QStringList> texts = read_posting_rule_texts(db);
    // first() needs no check, since a key comes into the map only together with its first text.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) rules.insert(it.key(), it.value().first());
    return rules;
}

// With "50" and "501/1" stored for a pair, the second is taken; read_posting_rules would give the
// editor "50".
std::optional<PostingRule> first_valid_rule(const QStringList& texts, bool asset_column) {
    for (const QString& text : texts)
        if (const std::optional<PostingRule> rule = parse_posting_rule(text, asset_column)) return rule;
    return std::nullopt;
}

// For display only: the parser refuses an account of fewer than three digits.
QString posting_rule_shown_text(const QString& text) {
    int n = 0;
    while (n < text.size() && text[n] >= QLatin1Char('0') && text[n] <= QLatin1Char('9')) ++n;
    if (n == 0 || n >= 3) return text;
    return synthetic_account_text(text.left(n).toInt()) + text.mid(n);
}

PostingRuleGrid load_posting_rule_grid(store::Database& db) {
    PostingRuleGrid grid;
    grid.groups = codes(db, QStringLiteral("SELECT Skupina FROM Skupiny ORDER BY Skupina, Pocitadlo"));
    grid.movementTypes = codes(db, QStringLiteral("SELECT pohyb FROM druh_poh ORDER BY pohyb, Pocitadlo"));
    const QMap<std::pair<int, int>, QString> rules = read_posting_rules(db);
    for (auto it = rules.cbegin(); it != rules.cend(); ++it) {
        const auto [group, type] = it.key();
        // Keeps only cells the editor has a row and column for. Type 0 is let through separately,
        // as it need not be a listed movement type.
        if (grid.groups.contains(group) && (type == asset_rule_type || grid.movementTypes.contains(type)))
            grid.cells.insert(it.key(), it.value());
    }
    return grid;
}

// Stores the texts without checking them, so posting_rule_faults has to be run first.
void save_posting_rule_grid(store::Database& db, const PostingRuleGrid& grid) {
    db.transaction(
        [&] {
            // The whole table is emptied, so rules that the grid left out on loading are gone
            // after a save. The shared transaction keeps the old rules if an insert throws.
            db.exec(QStringLiteral("DELETE FROM Pred_zas"));
            for (const int group : grid.groups) {
                // The asset account goes first because the printed list takes a group's first
                // stored row for it. A listed type 0 is skipped to avoid writing it twice.
                QList<int> kinds{asset_rule_type};
                for (const int type : grid.movementTypes)
                    if (type != asset_rule_type) kinds << type;
                for (const int type : kinds) {
                    const QString text = grid.cell(group, type);
                    if (text.trimmed().isEmpty()) continue;
                    db.insert(posting_rules_table, {{QStringLiteral("mat_sk"), group},
                                                    {QStringLiteral("druh_poh"), type},
                                                    {QStringLiteral("predpis"), text}});
                }
            }
        },
        {posting_rules_table});
}

} // namespace morvel::stock
