#include "demo/ledger/demo_ledger_files.h"

#include "demo/ledger/demo_code_lists.h"
#include "demo/ledger/demo_costs.h"
#include "demo/ledger/demo_journal.h"
#include "demo/ledger/demo_vat_quarter.h"
#include "ledger/core/code_lists/cost_centre_derivation.h"
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/tables/ledger_tables.h"
#include "ledger/core/vat/vat_analytic_accounts.h"
#include "platform/store/database.h"
#include "shared/core/vat_rates.h"

#include <QFileInfo>

namespace morvel::demo {

namespace {

ledger::LedgerControlRecord demo_control_record() {
    ledger::LedgerControlRecord control;
    control.cost_range1_from = 500;
    control.cost_range1_to = 599;
    control.revenue_range1_from = 600;
    control.revenue_range1_to = 699;
    control.customer_vat_accounts[0] = 311;
    control.supplier_vat_accounts[0] = 321;
    control.customers_account = 311;
    control.suppliers_account = 321;
    control.vat_account = 343;
    control.cash_account = 211;
    return control;
}

// 343/<rate> as the invoice posting credits it, and 343/<rate + 100..400> for the kinds of supply
// the VAT return reads from the analytic account.
void add_vat_analytics(store::Database& db, const VatRateSet& rates) {
    for (const ledger::VatAnalyticAccount& a : ledger::vat_analytic_accounts(rates)) {
        const bool listed =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova WHERE Su = 343 AND Au = ?"), {a.au}).toInt() > 0;
        if (listed) continue;
        QVariantHash row{{QStringLiteral("Su"), 343},
                         {QStringLiteral("Au"), a.au},
                         {QStringLiteral("Nazev"), a.name},
                         {QStringLiteral("Aktivni"), QStringLiteral("AP")}};
        for (int i = 1; i <= 10; ++i) row.insert(QStringLiteral("St%1").arg(i), i == 1 ? 0 : -1);
        row.insert(QStringLiteral("Stod"), -1);
        row.insert(QStringLiteral("Stdo"), -1);
        db.insert(QStringLiteral("Osnova"), row);
    }
}

// An analytic account under its synthetic one, taking the synthetic's kind and permitted centres.
void add_analytic_account(store::Database& db, int su, int au, const QString& name) {
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova WHERE Su = ? AND Au = ?"), {su, au}).toInt() > 0) return;
    QStringList copied{QStringLiteral("Aktivni"), QStringLiteral("Priznani"), QStringLiteral("Stod"),
                       QStringLiteral("Stdo")};
    for (int i = 1; i <= 10; ++i) copied << QStringLiteral("St%1").arg(i);
    const QString columns = copied.join(QStringLiteral(", "));
    db.exec(QStringLiteral("INSERT INTO Osnova (Su, Au, Nazev, %1) SELECT Su, ?, ?, %1 FROM Osnova "
                           "WHERE Su = ? AND Au = 0")
                .arg(columns),
            {au, name, su});
}

// The analytic accounts the registers, the store and the payroll post to: the asset register's
// buildings and movables, the herd's categories, the store's groups, the insurers and the pension
// fund, so that the full check finds each posting's account in the chart.
const struct {
    int su, au;
    const char* name;
} kModuleAnalytics[] = {
    {21, 1, "Stavby - budovy"},
    {21, 2, "Stavby - zemědělské stavby"},
    {21, 3, "Stavby - inženýrské a ostatní stavby"},
    {22, 1, "Stroje - energetické a hnací"},
    {22, 2, "Stroje - pracovní a přípojné"},
    {22, 3, "Zařízení živočišné výroby"},
    {22, 4, "Dopravní prostředky"},
    {22, 5, "Výpočetní a kancelářská technika"},
    {22, 6, "Ostatní movité věci"},
    {26, 3, "Základní stádo - krávy"},
    {86, 3, "Oprávky k základnímu stádu - krávy"},
    {112, 4, "Materiál na skladě - náhradní díly"},
    {124, 1, "Zvířata - telata do 6 měsíců"},
    {124, 2, "Zvířata - jalovice"},
    {124, 4, "Zvířata - býci ve výkrmu"},
    {124, 11, "Zvířata - selata"},
    {124, 12, "Zvířata - prasata ve výkrmu"},
    {124, 13, "Zvířata - prasnice"},
    {336, 100, "Sociální zabezpečení - ČSSZ"},
    {336, 201, "Zdravotní pojištění - VZP"},
    {336, 202, "Zdravotní pojištění - VoZP"},
    {336, 203, "Zdravotní pojištění - ČPZP"},
    {336, 204, "Zdravotní pojištění - OZP"},
    {379, 1, "Jiné závazky - penzijní spoření"},
    {501, 1, "Spotřeba materiálu - materiál"},
    {501, 4, "Spotřeba materiálu - náhradní díly"},
    {524, 100, "Pojistné na sociální zabezpečení"},
    {524, 200, "Pojistné na zdravotní pojištění"},
};

} // namespace

void complete_demo_ledger(const QString& ledger_folder, int year, const QString& templates_folder) {
    store::Database db(ledger_folder);
    ledger::create_missing_ledger_tables(db, year, templates_folder);
    const QString control = ledger_folder + QLatin1Char('/') + ledger::ledger_control_file_name;
    if (ledger::ledger_control_path(ledger_folder).isEmpty()) demo_control_record().save(control);
    add_vat_analytics(db, statutory_vat_rates(year));
    add_demo_code_lists(db);
    // The herd's sales of cattle and of pigs, the milk and the harvest.
    add_analytic_account(db, 601, 100, QStringLiteral("Tržby za vlastní výrobky - skot"));
    add_analytic_account(db, 601, 200, QStringLiteral("Tržby za vlastní výrobky - prasata"));
    add_analytic_account(db, 601, 300, QStringLiteral("Tržby za vlastní výrobky - mléko"));
    add_analytic_account(db, 601, 400, QStringLiteral("Tržby za vlastní výrobky - obilí a řepka"));
    add_demo_journal(ledger_folder, year);
    add_demo_vat_row_accounts(db);
    add_demo_vat_filer(ledger_folder);
    add_demo_costs(ledger_folder, year);
    // The overhead run's internal costs and revenues go to the analytic account of its overhead row.
    add_analytic_account(db, 599, 912, QStringLiteral("Vnitropodnikové náklady - režie RV"));
    add_analytic_account(db, 699, 912, QStringLiteral("Vnitropodnikové výnosy - režie RV"));
    // The net pay stays owed to the employees until it is paid, by the way it is paid.
    add_analytic_account(db, 331, 1, QStringLiteral("Zaměstnanci - výplaty převodem"));
    add_analytic_account(db, 331, 2, QStringLiteral("Zaměstnanci - výplaty v hotovosti"));
    for (const auto& a : kModuleAnalytics) add_analytic_account(db, a.su, a.au, QString::fromUtf8(a.name));
    // The centres' use counts as the centres window keeps them for the finished chart.
    ledger::rebuild_cost_centres(db);
}

} // namespace morvel::demo
