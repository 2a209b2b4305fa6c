#pragma once
#include <QString>
#include <QStringList>

#include <optional>

namespace morvel::invoicing {

struct StockInvoicingRecord;

// The settings of a stock billing run, checked before anything is read or written.

// A revenue account "SSS/AAA-SS VVV": synthetic, analytic, cost centre and output, all digits.
bool is_revenue_account(const QString& account);
// The customer account "SSS/AAA-SS".
bool is_customer_account(const QString& account);

// The field of the bank data a check found wrong, for the cursor to go to.
enum class BankField { CountryCode, BankCode, BankName, Account };

struct BankDataFault {
    BankField field;
    QString message;
};

// The first fault of the bank data the invoices print, none when they are sound.
std::optional<BankDataFault> bank_data_fault(const StockInvoicingRecord& record);

// Whether the row's "<<" marker shows: rows 1-3 (0-2 here) only for an account that is typed
// and wrong, rows 4-6 whenever the account is wrong, blank included.
bool revenue_row_marked(const StockInvoicingRecord& record, int row);

// Every fault of the posting settings, one line each; `first_document` is the number the
// accounting documents start from.
QStringList posting_setting_faults(const StockInvoicingRecord& record, const QString& first_document);

// The one message listing the faults that stop the run.
QString posting_faults_message(const QStringList& faults);

} // namespace morvel::invoicing
