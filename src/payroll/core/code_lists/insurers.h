#pragma once
#include "payroll/core/queries/bank_details.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// Health insurers (numbers 0-50) and pension funds (51-99) of Zdr_poj, each with the bank
// details its premiums go to. Numbers need not be unique.
constexpr int highest_insurer_number = 50;
constexpr int highest_fund_number = 99;

struct Insurer {
    qint64 id = 0;  // Pocitadlo; 0 for a new entry
    int number = 0;
    QString name;
    BankDetails bank;  // bank code and constant symbol stored as numbers, 0 when blank
    QString code;      // Kod_zp
};

bool is_pension_fund(int number);
// "Číslo není v platném rozsahu." when the number does not suit the kind; empty otherwise.
QString insurer_number_fault(int number, bool pension_fund);
// The number a change of kind puts in its place, and the note shown with it.
int number_for_kind(int number, bool pension_fund);
QString kind_note(bool pension_fund);

// Every entry in number order (then order of entry).
QList<Insurer> read_insurers(store::Database& payroll);
// Writes a new entry (its id is set) or rewrites the entry of its id; throws ActionError for a
// number outside 0-99 or an entry deleted meanwhile.
void save_insurer(store::Database& payroll, Insurer& insurer);
void delete_insurer(store::Database& payroll, qint64 id);

// Zdr_poj of an older firm may lack its code column until the structure upgrade adds it.
void ensure_insurer_code_column(store::Database& payroll);

} // namespace morvel::payroll
