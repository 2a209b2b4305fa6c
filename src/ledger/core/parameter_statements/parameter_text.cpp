/*
 * Cuts a parameter text into comma-separated pieces, tests each against the forms an item may
 * take, and looks a text over for an account. The syntax test works on the text cut or filled to
 * its fixed width, so the positions it returns count from 1 in that text. The search does no
 * cutting: it reads the parameter as given, characters past that width included.
 */
#include "ledger/core/parameter_statements/parameter_text.h"

#include "shared/core/text_format.h"

namespace morvel::ledger {

namespace {

bool digit(QChar c) { return c >= u'0' && c <= u'9'; }
bool digit_place(QChar c) { return digit(c) || c == u'*'; }
bool sign(QChar c) { return c == u'+' || c == u'-'; }

// "501", "5**": a synthetic account or its mask, first character a real digit.
bool synthetic_form(const QString& t, int at) {
    return digit(t[at]) && digit_place(t[at + 1]) && digit_place(t[at + 2]);
}
// "501/001": an analytic account or its mask.
bool analytic_form(const QString& t, int at) {
    return synthetic_form(t, at) && t[at + 3] == u'/' && digit_place(t[at + 4]) && digit_place(t[at + 5]) &&
           digit_place(t[at + 6]);
}

// "346/AE" of the business tables and "346/AÚ" of the contributory one, in either case; the
// statements read neither, but both tables carry them.
bool annex_subsidy_form(const QString& t) {
    if (!(digit(t[0]) && digit(t[1]) && digit(t[2]) && t[3] == u'/')) return false;
    const QString letters = t.mid(4).toUpper();
    return letters == QLatin1String("AE") || letters == QStringLiteral("AÚ");
}

// The length alone picks the form to test, which is also what lets the form helpers index
// characters without bounds checks. "501+" has four characters and must end in a sign; "(501)" has
// five and must have both brackets.
bool item_passes(const QString& t) {
    switch (t.size()) {
    // An empty item passes, so "501,,502" and a comma followed only by blanks raise no fault.
    case 0: return true;
    case 3: return synthetic_form(t, 0);
    case 4: return synthetic_form(t, 0) && sign(t[3]);
    case 5: return t[0] == u'(' && synthetic_form(t, 1) && t[4] == u')';
    case 6: return annex_subsidy_form(t);
    case 7: return analytic_form(t, 0);
    case 8: return analytic_form(t, 0) && sign(t[7]);
    case 9: return t[0] == u'(' && analytic_form(t, 1) && t[8] == u')';
    default: return false;
    }
}

} // namespace

std::vector<ParameterPiece> parameter_pieces(const QString& parameter) {
    const QString text = parameter.left(parameter_text_width).leftJustified(parameter_text_width, u' ');
    std::vector<ParameterPiece> pieces;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        // The last character closes a piece even without a comma. "501,5**" gives "501," at
        // position 1 and "5**" with its filling blanks at position 5.
        if (text[i] != u',' && i + 1 < text.size()) continue;
        pieces.push_back({start + 1, text.mid(start, i - start + 1)});
        start = i + 1;
    }
    return pieces;
}

QString parameter_item_text(const QString& piece) {
    QString item = piece;
    if (item.endsWith(u',')) item.chop(1);
    return trim_text(item);
}

std::optional<int> parameter_syntax_fault(const QString& jaky_vykaz, int row, const QString& parameter,
                                          StatementLayout layout) {
    if (is_blank(parameter)) return std::nullopt;
    const bool correction_allowed =
        is_business_layout(layout) && statement_letter(jaky_vykaz) == u'R' && row >= 1 && row <= 61;
    for (const ParameterPiece& piece : parameter_pieces(parameter)) {
        QString item = parameter_item_text(piece.text);
        // A lone K stays and fails by its length; blanks after the K are not trimmed, so "K 501"
        // fails too.
        if (correction_allowed && item.size() > 1 && (item[0] == u'K' || item[0] == u'k')) item.remove(0, 1);
        if (!item_passes(item)) return piece.position;
    }
    return std::nullopt;
}

bool parameter_mentions_account(const QString& parameter, const QString& search) {
    // "50" becomes "50*", which agrees with "501" and with "5**".
    const QString wanted = search.left(3).leftJustified(3, u'*');
    if (parameter.contains(wanted)) return true;
    const auto agrees = [](QChar a, QChar b) { return a == b || a == u'*' || b == u'*'; };
    // The window moves one character at a time, so "001" is also found in the analytic part of
    // "501/001".
    for (int i = 0; i + 3 <= parameter.size(); ++i) {
        const QChar a = parameter[i], b = parameter[i + 1], c = parameter[i + 2];
        if (digit(a) && digit_place(b) && digit_place(c) && a == wanted[0] && agrees(b, wanted[1]) &&
            agrees(c, wanted[2]))
            return true;
    }
    return false;
}

} // namespace morvel::ledger
