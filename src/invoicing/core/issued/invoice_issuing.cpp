#include "invoicing/core/issued/invoice_issuing.h"

#include "invoicing/core/issued/invoice_archive.h"
#include "invoicing/core/numbering/issued_number_record.h"

#include <QFileInfo>

namespace morvel::invoicing {

namespace {

// The number the window shows after an invoice that was not issued: its own while it is still
// free for it, the next free one once a later number was taken.
QString after_not_issued(const InvoiceNumberSources& sources, IssuedNumberReservation& reserved, int structure) {
    const QString next = give_back_issued_number(sources.invoicing_folder, reserved);
    if (!reserved.held || next == reserved.held->first.trimmed()) return reserved.number;
    return next_free_invoice_number(sources, QString(), structure);
}

} // namespace

InvoiceIssueResult issue_invoice(const InvoiceNumberSources& sources, IssuedInvoice invoice,
                                 const IssuedNumberRequest& request, const InvoiceIssueSteps& steps) {
    using Outcome = InvoiceIssueResult::Outcome;
    IssuedNumberReservation reserved = reserve_issued_number(sources, request);
    if (!reserved.refusal.isEmpty()) return {Outcome::Refused, QString(), reserved.number, reserved.refusal};
    invoice.number = reserved.number;

    const PreviewAnswer answer = steps.preview(invoice);
    const auto refused = [&] {
        after_not_issued(sources, reserved, request.structure);
        return InvoiceIssueResult{Outcome::Refused, invoice.number,
                                  next_free_invoice_number(sources, QString(), request.structure),
                                  not_issued_text(invoice.number)};
    };
    if (answer == PreviewAnswer::Cancelled)
        return {Outcome::Cancelled, invoice.number, after_not_issued(sources, reserved, request.structure), QString()};
    if (answer == PreviewAnswer::OverwriteRefused) return refused();

    const QString data_path = data_file_path(sources.invoicing_folder, invoice.number);
    if (request.archive && QFileInfo::exists(data_path) &&
        !steps.ask(QStringLiteral("Faktura č. %1 již v datovém archivu existuje.\n\nPřepsat?\n").arg(invoice.number)))
        return refused();
    // Issued now: the number stays given whatever of the archive and the posting follows.
    record_issued_number(sources.invoicing_folder, invoice.number);
    if (request.archive) write_invoice_data(sources.invoicing_folder, invoice);
    if (steps.post) steps.post(invoice);
    const QString next = next_invoice_number(invoice.number, request.structure).left(12);
    return {Outcome::Issued, invoice.number, next_free_invoice_number(sources, next, request.structure), QString()};
}

} // namespace morvel::invoicing
