/*
 * Turns the typed limit, sort and subtotal boxes into numeric limits, a check for repeated sort
 * boxes and the Czech header lines. UniversalLimits::of parses the limit boxes through box_number,
 * where a blank box falls back to kDefaults and a bad one throws ActionError. limits_line needs
 * both the entries and the limits made from them: the entries tell which boxes were filled, the
 * limits supply the numbers to print. The limit arrays and kDefaults are indexed by field code
 * minus 1.
 */
#include "ledger/core/outputs/universal_output_entries.h"

#include "ledger/core/books/book_texts.h"
#include "ledger/core/outputs/universal_output_fields.h"
#include "shared/core/action_error.h"

namespace morvel::ledger {

namespace {

// from and to only stand in for blank boxes; a typed number is not compared with them. decimal
// lets a fraction through, and box_label names the row in the error text.
struct Default {
    double from, to;
    bool decimal;
    const char* box_label;
};

// clang-format off
constexpr Default kDefaults[13] = {
    {1, 12, false, "1. Měsíc zúčtování"},
    {0, 99999999, false, "2. Účetní doklad"},
    {0, 99999999, false, "3. Datum zúčtování"},
    {-999999999999.99, 999999999999.99, true, "4. Účtovaná částka"},
    {0, 999, false, "5. SU"},
    {0, 999, false, "6. AU"},
    {0, 99, false, "7. Středisko"},
    {0, 999, false, "8. Výkon"},
    {0, 99999999, false, "9. Kalkulační jednotka"},
    {-999999999999.999, 999999999999.999, true, "10. NJ1"},
    {-999999999999.999, 999999999999.999, true, "11. NJ2"},
    {0, 999999999999, true, "12. Číslo faktury"},
    {0, 99999, false, "13. Dodav.-odběr."},
};
// clang-format on

double box_number(const QString& box, int index, double fallback) {
    const QString text = box.trimmed();
    if (text.isEmpty()) return fallback;
    // The date row takes digits alone, at most eight; other text drops through to the throw below.
    if (index == CodeDate - 1) {
        bool digits = true;
        for (QChar c : text) digits = digits && c.isDigit();
        if (digits && text.size() <= 8) return date_limit_number(text);
    } else {
        bool ok = false;
        const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        // A whole-number field rejects a fraction: "12,5" becomes 12.5, which differs from 12, so
        // it passes for the amount but throws for SU.
        if (ok && (kDefaults[index].decimal || value == double(qint64(value)))) return value;
    }
    throw ActionError(QStringLiteral("„%1“ v řádku „%2“ není platné číslo.")
                          .arg(text, QString::fromUtf8(kDefaults[index].box_label)));
}

bool filled(const QString& box) {
    return !box.trimmed().isEmpty();
}

QString limit_text(int index, double value) {
    switch (index + 1) {
    case CodeAmount: return amount_text(value);
    case CodeNj1:
    case CodeNj2:
    case CodeInvoice: return number_text(value);
    default: return QString::number(qint64(value));
    }
}

QString names_line(const std::array<QString, 4>& boxes, bool sort, const QString& none, const QString& lead) {
    QString text;
    for (int i = 0; i < 3; ++i)
        if (const UniversalField* f = universal_field(universal_code(boxes[size_t(i)])))
            text += QString::fromUtf8(sort ? f->sort_name : f->subtotal_name);
    // Tested on the boxes, not on the text: a filled box with an unknown code still gives the
    // lead, with no name after it.
    if (!filled(boxes[0]) && !filled(boxes[1]) && !filled(boxes[2])) return none;
    // Each name ends in its own separator of five characters, so the last one is cut off.
    if (text.endsWith(QStringLiteral("  -  "))) text.chop(5);
    return lead + text;
}

} // namespace

int date_limit_number(const QString& box) {
    // The pad also cuts text beyond eight characters. "31122024" gives 20241231, and "3112"
    // becomes "31120000" and gives 1231, so the results order by year, month, day.
    const QString text = box.trimmed().leftJustified(8, QLatin1Char('0'), true);
    return text.mid(4, 4).toInt() * 10000 + text.mid(2, 2).toInt() * 100 + text.left(2).toInt();
}

UniversalLimits UniversalLimits::of(const UniversalEntries& e) {
    UniversalLimits l;
    for (int i = 0; i < universal_field_count; ++i) {
        l.from[size_t(i)] = box_number(e.from[size_t(i)], i, kDefaults[i].from);
        l.to[size_t(i)] = box_number(e.to[size_t(i)], i, kDefaults[i].to);
    }
    // SU and AU form one key, so the pair is limited as a single range: SU 321 with AU blank on
    // both sides runs from 321000 to 321999.
    const auto account = [&](size_t end) {
        return qint64(end == 0 ? l.from[CodeSu - 1] : l.to[CodeSu - 1]) * 1000 +
               qint64(end == 0 ? l.from[CodeAu - 1] : l.to[CodeAu - 1]);
    };
    l.account_from = int(account(0));
    l.account_to = int(account(1));
    l.text = e.text.trimmed().isEmpty() ? QString() : e.text.toUpper();
    l.side = e.side;
    return l;
}

SortBoxFault check_sort_boxes(const UniversalEntries& e) {
    static const int pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    for (const auto& p : pairs) {
        const QString& a = e.sort[size_t(p[0])];
        // Equal blanks are allowed. With "7" in boxes 1 and 3 the message names 1 and 3 and box is
        // 2.
        if (filled(a) && a == e.sort[size_t(p[1])])
            return {QStringLiteral("V políčku %1 a %2 je zadaná stejná položka\npro třídění - nepřípustné.")
                        .arg(p[0] + 1)
                        .arg(p[1] + 1),
                    p[1]};
    }
    return {};
}

QString sort_line(const UniversalEntries& e) {
    return names_line(e.sort, true, QStringLiteral("NETŘÍDĚNO"), QStringLiteral("TŘÍDĚNO:  "));
}

QString subtotal_line(const UniversalEntries& e) {
    return names_line(e.groups, false, QStringLiteral("BEZ  SOUČTŮ"), QStringLiteral("SOUČTY  ZA:  "));
}

QString limits_line(const UniversalEntries& e, const UniversalLimits& l) {
    QString text;
    const auto part = [&](int index) {
        // One filled side prints both: month from 3 with a blank upper box reads "měsíc 3 až 12".
        if (!filled(e.from[size_t(index)]) && !filled(e.to[size_t(index)])) return;
        text += QString::fromUtf8(universal_field(index + 1)->limit_label) + limit_text(index, l.from[size_t(index)]) +
                QStringLiteral(" až ") + limit_text(index, l.to[size_t(index)]) + QStringLiteral(",  ");
    };
    // SU and AU are left out of both loops, since the account range between them shows the two
    // together.
    for (int i = 0; i < CodeSu - 1; ++i) part(i);
    if (filled(e.from[CodeSu - 1]) || filled(e.to[CodeSu - 1]) || filled(e.from[CodeAu - 1]) ||
        filled(e.to[CodeAu - 1])) {
        const auto account = [](int key) {
            return QStringLiteral("%1/%2").arg(key / 1000, 3, 10, QLatin1Char('0')).arg(key % 1000, 3, 10, QLatin1Char('0'));
        };
        text += QStringLiteral("účet ") + account(l.account_from) + QStringLiteral(" až ") + account(l.account_to) +
                QStringLiteral(",  ");
    }
    for (int i = CodeCentre - 1; i < universal_field_count; ++i) part(i);
    if (filled(e.text)) text += QStringLiteral("  Filtr: ") + e.text + QStringLiteral(",  ");
    if (e.side == UniversalSide::Debit) text += QStringLiteral("jen MD,  ");
    if (e.side == UniversalSide::Credit) text += QStringLiteral("jen DAL,  ");
    if (text.isEmpty()) return QStringLiteral("BEZ  OMEZENÍ");
    // Every piece added above ends in a comma and two spaces, which the last one must lose.
    text.chop(3);
    return QStringLiteral("OMEZENÍ:  ") + text;
}

} // namespace morvel::ledger
