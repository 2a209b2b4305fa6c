#include "ledger/core/year_end/year_end_protocol.h"

#include "ledger/core/control/ledger_control_record.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::ledger {

namespace {

// A fixed account as the protocol writes it on the debit side ("710/000 00 ...").
QString fixed_debit(int su) {
    return zero_pad(su, 3) + QStringLiteral("/000 00 ...");
}
// The same on the credit side of the result's entries ("710/000-00 ...").
QString fixed_credit(int su) {
    return zero_pad(su, 3) + QStringLiteral("/000-00 ...");
}

} // namespace

store::TableDef protocol_table_def(const QString& table_name) {
    store::TableBuilder b(table_name);
    b.autoInc("Pocitadlo").smallInt("Blok").smallInt("Odstavec").number("Kcs").text("Uctovy_predpis", 33);
    return b.build();
}

ClosingAccounts closing_accounts(int organisation_type) {
    if (organisation_type == 1) return {710, 702, 701};
    return {493, 492, 491};
}

QString protocol_account_text(int su, int au, int st) {
    return zero_pad(su, 3) + QLatin1Char('/') + zero_pad(au, 3) + QLatin1Char('-') + zero_pad(st, 2) +
           QStringLiteral(" ...");
}

YearEndProtocol::YearEndProtocol(const LedgerControlRecord& control, ProtocolOptions options)
    : control_(control), options_(options), accounts_(closing_accounts(control.organisation_type)) {}

ProtocolParagraph YearEndProtocol::paragraph_of(int su) const {
    const auto within = [su](int from, int to) { return su >= from && su <= to; };
    if (within(control_.cost_range1_from, control_.cost_range1_to) ||
        within(control_.cost_range2_from, control_.cost_range2_to))
        return ProtocolParagraph::Costs;
    if (within(control_.revenue_range1_from, control_.revenue_range1_to) ||
        within(control_.revenue_range2_from, control_.revenue_range2_to))
        return ProtocolParagraph::Revenues;
    return ProtocolParagraph::Balances;
}

void YearEndProtocol::add(ProtocolParagraph paragraph, double amount, const QString& debit, const QString& credit) {
    const int number = static_cast<int>(paragraph);
    entries_.append({paragraph == ProtocolParagraph::Opening ? 2 : 1, number, amount,
                     debit + QStringLiteral("     ") + credit});
}

void YearEndProtocol::add_account(double k, Account old_account, int st, Account new_account) {
    if (std::fabs(k) < 0.001) return;
    const ProtocolParagraph paragraph = paragraph_of(old_account.su);
    const bool result_account = paragraph != ProtocolParagraph::Balances;
    const bool by_centre = result_account ? options_.costs_by_centre : options_.property_by_centre;
    const int centre = by_centre ? st : 0;
    const QString p = protocol_account_text(old_account.su, old_account.au, centre);
    const int closing = result_account ? accounts_.profit_and_loss : accounts_.closing_balance;
    if (k > 0)
        add(paragraph, k, fixed_debit(closing), p);
    else
        add(paragraph, -k, p, fixed_debit(closing));
    if (result_account) return;
    const QString p_new = protocol_account_text(new_account.su, new_account.au, centre);
    if (k > 0)
        add(ProtocolParagraph::Opening, k, p_new, fixed_debit(accounts_.opening_balance));
    else
        add(ProtocolParagraph::Opening, -k, fixed_debit(accounts_.opening_balance), p_new);
}

void YearEndProtocol::add_result(double r) {
    if (std::fabs(r) < 0.001) return;
    if (r > 0) {
        add(ProtocolParagraph::Result, r, fixed_debit(accounts_.closing_balance), fixed_credit(accounts_.profit_and_loss));
        add(ProtocolParagraph::Opening, r, fixed_debit(431), fixed_credit(accounts_.opening_balance));
    } else {
        add(ProtocolParagraph::Result, -r, fixed_debit(accounts_.profit_and_loss), fixed_credit(accounts_.closing_balance));
        add(ProtocolParagraph::Opening, -r, fixed_debit(accounts_.opening_balance), fixed_credit(431));
    }
}

} // namespace morvel::ledger
