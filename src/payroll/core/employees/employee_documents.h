#pragma once
#include "platform/report/data_sources.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

struct FixedItem;

// The agreement to perform work ("Dohoda o provedení práce") as typed; the memo fields may carry
// the few tags a template draws.
struct WorkAgreement {
    QString represented;   // "Zastoupený"
    QString work;          // "Práce"
    QString place;         // "Místo výkonu práce"
    QString duration;      // "Délka trvání dohody"
    int hours = 0;         // "Rozsah práce"
    QString terms;         // "Další ujednání"
    QString signed_at;     // "Podepsáno v"
    double reward = 0;     // "Výše odměny", Kč an hour
    QString account;       // "Poslat na účet"
    QDate signed_on;
};

// What "Předvyplnit" puts into the empty duration and further terms.
extern const QString work_agreement_duration_text;
extern const QString work_agreement_terms_text;

// The seven values kept between openings in the firm's Data.ini, section mz_pracovnici_dpp;
// the reward and account are not kept.
void read_remembered_agreement(const QString& data_ini, WorkAgreement& agreement);
void remember_agreement(const QString& data_ini, const WorkAgreement& agreement);

// The lines of the error list; "Náhled" only while it is empty.
QStringList work_agreement_faults(const WorkAgreement& agreement);

// The reward and account of the employee's current fixed item: "ucet/0100" (empty without an account).
void fill_from_fixed_item(WorkAgreement& agreement, const FixedItem& item);

// "mz_dohoda_provedeni_prace": the agreement's variables for the employee, the firm as "firma".
report::DataSources work_agreement_sources(store::Database& payroll, int employee, const WorkAgreement& agreement,
                                           const ledger::FirmSetup& firm);

// The cards of those numbers in that order, every column of Os_karty (a number without a card
// is left out).
std::shared_ptr<report::MemoryDataset> employee_cards_dataset(store::Database& payroll, const QList<int>& numbers);

// The card prints: the cards under `dataset` ("karty_pracovniku", "Form183", "Form184"), the firm
// as "firma", the year as "roro"; the signature list adds "nadpis" ("Podpisová listina" when
// blank) and "text".
report::DataSources employee_cards_sources(store::Database& payroll, const QString& dataset, const QList<int>& numbers,
                                           int year, const ledger::FirmSetup& firm);
report::DataSources signature_list_sources(store::Database& payroll, const QList<int>& numbers, int year,
                                           const QString& heading, const QString& text, const ledger::FirmSetup& firm);

} // namespace morvel::payroll
