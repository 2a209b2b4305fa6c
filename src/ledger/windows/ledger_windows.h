#pragma once
#include <QWidget>
#include <optional>

namespace morvel::ledger {

struct LedgerSession;

// The task windows the main menu opens. Each opener creates its window on first use, keeps it
// until the program ends (the main window `owner` is its parent) and shows it modally.
void open_monthly_posting(QWidget* owner, LedgerSession& session);   // acMesicniUctovani: TForm12 entry
void open_journal_browse(QWidget* owner, LedgerSession& session);    // acProhlizeni: TForm13
void open_recapitulation(QWidget* owner, LedgerSession& session);    // recapitulation of posted items
void open_account_balances(QWidget* owner, LedgerSession& session);  // account balances
void open_address_book(QWidget* owner, LedgerSession& session);      // acAdresarObchPartneru: TFAdresy
// TFAdresy with "Vybrat": the chosen partner's number; nothing when left without a choice.
std::optional<int> choose_partner(QWidget* owner, LedgerSession& session);
void open_chart_of_accounts(QWidget* owner, LedgerSession& session); // acUcetniRozvrh: TForm156
void open_permitted_outputs(QWidget* owner, LedgerSession& session); // acPovoleneVykony: TForm5
void open_cost_centres(QWidget* owner, LedgerSession& session);      // acStrediska: TForm7
void open_prefilled_texts(QWidget* owner, LedgerSession& session);   // acPredsazovaneTexty: TForm8
void open_account_pairs(QWidget* owner, LedgerSession& session);     // acSouvztaznosti: TForm110
// TForm99 over Kalk_jed, created first when the ledger folder has none.
void open_calculation_units(QWidget* owner, LedgerSession& session);
void open_year_end_transfer(QWidget* owner, LedgerSession& session); // acRocniPrevody: TForm79
void open_journal_merge(QWidget* owner, LedgerSession& session);     // acDohraniSouboru: TForm52
void open_business_statements(QWidget* owner, LedgerSession& session); // acPodnikoveVykazy: TForm152
void open_cash_flow(QWidget* owner, LedgerSession& session);           // acCashFlow: TForm113
void open_contributory_balance(QWidget* owner, LedgerSession& session); // acRozvahaPrispevkova: TFRozvaha
void open_contributory_income(QWidget* owner, LedgerSession& session);  // acVykazZS: TFVykaz
// TForm110 with "Vybrat" shown: the chosen template number as decimal text, empty when none.
QString pick_account_pair_template(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
