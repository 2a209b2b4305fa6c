#pragma once
#include <QHash>
#include <QList>
#include <QString>

namespace morvel::firebird {

// The engine knows only "?" markers; statements of the suite name their parameters (":zapsano").
// Each :name outside quoted texts, quoted identifiers and comments becomes "?"; a name used twice
// stands at both positions. Names ignore case, as identifiers do.
struct NamedParameters {
    QString sql;                           // the statement with "?" markers
    QHash<QString, QList<int>> positions;  // lower-case name -> 0-based marker positions
    int count = 0;                         // markers in the statement
};

NamedParameters parse_named_parameters(const QString& sql);

} // namespace morvel::firebird
