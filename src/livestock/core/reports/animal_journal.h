#pragma once
#include "livestock/core/reports/herd_selection.h"
#include "platform/date_value.h"

#include <QList>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

class LivestockCodeLists;

struct JournalOptions {
    bool gains_summed = true;        // "Sumárně": the month's gains in one line per category and stable
    bool corrections_added = true;   // "Sčítat s korekcí"
    int gain_movement = 0, increase_movement = 0;  // of the control record
    int year = 2000;
};

// One movement of the month. Group rows keep their pieces, kilograms and crowns; an animal's
// entry is +1 piece with its values, its removal -1 with minus the values it left with; gain and
// value-increase lines move kilograms and crowns only. Summed gains have movement -1.
struct JournalLine {
    int stable = 0, category = 0, movement = 0;
    qint64 document = 0;
    DateValue date;   // none for value increases of the breeding herd
    QString text;
    bool item = false;
    qint64 number = 0;  // inventory number (a whole ear tag); -999 for summed gains, 0 for group rows
    int pieces = 0;
    double kg = 0, kg_correction = 0;
    double value = 0, value_correction = 0;
    double price = 0;
    // The stock after the line.
    int stock_pieces = 0;
    double stock_kg = 0, stock_value = 0, stock_price = 0;
};

// The lines of one category in one stable, opened by its stock at the 1st of the month.
struct JournalSection {
    int stable = 0, category = 0;
    int opening_pieces = 0;
    double opening_kg = 0, opening_value = 0, opening_price = 0;
    QList<JournalLine> lines;
    int change_pieces = 0;
    double change_kg = 0, change_value = 0;
};

// The journal of accounting month `month` by stable and category, lines by date (undated first)
// and in the order read.
QList<JournalSection> animal_journal(store::Database& db, const LivestockCodeLists& lists,
                                     const HerdSelection& selection, int month, const JournalOptions& options);

// "95" with corrections added, "100/-5" apart; ".." for nothing; "0/+5" for a correction alone.
QString journal_kg_text(double kg, double correction, bool corrections_added);
// The same for crowns, "..." for nothing.
QString journal_crowns_text(double value, double correction, bool corrections_added);

// TForm21 "DENÍK  ZVÍŘAT  -  březen 2026" on paper 380 × 297 mm.
report::Report animal_journal_report(const LivestockPrintHead& head, int month, const HerdSelection& selection);
report::DataSources animal_journal_sources(const QList<JournalSection>& sections, const LivestockCodeLists& lists,
                                           const JournalOptions& options);

} // namespace morvel::livestock
