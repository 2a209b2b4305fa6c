#include "invoicing/core/posting/posting_sheet.h"

#include "ledger/core/entry/entry_text_rules.h"

namespace morvel::invoicing {

const QStringList& control_statement_sections() {
    static const QStringList sections{QString(),          QStringLiteral("A.1."), QStringLiteral("A.2."),
                                      QStringLiteral("A.3."), QStringLiteral("A.4."), QStringLiteral("A.5."),
                                      QStringLiteral("B.1."), QStringLiteral("B.2."), QStringLiteral("B.3.")};
    return sections;
}

void set_vat_line_texts(PostingSheet& sheet, const std::array<double, 3>& rates) {
    for (int i = 0; i < 3; ++i)
        sheet.cell(1 + i, LineText) = QStringLiteral("DPH ") + ledger::rate_text(rates[i]) + QStringLiteral(" %");
}

bool is_blocked_cell(bool advance_invoice, int line, int column) {
    if (advance_invoice) return line == 0 && column == Amount;
    if (line == 0)
        return column == Amount || column == DebitSu || column == CreditSu || column == CreditAu ||
               column == CreditCentre || column == CreditOutput || column == InvoiceNumber;
    if (line >= 1 && line <= 3) return column <= CreditAu || column == InvoiceNumber;
    return false;
}

} // namespace morvel::invoicing
