/*
 * Derives a cash voucher from the posting grid of a document and checks it before use.
 * prepare_cash_voucher passes over the grid twice: first to see on which side the cash account
 * stands, which decides the kind, then to collect amounts, VAT and texts for that kind. The name,
 * address and place are left empty there and have to be filled in before check_cash_voucher can
 * succeed.
 */
#include "ledger/core/cash/cash_voucher.h"

#include "ledger/core/cash/amount_in_words.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::ledger {

namespace {

int su_on(const PostingGrid& grid, int line, bool debit) {
    return cell_integer(grid.at(line, debit ? col_md_su : col_dal_su));
}

bool has_cash(const PostingGrid& grid, int line, bool debit, const EntryRules& rules) {
    return rules.is_cash(su_on(grid, line, debit));
}

// One side of the accounting line: "SU/AU - st  výk", a zero or blank number as dots.
QString side_text(const PostingGrid& grid, int line, int first_column) {
    // Reads four neighbouring columns from first_column on, so the grid must keep each side's
    // account columns together and in this order. 211, 1, 0, 105 gives "211/001 - ..  105", always
    // 17 characters while the numbers fit their widths.
    const auto piece = [&](int column, int width) {
        const int value = cell_integer(grid.at(line, column));
        return value == 0 ? QString(width, QLatin1Char('.')) : zero_pad(value, width);
    };
    return piece(first_column, 3) + QLatin1Char('/') + piece(first_column + 1, 3) + QStringLiteral(" - ") +
           piece(first_column + 2, 2) + QStringLiteral("  ") + piece(first_column + 3, 3);
}

} // namespace

// Any kind other than Receipt gets the expense wording, here and in the caption below.
QString voucher_heading(int kind) {
    return kind == CashVoucher::Receipt ? QStringLiteral("TISK  PŘÍJMOVÉHO  POKLADNÍHO  DOKLADU")
                                        : QStringLiteral("TISK  VÝDAJOVÉHO  POKLADNÍHO  DOKLADU");
}

QString voucher_name_caption(int kind) {
    return kind == CashVoucher::Receipt ? QStringLiteral("přijato  od:") : QStringLiteral("vyplaceno  komu:");
}

QString voucher_posting_line(const PostingGrid& grid, int line) {
    if (is_blank(grid.at(line, col_amount))) return {};
    if (is_blank(grid.at(line, col_md_su)) && is_blank(grid.at(line, col_dal_su))) return {};
    const QString text = format_grouped(cell_number(grid.at(line, col_amount))).rightJustified(12) +
                         QStringLiteral("   ") + side_text(grid, line, col_md_su) + QStringLiteral("     ") +
                         side_text(grid, line, col_dal_su);
    // The parts add up to 12 + 3 + 17 + 5 + 17 = 54. An amount longer than 12 characters pushes
    // the rest to the right, and the cut then takes the end of the credit account.
    return text.left(54);
}

VoucherPreparation prepare_cash_voucher(const EntryDocument& doc, const EntryRules& rules) {
    VoucherPreparation out;
    const PostingGrid& grid = doc.grid;
    bool receipt = false, expense = false;
    for (int line = 1; line <= entry_lines; ++line) {
        receipt = receipt || has_cash(grid, line, true, rules);
        expense = expense || has_cash(grid, line, false, rules);
    }
    // Exactly one side may hold cash. With none there is nothing to pay, and with both the kind
    // could not be decided; either way the voucher stays at its defaults and only the fault is
    // filled.
    if (!receipt && !expense) {
        out.fault = QStringLiteral("V zadaném předpisu nemáte účet pro pokladnu,\n"
                                   "pokladní doklad proto nelze zpracovat.");
        return out;
    }
    if (receipt && expense) {
        out.fault = QStringLiteral("V zadaném předpisu máte účet pokladny současně na MÁ DÁTI i DAL,\n"
                                   "pokladní doklad proto nelze zpracovat.");
        return out;
    }
    CashVoucher& v = out.voucher;
    v.kind = receipt ? CashVoucher::Receipt : CashVoucher::Expense;
    v.number = doc.header.document.trimmed();
    const bool cash_debit = receipt;
    AmountSum amount, vat1, vat2;
    for (int line = 1; line <= entry_lines; ++line) {
        const double value = cell_number(grid.at(line, col_amount));
        if (has_cash(grid, line, cash_debit, rules)) amount.add(value);
        // VAT stands on the side opposite to cash: for a receipt cash is debit, so the credit
        // account is tested. The analytic number tells the rate, so with a basic rate of 21 the
        // analytic account 21 adds to vat1.
        if (rules.is_vat_account(su_on(grid, line, !cash_debit))) {
            const double au = cell_number(grid.at(line, cash_debit ? col_dal_au : col_md_au));
            if (std::fabs(au - rules.rates.basic) < 0.01) vat1.add(value);
            if (std::fabs(au - rules.rates.reduced1) < 0.01) vat2.add(value);
        }
        // Later lines overwrite earlier ones: the last filled invoice number wins, and the purpose
        // is the text of the last cash line, even when that text is blank.
        if (je_udaj(grid.at(line, col_invoice))) v.invoice = grid.at(line, col_invoice).trimmed();
        if (has_cash(grid, line, true, rules) || has_cash(grid, line, false, rules))
            v.purpose = grid.at(line, col_text);
    }
    v.amount_label = format_grouped(amount.value()) + QStringLiteral("  Kč");
    v.vat1 = format_grouped(vat1.value());
    v.vat2 = format_grouped(vat2.value());
    // Empty from a million crowns up; check_cash_voucher then reports the missing words until they
    // are typed in.
    v.in_words = cislo_slovy(amount.value());
    v.partner = doc.open_items.shown ? doc.open_items.partner.trimmed() : QString();
    // Only the first voucher_lines lines are copied, whereas the sums above cover every line of
    // the grid.
    for (int line = 1; line <= voucher_lines; ++line)
        v.lines[line - 1] = voucher_posting_line(grid, line);
    return out;
}

// Tests run in a fixed order and stop at the first fault. One of the two name lines is enough, and
// the message quotes the caption that belongs to the voucher's kind.
VoucherFault check_cash_voucher(const CashVoucher& v) {
    using F = VoucherFault::Field;
    const auto quoted = [](const QString& what) {
        return QStringLiteral("Nezadali jste údaj  \"%1\" .").arg(what);
    };
    if (is_blank(v.number)) return {F::Number, QStringLiteral("Nezadali jste číslo pokladního dokladu.")};
    if (is_blank(v.name_line) && is_blank(v.address_line)) return {F::NameLine, quoted(voucher_name_caption(v.kind))};
    if (is_blank(v.in_words)) return {F::Words, QStringLiteral("Nezadali jste částku slovy.")};
    if (is_blank(v.purpose)) return {F::Purpose, QStringLiteral("Nezadali jste účel platby.")};
    if (is_blank(v.place)) return {F::Place, quoted(QStringLiteral("V Praze dne..."))};
    return {};
}

} // namespace morvel::ledger
