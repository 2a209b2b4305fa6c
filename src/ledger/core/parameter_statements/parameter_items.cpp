/*
 * Turns a parameter text into items and decides by them whether an account belongs to a row.
 * parse_parameter_items sorts each piece into a kind and keeps its digit places as a mask.
 * account_key gives an account the same slashless form, and row_membership compares it with the
 * masks, kind by kind in a fixed order.
 */
#include "ledger/core/parameter_statements/parameter_items.h"

#include "ledger/core/parameter_statements/parameter_text.h"
#include "shared/core/text_format.h"

#include <optional>

namespace morvel::ledger {

namespace {

// Does not test the length; the caller must know that the text reaches from + count. In item_of
// the switch on the size ensures it.
bool digit_places(const QString& t, int from, int count) {
    for (int i = from; i < from + count; ++i)
        if (!((t[i] >= u'0' && t[i] <= u'9') || t[i] == u'*')) return false;
    return true;
}

bool synthetic_at(const QString& t, int at) { return digit_places(t, at, 3); }
bool analytic_at(const QString& t, int at) {
    return synthetic_at(t, at) && t[at + 3] == u'/' && digit_places(t, at + 4, 3);
}
// Leaves out the slash: "311/005" gives "311005", which lines up with account_key.
QString analytic_mask(const QString& t, int at) { return t.mid(at, 3) + t.mid(at + 4, 3); }

bool correction_mark(QChar c) { return c == u'K' || c == u'k'; }

// The length picks the possible forms and the marks decide among them: of four characters, "K311"
// is a correction and "311+" a condition. Any other length or character gives nothing.
std::optional<ParameterItem> item_of(const QString& t) {
    using Kind = ParameterItem::Kind;
    switch (t.size()) {
    case 3:
        if (synthetic_at(t, 0)) return ParameterItem{Kind::Accounts, t, false};
        break;
    case 4:
        if (correction_mark(t[0]) && synthetic_at(t, 1)) return ParameterItem{Kind::Accounts, t.mid(1), true};
        if (synthetic_at(t, 0) && t[3] == u'+') return ParameterItem{Kind::IfSyntheticDebit, t.left(3), false};
        if (synthetic_at(t, 0) && t[3] == u'-') return ParameterItem{Kind::IfSyntheticCredit, t.left(3), false};
        break;
    case 5:
        if (t[0] == u'(' && synthetic_at(t, 1) && t[4] == u')') return ParameterItem{Kind::Excluded, t.mid(1, 3), false};
        break;
    case 7:
        if (analytic_at(t, 0)) return ParameterItem{Kind::Accounts, analytic_mask(t, 0), false};
        break;
    case 8:
        if (correction_mark(t[0]) && analytic_at(t, 1)) return ParameterItem{Kind::Accounts, analytic_mask(t, 1), true};
        if (analytic_at(t, 0) && t[7] == u'+') return ParameterItem{Kind::IfAnalyticDebit, analytic_mask(t, 0), false};
        if (analytic_at(t, 0) && t[7] == u'-') return ParameterItem{Kind::IfAnalyticCredit, analytic_mask(t, 0), false};
        break;
    case 9:
        if (t[0] == u'(' && analytic_at(t, 1) && t[8] == u')')
            return ParameterItem{Kind::Excluded, analytic_mask(t, 1), false};
        break;
    default: break;
    }
    return std::nullopt;
}

} // namespace

// The items keep the order of the text, which row_membership relies on for plain items.
std::vector<ParameterItem> parse_parameter_items(const QString& parameter) {
    std::vector<ParameterItem> items;
    for (const ParameterPiece& piece : parameter_pieces(parameter))
        if (const auto item = item_of(parameter_item_text(piece.text))) items.push_back(*item);
    return items;
}

QString account_key(int synthetic, int analytic) {
    return zero_pad(synthetic, 3) + zero_pad(analytic, 3);
}

// A shorter mask works as a prefix, so "311" matches "311005". A key shorter than the mask never
// matches, which also keeps the index in range.
bool mask_matches(const QString& mask, const QString& key) {
    if (key.size() < mask.size()) return false;
    for (int i = 0; i < mask.size(); ++i)
        if (mask[i] != u'*' && mask[i] != key[i]) return false;
    return true;
}

// With the items of "311" and "(311/005)", key "311005" is excluded, while "311006" belongs as a
// plain account.
RowMembership row_membership(const std::vector<ParameterItem>& items, const QString& key) {
    using Kind = ParameterItem::Kind;
    const auto any = [&](Kind kind) {
        for (const ParameterItem& item : items)
            if (item.kind == kind && mask_matches(item.mask, key)) return true;
        return false;
    };
    if (any(Kind::Excluded)) return {};
    for (const Kind kind : {Kind::IfSyntheticDebit, Kind::IfSyntheticCredit, Kind::IfAnalyticDebit, Kind::IfAnalyticCredit})
        if (any(kind)) return {true, kind, false};
    // Here the text order counts: "311" before "K311" gives no correction mark.
    for (const ParameterItem& item : items)
        if (item.kind == Kind::Accounts && mask_matches(item.mask, key)) return {true, Kind::Accounts, item.correction};
    return {};
}

} // namespace morvel::ledger
