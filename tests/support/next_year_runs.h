#pragma once
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "support/folder_state.h"

namespace morvel::test {

// A module's year end into the next year: the run's log and the next year's folder after it
// (test::folder_contents).
struct NextYearRun {
    QStringList steps;
    QMap<QString, QString> contents;
};

// The next year's firm folder as the ledger's year-end leaves it for a module to open: the
// module's folder and the ledger's files.
inline void make_next_year_ledger(const QString& ledger_folder, const QString& next_firm_folder, const QString& module) {
    QDir().mkpath(next_firm_folder + QLatin1Char('/') + module);
    QDir().mkpath(next_firm_folder + QStringLiteral("/Ucet"));
    for (const QString& name : QDir(ledger_folder).entryList(QDir::Files))
        QFile::copy(ledger_folder + QLatin1Char('/') + name, next_firm_folder + QStringLiteral("/Ucet/") + name);
}

// The next year a year end runs into: never opened, opened in the module's program first, or
// opened and then given one row a user typed.
enum class NextYear { NeverOpened, Opened, OpenedAndTyped };

template <class Run>
struct NextYearRuns {
    Run never, opened, typed;
};

// The year end run by `carry_into(NextYear)` (giving a NextYearRun) into each of the three.
template <class Carry>
auto carried_three_ways(Carry carry_into) {
    using Run = decltype(carry_into(NextYear::Opened));
    return NextYearRuns<Run>{carry_into(NextYear::NeverOpened), carry_into(NextYear::Opened),
                             carry_into(NextYear::OpenedAndTyped)};
}

// A year end into a next year opened in the program first carries what the opening wrote as if
// the year had never been opened, and succeeds. With one row a user typed into the table file
// `kept` (then holding `rows`, e.g. "5 záznamů"), only that file differs: the log keeps it, and
// its last line names it instead of the success.
template <class Run>
void expect_carried_as_into_unopened(const NextYearRuns<Run>& runs, const QString& kept, const QString& rows) {
    const NextYearRun &never = runs.never, &opened = runs.opened, &typed = runs.typed;
    ASSERT_EQ(never.steps.last(), "PŘEVOD BYL ÚSPĚŠNĚ UKONČEN.") << never.steps.join('\n').toStdString();
    EXPECT_EQ(opened.steps.last(), "PŘEVOD BYL ÚSPĚŠNĚ UKONČEN.") << opened.steps.join('\n').toStdString();
    EXPECT_EQ(differing_files(opened.contents, never.contents), "");

    const QString shown = kept.toUpper();
    EXPECT_TRUE(typed.steps.contains(QStringLiteral("Soubor \"%1\" již existuje a obsahuje %2, zůstává beze změny.").arg(shown, rows)))
        << typed.steps.join('\n').toStdString();
    EXPECT_EQ(typed.steps.last(), QStringLiteral("POZOR: PŘEVOD NEBYL ÚPLNÝ. Nepřevedeno, protože nový rok již obsahuje "
                                                 "data, ponechána beze změny: %1 (%2).").arg(shown, rows));
    EXPECT_EQ(differing_files(typed.contents, never.contents), kept.toStdString());
}

} // namespace morvel::test
