#include "assets/core/posting/asset_posting_rules.h"

#include "assets/core/tables/asset_tables.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"

namespace morvel::assets {

QList<AssetPostingRule> list_posting_rules(store::Database& db) {
    store::Query q = db.query(QStringLiteral("SELECT Pocitadlo, Kod, U1, U2, U3, U4, U5, U6, U7, U8, Jaka_hodnota FROM "
                                             "pred_daz ORDER BY Kod, U1, U2, U3, U4, U5, U6, U7, U8, Pocitadlo"));
    QList<AssetPostingRule> rules;
    while (q.next()) {
        AssetPostingRule r;
        r.row = q.value(0).toLongLong();
        r.code = q.value(1).toInt();
        r.debit = {q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt()};
        r.credit = {q.value(6).toInt(), q.value(7).toInt(), q.value(8).toInt(), q.value(9).toInt()};
        r.value = q.value(10).toString();
        rules << r;
    }
    return rules;
}

qint64 save_posting_rule(store::Database& db, const AssetPostingRule& rule) {
    const QVariantHash values{{"Kod", rule.code},          {"U1", rule.debit.su},      {"U2", rule.debit.au},
                              {"U3", rule.debit.centre},   {"U4", rule.debit.output},  {"U5", rule.credit.su},
                              {"U6", rule.credit.au},      {"U7", rule.credit.centre}, {"U8", rule.credit.output},
                              {"Jaka_hodnota", rule.value}};
    if (rule.row == 0) return db.insert(posting_rules_table, values);
    update_asset_row(db, posting_rules_table, rule.row, values);
    return rule.row;
}

void delete_posting_rule(store::Database& db, qint64 row) {
    db.exec(QStringLiteral("DELETE FROM pred_daz WHERE Pocitadlo = ?"), {row});
}

QString posting_side_text(const AssetPostingRule::Side& side) {
    QString text = zero_pad(side.su, 3) + QLatin1Char('/') + zero_pad(side.au, 3);
    if (side.centre == -1) text += QStringLiteral("   -1");
    else text += side.centre != 0 ? QStringLiteral(" - ") + zero_pad(side.centre, 2) : QStringLiteral(" - ..");
    if (side.output == -1) text += QStringLiteral("    -1");
    else text += side.output != 0 ? QStringLiteral(" - ") + zero_pad(side.output, 3) : QStringLiteral(" - ...");
    return text;
}

} // namespace morvel::assets
