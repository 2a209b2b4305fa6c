/*
 * Turns the chosen items of an offset into journal rows and posts them as one balanced document.
 * post_offset checks the typed entry first and returns at the first refusal, naming the field
 * where there is one, before anything is written. Then it builds one row per item, receivables
 * ahead of payables, and hands them to post_to_journal, whose result travels back inside the
 * outcome.
 */
#include "ledger/core/saldo/offsets/offset_posting.h"

#include "ledger/core/control/ledger_control_record.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::ledger {

namespace {

const QString kClosedMonth = QStringLiteral("POZOR: tento měsíc je již uzavřený !!!");

OffsetOutcome refused(OffsetOutcome::Field field, const QString& message) {
    OffsetOutcome out;
    out.field = field;
    out.posting.status = PostingResult::Status::Failed;
    out.posting.message = message;
    return out;
}

// The row goes on the side opposite to the item's balance, which closes it: a receivable of 500
// gets Kcs_MD 0 and Kcs_Dal 500, a payable of 500 the reverse. Kcs holds the amount in both cases.
JournalRow offset_row(const OffsetRequest& q, int month, const OffsetItem& item, bool receivable) {
    const std::array<QString, 4>& address = receivable ? q.customer_address : q.supplier_address;
    JournalRow row{{QStringLiteral("Mesic_zuctovani"), month},
                   {QStringLiteral("Datum_Zuctovani"), q.date.date()},
                   {QStringLiteral("Doklad"), q.document.trimmed().toLongLong()},
                   {QStringLiteral("Su"), item.su},
                   {QStringLiteral("Au"), item.au},
                   {QStringLiteral("St"), item.st},
                   {QStringLiteral("Kcs_MD"), receivable ? 0.0 : item.amount},
                   {QStringLiteral("Kcs_Dal"), receivable ? item.amount : 0.0},
                   {QStringLiteral("Kcs"), item.amount},
                   {QStringLiteral("Text"), QStringLiteral("zápočet")},
                   {QStringLiteral("Cfa"), std::trunc(item.cfa)},
                   {QStringLiteral("Puvod"), QStringLiteral("zápočty")},
                   {QStringLiteral("Dod_odb"), item.partner}};
    for (int k = 0; k < 4; ++k) row.insert(QStringLiteral("A%1").arg(k + 1), address[k].left(30));
    return row;
}

} // namespace

OffsetOutcome post_offset(store::Database& ledger_db, const LedgerControlRecord& control, const OffsetRequest& q) {
    using F = OffsetOutcome::Field;
    if (is_blank(q.month)) return refused(F::Month, QStringLiteral("Nezadali jste měsíc zúčtování."));
    // Text that is not a number converts to 0 and so fails the range test below.
    const int month = q.month.trimmed().toInt();
    if (month < 1 || month > 12) return refused(F::Month, QStringLiteral("Měsíc je chybně zadaný - opravte ho."));
    if (control.is_month_closed(month)) return refused(F::Month, kClosedMonth);
    if (is_blank(q.document)) return refused(F::Document, QStringLiteral("Nezadali jste číslo účetního dokladu."));
    // Equal totals are what makes the document balance: the receivables are its credit and the
    // payables its debit.
    if (!offset_can_post(offset_total(q.receivables), offset_total(q.payables)))
        return refused(F::None, QStringLiteral("Pohledávky a závazky vybrané pro zápočet se nerovnají."));

    QList<JournalRow> rows;
    for (const OffsetItem& item : q.receivables) rows << offset_row(q, month, item, true);
    for (const OffsetItem& item : q.payables) rows << offset_row(q, month, item, false);
    PostingRequest request;
    request.origin = QStringLiteral("zápočty");
    request.year = q.year;
    request.batch = BatchRule::highest_plus_one();
    request.balanced_documents = true;
    request.closed_month_text = [](int) { return kClosedMonth; };
    OffsetOutcome out;
    out.posting = post_to_journal(ledger_db, rows, request);
    // The posting itself can still refuse the month, so that result is led back to the month field
    // like the check above.
    if (out.posting.status == PostingResult::Status::ClosedMonth) out.field = F::Month;
    return out;
}

} // namespace morvel::ledger
