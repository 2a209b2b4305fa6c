/*
 * Cuts SQL text into tokens that join up to the same text again, finds the tokens that name
 * tables, and rebuilds the statement with those names replaced. A table reference holds indexes
 * into the token list, so the list given to rewrite_table_references must be the one that
 * find_table_references searched. That search first asks statement_kind whether it deals with
 * CREATE INDEX or DROP INDEX, where table names stand in other places. The check for layout
 * statements works on the raw text and needs no tokens.
 */
#include "platform/store/sql_tokens.h"

namespace morvel::store {

// Drops the first and last character of a Quoted token. Only doubled double quotes are folded, so
// "a""b" gives a"b, while a name in backticks or brackets keeps its inside as written.
QString SqlToken::identifier() const {
    if (kind != Quoted) return text;
    QString inner = text.mid(1, text.size() - 2);
    if (text.startsWith(QLatin1Char('"'))) inner.replace(QLatin1String("\"\""), QLatin1String("\""));
    return inner;
}

QList<SqlToken> tokenize_sql(const QString& sql) {
    QList<SqlToken> tokens;
    const int n = sql.size();
    int i = 0;
    // The end is exclusive, and both offsets count characters of the whole statement.
    auto push = [&](SqlToken::Kind kind, int start, int end) {
        tokens.append({kind, sql.mid(start, end - start), start, end});
    };
    // Each branch moves i forward by at least one character and pushes all it passed. That ends
    // the loop and leaves no gap between tokens, which the rebuilding relies on.
    while (i < n) {
        const QChar c = sql[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace()) ++i;
            push(SqlToken::Space, start, i);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
            // The newline is left out of the comment and starts the next Space token.
            push(SqlToken::Comment, start, i);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int close = sql.indexOf(QLatin1String("*/"), i + 2);
            // A comment that is never closed runs to the end of the text.
            i = close < 0 ? n : close + 2;
            push(SqlToken::Comment, start, i);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            while (i < n) {
                if (sql[i] == close) {
                    // A doubled closing quote belongs to the content, so 'it''s' stays one token.
                    // A bracket has no such escape and ends at the first "]". Without a closing
                    // quote the token takes the rest of the text.
                    if (close != QLatin1Char(']') && i + 1 < n && sql[i + 1] == close) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == QLatin1Char('\'') ? SqlToken::String : SqlToken::Quoted, start, i);
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_') || sql[i] == QLatin1Char('$'))) ++i;
            push(SqlToken::Word, start, i);
        } else if (c.isDigit()) {
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('.'))) ++i;
            // Letters are taken along, so 0x1F and 1e5 are single tokens. 1e-5 splits into "1e",
            // "-" and "5", which still join up unchanged.
            push(SqlToken::Number, start, i);
        } else {
            ++i;
            // One character per token: "<=" gives two.
            push(SqlToken::Punct, start, i);
        }
    }
    return tokens;
}

namespace {

// Returns t.size() when nothing but blanks and comments is left, so callers must check the index
// before they use it.
int next_significant(const QList<SqlToken>& t, int i) {
    while (i < t.size() && (t[i].kind == SqlToken::Space || t[i].kind == SqlToken::Comment)) ++i;
    return i;
}

bool is_name(const SqlToken& token) { return token.kind == SqlToken::Word || token.kind == SqlToken::Quoted; }

// Reads a table name at token i: `name`, `"name.db"`, or bare `name.db`.
std::optional<TableReference> read_reference(const QList<SqlToken>& t, int i, bool mayBeFunction) {
    if (i >= t.size() || !is_name(t[i])) return std::nullopt;
    TableReference ref;
    ref.firstToken = ref.lastToken = i;
    QString name = t[i].identifier();
    // Blanks and comments may stand around the dot, and the span up to lastToken then includes
    // them.
    const int dot = next_significant(t, i + 1);
    if (dot < t.size() && t[dot].isPunct(QLatin1Char('.'))) {
        const int ext = next_significant(t, dot + 1);
        if (ext < t.size() && t[ext].isWord("db")) {
            ref.lastToken = ext;
        } else {
            return std::nullopt;  // schema-qualified or column reference: not ours
        }
    } else if (mayBeFunction && dot < t.size() && t[dot].isPunct(QLatin1Char('('))) {
        return std::nullopt;  // a function call, not a table
    }
    // Needed for the quoted form, where the extension is inside the token; in the bare form it was
    // a token of its own.
    if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) name.chop(3);
    ref.name = name;
    return ref;
}

// Tells when a comma stops separating tables. In "FROM a, b ORDER BY x, y" the word ORDER closes
// the list, so y is not taken for a table.
bool ends_from_list(const SqlToken& token) {
    static const char* const stops[] = {"WHERE", "GROUP", "ORDER", "HAVING", "LIMIT", "UNION", "EXCEPT",
                                        "INTERSECT", "ON", "USING", "SET", "VALUES", "SELECT", "WINDOW"};
    for (const char* s : stops)
        if (token.isWord(s)) return true;
    return token.isPunct(QLatin1Char(')')) || token.isPunct(QLatin1Char(';'));
}

} // namespace

QList<TableReference> find_table_references(const QList<SqlToken>& t) {
    QList<TableReference> refs;
    const QString kind = statement_kind(t);
    // statement_kind leaves out UNIQUE, so CREATE UNIQUE INDEX is recognised too. In other
    // statements ON opens a join condition and must not be read as naming a table.
    const bool createIndex = kind.startsWith(QLatin1String("CREATE")) && kind.contains(QLatin1String("INDEX"));
    const bool dropIndex = kind == QLatin1String("DROP INDEX");
    bool inFromList = false;
    for (int i = 0; i < t.size(); ++i) {
        const SqlToken& tok = t[i];
        if (tok.kind == SqlToken::Space || tok.kind == SqlToken::Comment) continue;
        const bool opensName = tok.isWord("FROM") || tok.isWord("JOIN") || tok.isWord("INTO") ||
                               tok.isWord("UPDATE") || (tok.isWord("TABLE") && !dropIndex) ||
                               (createIndex && tok.isWord("ON"));
        const bool continuesList = inFromList && tok.isPunct(QLatin1Char(','));
        if (dropIndex && tok.isWord("INDEX")) {
            // DROP INDEX table.index: the qualifier names the table
            int j = next_significant(t, i + 1);
            // From IF the two steps pass over EXISTS and land on the index name or its qualifier.
            if (j < t.size() && t[j].isWord("IF")) j = next_significant(t, next_significant(t, j + 1) + 1);
            const int dot = next_significant(t, j + 1);
            if (j < t.size() && is_name(t[j]) && dot < t.size() && t[dot].isPunct(QLatin1Char('.'))) {
                QString name = t[j].identifier();
                if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) name.chop(3);
                // Only the qualifier is recorded, so a rewrite leaves the dot and the index name
                // alone. DROP INDEX without a qualifier yields no reference.
                refs.append({name, j, j, true});
            }
            continue;
        }
        if (!opensName && !continuesList) {
            if (inFromList && ends_from_list(tok)) inFromList = false;
            continue;
        }
        inFromList = tok.isWord("FROM") || tok.isWord("JOIN") || continuesList;
        int j = next_significant(t, i + 1);
        if (tok.isWord("TABLE") && j < t.size() && t[j].isWord("IF")) {
            j = next_significant(t, j + 1);                              // NOT or EXISTS
            if (j < t.size() && t[j].isWord("NOT")) j = next_significant(t, j + 1);
            j = next_significant(t, j + 1);
        }
        if (tok.isWord("INTO") || tok.isWord("UPDATE")) {
            // INSERT OR REPLACE INTO / UPDATE OR IGNORE: skip the conflict clause
            if (j < t.size() && t[j].isWord("OR")) j = next_significant(t, next_significant(t, j + 1) + 1);
        }
        // Only names in a FROM list can be table functions. After INTO a parenthesis opens the
        // column list, as in "INSERT INTO t (a, b)", and t is still a table.
        const bool fromList = tok.isWord("FROM") || tok.isWord("JOIN") || continuesList;
        if (auto ref = read_reference(t, j, fromList)) {
            refs.append(*ref);
            // Continues after the name. When no name was read, as at the parenthesis of a
            // sub-query, i stays and the loop walks inside, where the inner FROM is found.
            i = ref->lastToken;
        }
    }
    return refs;
}

bool starts_layout_statement(QStringView sql) {
    qsizetype i = 0;
    const qsizetype n = sql.size();
    // Passes any run of blanks and comments before the first word; an unclosed comment leaves an
    // empty word, which matches no keyword.
    for (;;) {
        while (i < n && sql[i].isSpace()) ++i;
        if (sql.mid(i, 2) == QLatin1String("--")) {
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 2;
        } else {
            break;
        }
    }
    qsizetype end = i;
    while (end < n && (sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('_'))) ++end;
    // The whole word is compared, so CREATED does not pass for CREATE.
    const QStringView word = sql.mid(i, end - i);
    for (const char* keyword : {"CREATE", "ALTER", "DROP"})
        if (word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString statement_kind(const QList<SqlToken>& t) {
    QStringList words;
    for (const SqlToken& tok : t) {
        if (tok.kind == SqlToken::Space || tok.kind == SqlToken::Comment) continue;
        if (tok.kind != SqlToken::Word) break;
        const QString w = tok.text.toUpper();
        if (w == QLatin1String("UNIQUE") || w == QLatin1String("TEMP") || w == QLatin1String("TEMPORARY")) continue;
        words << w;
        // CREATE, DROP and ALTER take a second word, others stand alone: "CREATE TEMP TABLE t"
        // gives "CREATE TABLE", "select a" gives "SELECT". A statement that opens with punctuation
        // gives an empty text.
        if (words.size() == 2 || (words.size() == 1 && w != QLatin1String("CREATE") && w != QLatin1String("DROP") &&
                                  w != QLatin1String("ALTER")))
            break;
    }
    return words.join(QLatin1Char(' '));
}

// Walks tokens and references side by side, so the references must be sorted by firstToken and
// must not overlap, as find_table_references returns them.
QString rewrite_table_references(const QList<SqlToken>& tokens, const QList<TableReference>& refs,
                                 const std::function<std::optional<QString>(const TableReference&)>& replace) {
    QString out;
    int ref = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        if (ref < refs.size() && refs[ref].firstToken == i) {
            const auto replacement = replace(refs[ref]);
            if (replacement) {
                out += *replacement;
                // Jumps to the last token of the name, so the ".db" of a bare name goes away with
                // it.
                i = refs[ref].lastToken;
                ++ref;
                continue;
            }
            ++ref;
        }
        out += tokens[i].text;
    }
    return out;
}

// The reverse of identifier() for double quotes: a"b becomes "a""b".
QString quote_identifier(const QString& name) {
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace morvel::store
