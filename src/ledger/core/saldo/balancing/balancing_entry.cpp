/*
 * Checks the texts entered for balancing differences on the open items and returns a message for
 * each rule broken. An empty list means the entry passed; the checks do not stop at the first
 * error, so several messages can come back together.
 */
#include "ledger/core/saldo/balancing/balancing_entry.h"

#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/posting/journal_posting.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

QStringList balancing_entry_errors(const BalancingEntry& e, const LedgerControlRecord& control) {
    QStringList errors;
    // Both account fields may stay blank; only an analytic account without its synthetic one is
    // refused.
    if (is_blank(e.su) && is_not_blank(e.au)) errors << QStringLiteral("Je-li zadán u saldokonta AÚ, musí být též zadán SÚ.");
    if (is_blank(e.max_difference)) errors << QStringLiteral("Nezadali jste diferenci.");
    if (is_blank(e.month)) {
        errors << QStringLiteral("Nezadali jste měsíc zúčtování.");
    } else {
        const int month = e.month.trimmed().toInt();
        // Text that is not a number converts to 0 and is reported as no such month.
        if (month < 1 || month > 12) errors << no_such_month_text();
        if (control.is_month_closed(month))
            errors << QStringLiteral("POZOR: měsíc ") + e.month + QStringLiteral(" je již uzavřený !!!");
    }
    if (is_blank(e.counter_su))
        errors << QStringLiteral("Nezadali jste účet pro dorovnání.");
    else if (!control.is_result_account(e.counter_su.trimmed().toInt()))
        errors << QStringLiteral("Účet pro dorovnání musí být účet nákladů nebo výnosů.");
    if (is_blank(e.output)) errors << QStringLiteral("Nezadali jste výkon.");
    if (is_blank(e.document)) errors << QStringLiteral("Nezadali jste číslo dokladu.");
    return errors;
}

} // namespace morvel::ledger
