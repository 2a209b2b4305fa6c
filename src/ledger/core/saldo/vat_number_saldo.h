#pragma once
#include "platform/report/data_sources.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// "Saldokonto podle DIČ" (TForm197): the invoiced side of the customer or supplier accounts summed
// per VAT number and first address line over months of the year, for the template
// "saldokonto_podle_dic".
enum class VatSaldoOrder { Dic, SumDescending, SumAscending, Name };  // "Třídění podle"

struct VatSaldoInput {
    QString month_from = QStringLiteral("1"), month_to = QStringLiteral("12");
    bool suppliers = true;  // "Dodavatelů"; otherwise "Odběratelů"
    QString supplier_accounts = QStringLiteral("321"), customer_accounts = QStringLiteral("311");
    QString amount_from, amount_to;  // empty: no limit
    VatSaldoOrder order = VatSaldoOrder::Dic;
    bool hide_zero = false;  // "Skrýt nulové součty"
};

struct VatSaldoRow {
    QString dic, a1;
    double sum = 0;
    QString ico;
};

struct VatSaldoResult {
    QList<VatSaldoRow> rows;
    QString description;  // "filtr_slovy"
};

// Throws ActionError when a month, account or amount does not read as a number.
VatSaldoResult vat_number_saldo(store::Database& db, int year, const VatSaldoInput& input);
// The dataset "Saldo" and the variables "roro" and "filtr_slovy".
report::DataSources vat_number_saldo_sources(const VatSaldoResult& result, int year);
inline const QString vat_number_saldo_template = QStringLiteral("saldokonto_podle_dic.fr3");

} // namespace morvel::ledger
