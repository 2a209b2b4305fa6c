#pragma once
#include "ledger/core/filings/epo_document.h"
#include "ledger/core/filings/filing_period.h"
#include "ledger/core/filings/tax_filer.h"
#include "ledger/core/vat/vat_row_table.h"
#include "platform/report/data_sources.h"

#include <QDate>
#include <QList>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// "20, 21,31" -> {20, 21, 31}; nothing for a text that is not a comma-separated list of whole
// numbers.
std::optional<QList<int>> parse_return_rows(const QString& text);

// A journal row posted on an account that the VAT processing assigns to a listed return row.
struct EcSupplyRow {
    int row = 0;  // the return row
    int su = 0;
    QString au;   // the account pattern of rid-dph.db
    int month = 0, year = 0;
    double amount = 0;  // Kcs
    QString text, dic, origin;
    int batch = 0;
    QDate posted;
    qint64 document = 0;
};

// The supplies of one partner under one return row.
struct EcSupplyGroup {
    int row = 0;
    int count = 0;
    double sum = 0;
    QString dic;
};

struct EcSupplies {
    QList<EcSupplyRow> rows;      // by return row
    QList<EcSupplyGroup> groups;  // by return row, then VAT number
};

// The journal rows of months from-to of `year` on the accounts `accounts` assign to `rows`; an
// account of two listed rows counts under both.
EcSupplies ec_supplies(store::Database& db, const QList<VatRowAccount>& accounts, const QList<int>& rows, int year,
                       int from_month, int to_month);

// The template uc_sh's datasets "SH1" (the rows) and "SH2" (the groups: radek, POCET, SOUCET, Dic)
// and its variables roro and obdobi.
report::DataSources ec_sales_list_sources(const EcSupplies& supplies, int year, const QString& period);

struct EcSalesListFiling {
    QList<EcSupplyGroup> groups;
    TaxFiler filer;
    FilingPeriod period;
    int year = 0;
    bool follow_up = false;  // "Následné"
    QDate filed;
};

inline const QString ec_sales_list_form = QStringLiteral("DPHSHV");
inline const QString ec_sales_list_form_version = QStringLiteral("02.01.05");

// The kind of supply (k_pln_eu) a return row stands for: 21 services, 31 the middle party of a
// triangular trade, any other goods.
QString ec_supply_kind(int return_row);

// The list as the form DPHSHV records it: one VetaR per group, 99 to a page.
EpoDocument ec_sales_list_document(const EcSalesListFiling& filing);

} // namespace morvel::ledger
