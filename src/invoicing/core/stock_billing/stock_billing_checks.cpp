#include "invoicing/core/stock_billing/stock_billing_checks.h"

#include "invoicing/core/control/stock_invoicing_record.h"

namespace morvel::invoicing {

namespace {

// `text` against `pattern`, where '9' stands for any digit and every other character for itself.
bool matches_account_pattern(const QString& text, const QString& pattern) {
    if (text.size() != pattern.size()) return false;
    for (int i = 0; i < pattern.size(); ++i) {
        const bool ok = pattern[i] == QLatin1Char('9') ? text[i].isDigit() && text[i].unicode() < 128 : text[i] == pattern[i];
        if (!ok) return false;
    }
    return true;
}

bool filled(const QString& text) { return !text.trimmed().isEmpty(); }

} // namespace

bool is_revenue_account(const QString& account) {
    return matches_account_pattern(account, QStringLiteral("999/999-99 999"));
}

bool is_customer_account(const QString& account) {
    return matches_account_pattern(account, QStringLiteral("999/999-99"));
}

std::optional<BankDataFault> bank_data_fault(const StockInvoicingRecord& record) {
    if (filled(record.country_code) && record.country_code.trimmed().size() != 4)
        return BankDataFault{BankField::CountryCode, QStringLiteral("Kód státu musí mít 4 znaky.")};
    if (!filled(record.bank_code)) return BankDataFault{BankField::BankCode, QStringLiteral("Není zadaný kód banky.")};
    if (filled(record.account_number) && !filled(record.bank_name))
        return BankDataFault{BankField::BankName, QStringLiteral("Není zadaná banka slovy.")};
    if (!filled(record.account_number))
        return BankDataFault{BankField::Account, QStringLiteral("Není zadané číslo bankovního účtu.")};
    return std::nullopt;
}

bool revenue_row_marked(const StockInvoicingRecord& record, int row) {
    switch (row) {
    case 0:
    case 1:
    case 2: {
        const QString& account = record.revenue_rows[row].account;
        return filled(account) && !is_revenue_account(account);
    }
    case 3: return !is_revenue_account(record.other_groups_account);
    case 4: return !is_revenue_account(record.rounding_account);
    default: return !is_customer_account(record.customer_account);
    }
}

QStringList posting_setting_faults(const StockInvoicingRecord& record, const QString& first_document) {
    QStringList faults;
    if (!filled(first_document)) faults << QStringLiteral("Není zadané číslo účetního dokladu.");
    for (int row = 0; row < 6; ++row) {
        bool wrong = revenue_row_marked(record, row);
        if (row < 3) {
            const StockRevenueRow& r = record.revenue_rows[row];
            const int typed = int(filled(r.group_from)) + int(filled(r.group_to)) + int(filled(r.account));
            wrong = wrong || (typed != 0 && typed != 3);
        }
        if (wrong) faults << QStringLiteral("Chybné zadání na řádku %1.").arg(row + 1);
    }
    return faults;
}

QString posting_faults_message(const QStringList& faults) {
    return QStringLiteral("ZPRACOVÁNÍ NELZE SPUSTIT:\n\n") + faults.join(QLatin1Char('\n'));
}

} // namespace morvel::invoicing
