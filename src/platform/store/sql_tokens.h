#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace morvel::store {

struct SqlToken {
    enum Kind { Space, Comment, Word, Quoted, String, Number, Punct };
    Kind kind;
    QString text;
    int start = 0;
    int end = 0;

    bool isWord(const char* keyword) const {
        return kind == Word && text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
    }
    bool isPunct(QChar c) const { return kind == Punct && text.size() == 1 && text[0] == c; }
    // The identifier a Word or Quoted token names, without its quotes.
    QString identifier() const;
};

// Splits a statement into tokens, keeping quotes and comments intact so that it can be put
// together again unchanged apart from the tokens a caller replaces.
QList<SqlToken> tokenize_sql(const QString& sql);

// A table named by a statement: where it stands and how it was written ("Uctovano.db" -> "Uctovano").
struct TableReference {
    QString name;      // stem without ".db"
    int firstToken = 0;
    int lastToken = 0; // inclusive: a bare `uctovano.db` spans three tokens
    bool indexQualifier = false;  // the `t` of "DROP INDEX t.idx"
};

// The tables a statement names after FROM, JOIN, INTO, UPDATE, TABLE and ON (of CREATE INDEX),
// including comma-separated FROM lists and sub-queries.
QList<TableReference> find_table_references(const QList<SqlToken>& tokens);

// Whether a statement starts with CREATE, ALTER or DROP; read from its first word alone, so that
// rows written one statement each are not tokenised to learn that they are not layout changes.
bool starts_layout_statement(QStringView sql);

// The first words of a statement in upper case ("SELECT", "CREATE TABLE", "ALTER TABLE").
QString statement_kind(const QList<SqlToken>& tokens);

// Re-assembles the statement with each reference replaced by what `replace` returns
// (nullopt keeps the text as written).
QString rewrite_table_references(const QList<SqlToken>& tokens, const QList<TableReference>& refs,
                                 const std::function<std::optional<QString>(const TableReference&)>& replace);

QString quote_identifier(const QString& name);

} // namespace morvel::store
