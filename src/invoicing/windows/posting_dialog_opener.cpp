// The posting dialog on its own, with the accounts and document number the control record proposes.
#include "invoicing/core/invoicing_session.h"
#include "invoicing/windows/invoicing_windows.h"
#include "invoicing/windows/posting_dialog.h"

namespace morvel::invoicing {

// The dialog made on the first call stays a direct child of the owner and is found again later, so
// it keeps the month chosen last. The owner must not be null.
void open_posting_dialog(QWidget* owner, InvoicingSession& session) {
    auto* dialog = owner->findChild<PostingDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new PostingDialog(session, owner);
        dialog->setWindowFlag(Qt::Window, true);
    }
    InvoiceParty party;
    party.taxableSupply = party.issued = DateValue::today();
    party.due = DateValue::fromDate(QDate::currentDate().addDays(session.issued.due_days.toInt()));
    dialog->prepare(session.issued.next_number, party, false);
    dialog->exec();
    if (!dialog->saved()) return;
    // The number moves on after a save alone: 41 becomes 42, and text that is not a whole number
    // gives 1.
    bool ok = false;
    const qint64 document = session.issued.document_number.toLongLong(&ok);
    session.issued.document_number = QString::number(ok ? document + 1 : 1).left(8);
}

} // namespace morvel::invoicing
