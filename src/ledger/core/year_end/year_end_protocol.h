#pragma once
#include "ledger/core/year_end/account_changes.h"
#include "platform/store/field_def.h"

#include <QList>
#include <QString>

namespace morvel::ledger {

struct LedgerControlRecord;

// `Protokol`: the closing and opening entries of the last year-end transfer, in the ledger folder
// of the year closed; its existence marks that a transfer was made.
inline const QString protocol_table_name = QStringLiteral("Protokol");
store::TableDef protocol_table_def(const QString& table_name = protocol_table_name);

// `Odstavec`: the paragraphs of the protocol.
enum class ProtocolParagraph { Costs = 1, Revenues = 2, Result = 3, Balances = 4, Opening = 5 };

struct ProtocolEntry {
    int block = 1;  // 1 closing of the books, 2 opening
    int paragraph = 1;
    double amount = 0;    // always positive
    QString instruction;  // debit side, five blanks, credit side (33 characters)
    friend bool operator==(const ProtocolEntry&, const ProtocolEntry&) = default;
};

// "V protokolu tisknout": which accounts the protocol shows per cost centre.
struct ProtocolOptions {
    bool costs_by_centre = false;     // "Nákladové účty podle středisek"
    bool property_by_centre = false;  // "Majetkové účty podle středisek"
};

// The accounts that close and open the books: 710, 702 and 701 for a business organisation,
// 493, 492 and 491 for any other.
struct ClosingAccounts {
    int profit_and_loss = 710;
    int closing_balance = 702;
    int opening_balance = 701;
};
ClosingAccounts closing_accounts(int organisation_type);

// "sss/aaa-ss ..." (14 characters).
QString protocol_account_text(int su, int au, int st);

// The protocol's entries of the closing and opening of the books, in the order of the run.
class YearEndProtocol {
public:
    YearEndProtocol(const LedgerControlRecord& control, ProtocolOptions options);

    // The entries of a balance `k` (debit - credit) of account `old_account` on cost centre `st`,
    // which opens the next year on `new_account`; nothing for less than 0.001.
    void add_account(double k, Account old_account, int st, Account new_account);
    // The entries of the year's result `r` (debit - credit of the result accounts).
    void add_result(double r);

    const QList<ProtocolEntry>& entries() const { return entries_; }

private:
    ProtocolParagraph paragraph_of(int su) const;
    void add(ProtocolParagraph paragraph, double amount, const QString& debit, const QString& credit);

    const LedgerControlRecord& control_;
    ProtocolOptions options_;
    ClosingAccounts accounts_;
    QList<ProtocolEntry> entries_;
};

} // namespace morvel::ledger
