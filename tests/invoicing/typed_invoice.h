#pragma once
#include "invoicing/core/issued/issued_invoice.h"
#include "shared/widgets/print_preview_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace morvel::test {

// An invoice as a clerk types it: one line of flour at 12 %, to be paid by transfer, issued on the
// 12th of `month` and due a fortnight later.
inline invoicing::IssuedInvoice typed_invoice(const QString& number, int month) {
    invoicing::IssuedInvoice inv;
    inv.number = number;
    inv.address[0] = QStringLiteral("Pekárna U Mlýna");
    inv.bankCode = QStringLiteral("0100");
    inv.account = QStringLiteral("123456789");
    inv.bankName = QStringLiteral("Komerční banka");
    inv.constantSymbol = QStringLiteral("0308");
    inv.currency = QStringLiteral("Kč");
    inv.paymentMethod = QStringLiteral("Převodem");
    inv.taxableDate = inv.issued = DateValue::fromYmd(2026, month, 12);
    inv.due = DateValue::fromYmd(2026, month, 26);
    inv.lines[0] = {QStringLiteral("Mouka"), QStringLiteral("kg"), QStringLiteral("10"), QStringLiteral("12,5"),
                    QStringLiteral("125"), QString(), QStringLiteral("12")};
    return inv;
}

// The preview's buttons answer once its pages are laid out.
inline void await_laid_out(PrintPreviewWindow& preview) {
    QElapsedTimer waited;
    waited.start();
    while (!preview.rendering_finished() && waited.elapsed() < 20000) QCoreApplication::processEvents();
}

} // namespace morvel::test
