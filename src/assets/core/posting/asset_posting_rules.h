#pragma once
#include <QList>
#include <QString>
#include <array>

namespace morvel::store {
class Database;
}

namespace morvel::assets {

// What a rule posts: the event's acquisition value, or the net value only a disposal has.
inline const QString acquisition_value = QStringLiteral("POŘ");
inline const QString net_value = QStringLiteral("ZŮST");

// A posting rule of pred_daz: the debit and the credit side of an asset event whose code (placing
// code, disposal code or accounting group) is `code`. A centre or output of -1 stands for the
// asset's own.
struct AssetPostingRule {
    qint64 row = 0;
    int code = 0;
    struct Side {
        int su = 0, au = 0, centre = 0, output = 0;
    };
    Side debit, credit;
    QString value = acquisition_value;
};

// The rules in the order of their code and accounts.
QList<AssetPostingRule> list_posting_rules(store::Database& db);
// Writes a new rule (row 0) or over its row; returns the row.
qint64 save_posting_rule(store::Database& db, const AssetPostingRule& rule);
void delete_posting_rule(store::Database& db, qint64 row);

// A side as the rule print shows it: "022/000 - .. - ...", "   -1" for the asset's own centre.
QString posting_side_text(const AssetPostingRule::Side& side);

} // namespace morvel::assets
