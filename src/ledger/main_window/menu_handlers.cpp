#include "ledger/main_window/menu_handlers.h"

#include "ledger/windows/books/book_openers.h"
#include "ledger/windows/browse/new_journal_browse_window.h"
#include "ledger/windows/check/full_check_window.h"
#include "ledger/windows/costs/cost_openers.h"
#include "ledger/windows/outputs/output_openers.h"
#include "ledger/windows/parameter_statements/parameter_statements_window.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/firm/month_figures.h"
#include "ledger/core/firm/validation_lists.h"
#include "ledger/windows/ledger_windows.h"
#include "ledger/core/control/basic_parameters_action.h"
#include "ledger/main_window/ledger_main_window.h"
#include "ledger/main_window/ledger_messages.h"
#include "ledger/main_window/menu_actions.h"
#include "ledger/windows/recap/recapitulation_window.h"
#include "ledger/windows/saldo/offset_window.h"
#include "ledger/windows/saldo/saldo_openers.h"
#include "ledger/windows/vat/control_statement_window.h"
#include "ledger/windows/vat/ec_sales_list_window.h"
#include "ledger/windows/vat/vat_desk_window.h"
#include "ledger/windows/basic_parameters_window.h"
#include "ledger/windows/document_print_window.h"
#include "ledger/windows/firm_info_window.h"
#include "platform/path_resolver.h"
#include "shared/core/desktop_open.h"
#include "shared/core/ini_access.h"
#include "shared/core/module_state.h"
#include "shared/widgets/program_frame.h"

#include <QHash>

namespace morvel::ledger {

namespace {

using Handler = void (*)(LedgerMainWindow&);

bool ledger_holds(const LedgerSession& session, const QString& file) {
    return session.isOpen() && !find_entry(session.ledgerFolder, file).isEmpty();
}

void basic_parameters(LedgerMainWindow& w) {
    LedgerSession& session = w.session();
    auto& window = w.windows().get<BasicParametersWindow>();
    window.setEntry(basic_parameters_of(session), session.firmLabel);
    if (window.exec() != QDialog::Accepted) return;
    save_basic_parameters_of(session, window.entry());
    w.applyOrganisationType();
}

void firm_information(LedgerMainWindow& w) {
    LedgerSession& session = w.session();
    auto& window = w.windows().get<FirmInfoWindow>();
    window.setSetup(read_firm_setup(session.database()));
    if (window.exec() == QDialog::Accepted) write_firm_setup(session.database(), window.setup());
    w.refreshFirmLabel();
}

void monthly_posting(LedgerMainWindow& w) {
    LedgerSession& session = w.session();
    Nacti_osnovu(session);
    Nacti_vykony(session);
    Nacti_texty(session);
    Nacti_kalkulacni_jednotky(session);
    session.interrupted = false;
    Nacti_ucetni_pripady(session);
    if (!session.interrupted && show_recapitulation(&w, session)) open_monthly_posting(&w, session);
}

void cash_flow(LedgerMainWindow& w) {
    if (ledger_holds(w.session(), QStringLiteral("Cash_Flo.db"))) return open_cash_flow(&w, w.session());
    inform(QStringLiteral("Soubor \"CASH_FLO.DB\" nebyl nalezen - nelze pokračovat.\n\n"
                          "Soubor založíte volbou v OBSLUŽNÝCH."));
}

void business_statements(LedgerMainWindow& w) {
    if (ledger_holds(w.session(), QStringLiteral("VykazyH.db"))) return open_business_statements(&w, w.session());
    inform(QStringLiteral("Nenalezen soubor výkazů pro tento rok."));
}

// The outputs have no firm guard of their own; their books need the firm.
void ledger_outputs(LedgerMainWindow& w) {
    if (!w.session().isOpen()) return inform(no_firm_text());
    open_ledger_outputs(&w, w.session());
}

template <void (*open)(QWidget*, LedgerSession&)> void opener(LedgerMainWindow& w) {
    open(&w, w.session());
}

// The contributory statements have no firm guard of their own; their figures need the firm.
template <void (*open)(QWidget*, LedgerSession&)> void contributory_statement(LedgerMainWindow& w) {
    if (!w.session().isOpen()) return inform(no_firm_text());
    open(&w, w.session());
}

const QHash<QString, Handler>& handlers() {
    static const QHash<QString, Handler> table{
        {QStringLiteral("acZakladniParametry"), basic_parameters},
        {QStringLiteral("acAdresarObchPartneru"), opener<open_address_book>},
        {QStringLiteral("acUcetniRozvrh"), opener<open_chart_of_accounts>},
        {QStringLiteral("acPovoleneVykony"), opener<open_permitted_outputs>},
        {QStringLiteral("acStrediska"), opener<open_cost_centres>},
        {QStringLiteral("acPredsazovaneTexty"), opener<open_prefilled_texts>},
        {QStringLiteral("acSouvztaznosti"), opener<open_account_pairs>},
        {QStringLiteral("acMesicniUctovani"), monthly_posting},
        {QStringLiteral("acProhlizeni"), opener<open_journal_browse>},
        {QStringLiteral("acTiskDokladu"), opener<open_document_print>},
        {QStringLiteral("acProhlizeniNove"), opener<open_new_journal_browse>},
        {QStringLiteral("acObratovaPredvaha"), opener<open_trial_balance>},
        {QStringLiteral("acTiskoveSestavy"), ledger_outputs},
        {QStringLiteral("acUniverzalniVystup"), opener<open_universal_output>},
        {QStringLiteral("acPohybyNaUctu"), opener<open_account_movement>},
        {QStringLiteral("acRocniPrevody"), opener<open_year_end_transfer>},
        {QStringLiteral("acVstupDoSaldokonta"), opener<open_saldo>},
        {QStringLiteral("acPohledavkyZavazky"), opener<open_receivables_books>},
        {QStringLiteral("acZapocty"), opener<open_offsets>},
        {QStringLiteral("acDohraniSouboru"), opener<open_journal_merge>},
        {QStringLiteral("acUplnaKontrola"), opener<open_full_check>},
        {QStringLiteral("acVstupDoKalkulaci"), opener<open_cost_calculation>},
        {QStringLiteral("acRozpusteniRezii"), opener<open_overhead_distribution>},
        {QStringLiteral("acNedokoncenaVyroba"), opener<open_work_in_progress>},
        {QStringLiteral("acNakladyMinulehoRoku"), opener<open_last_year_costs>},
        {QStringLiteral("acCiziMena"), opener<open_foreign_currency>},
        {QStringLiteral("acDPH"), opener<open_vat_desk>},
        {QStringLiteral("acKontrolniHlaseni"), opener<open_control_statement>},
        {QStringLiteral("acSouhrnneHlaseni"), opener<open_ec_sales_list>},
        {QStringLiteral("acCashFlow"), cash_flow},
        {QStringLiteral("acPodnikoveVykazy"), business_statements},
        {QStringLiteral("acRozvahaVykazZisku"), opener<open_parameter_statements>},
        {QStringLiteral("acRozvahaPrispevkova"), contributory_statement<open_contributory_balance>},
        {QStringLiteral("acVykazZS"), contributory_statement<open_contributory_income>},
        {QStringLiteral("acPortalEpo"), [](LedgerMainWindow&) { shell_open(portal_epo_address()); }},
        {QStringLiteral("acUpravitFirmu"), firm_information},
        {QStringLiteral("acKonec"), [](LedgerMainWindow& w) {
             if (!w.leaveFirmList()) w.close();
         }},
    };
    return table;
}

} // namespace

QString portal_epo_address() {
    return read_ini_string(module_state().morvel_ini_path(), QStringLiteral("system"),
                           QStringLiteral("portal_epo"),
                           QStringLiteral("https://adisspr.mfcr.cz/pmd/epo/formulare"));
}

void run_menu_handler(const QString& action_name, LedgerMainWindow& window) {
    if (const Handler handler = handlers().value(action_name))
        handler(window);
    else
        inform(not_available_text());
}

} // namespace morvel::ledger
