#include "platform/firebird/named_parameters.h"

namespace morvel::firebird {

namespace {

bool starts_name(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool continues_name(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// The index just past a quoted run that starts at `i` with `quote` (a doubled quote stays inside).
int past_quoted(const QString& sql, int i, QChar quote) {
    for (++i; i < sql.size(); ++i) {
        if (sql[i] != quote) continue;
        if (i + 1 < sql.size() && sql[i + 1] == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return static_cast<int>(sql.size());
}

} // namespace

NamedParameters parse_named_parameters(const QString& sql) {
    NamedParameters out;
    out.sql.reserve(sql.size());
    int i = 0;
    const int n = static_cast<int>(sql.size());
    while (i < n) {
        const QChar c = sql[i];
        int end = i + 1;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            end = past_quoted(sql, i, c);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            end = static_cast<int>(sql.indexOf(QLatin1Char('\n'), i));
            if (end < 0) end = n;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            end = static_cast<int>(sql.indexOf(QStringLiteral("*/"), i + 2));
            end = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && starts_name(sql[i + 1])) {
            end = i + 2;
            while (end < n && continues_name(sql[end])) ++end;
            out.positions[sql.mid(i + 1, end - i - 1).toLower()].append(out.count++);
            out.sql += QLatin1Char('?');
            i = end;
            continue;
        } else if (c == QLatin1Char('?')) {
            ++out.count;
        }
        out.sql += QStringView(sql).mid(i, end - i);
        i = end;
    }
    return out;
}

} // namespace morvel::firebird
