/*
 * Turns sorted open-item rows into the printed lines of the accounting state, with group totals.
 * Each row passes through Writer::run, which adds it to the running balance, prints it if asked,
 * adds it to the sums of the invoice, partner, analytic and synthetic account, and then closes the
 * groups that end before the next row, innermost first. Closing an invoice also feeds its balance
 * and due date to the recapitulation, which is printed after the last row. Group ends are found by
 * comparing neighbours, so the rows must already be in the order that belongs to the chosen
 * sorting.
 */
#include "ledger/core/saldo/accounting_state_print.h"

#include "ledger/core/books/book_texts.h"
#include "ledger/core/saldo/days_overdue.h"
#include "ledger/core/saldo/due_recapitulation.h"
#include "ledger/core/saldo/state_sums.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <cmath>
#include <optional>

namespace morvel::ledger {

namespace {

constexpr double kStateTolerance = 0.001;
const QString kNoDate = QStringLiteral("...      ");

// The invoice in hand.
struct Invoice {
    StateSums sums;
    int rows = 0;
    std::optional<DateValue> first_due, first_positive_due;
    // The due date of the first row with a positive invoiced amount wins over that of the first
    // invoice row. With -50 due 10 March followed by 200 due 20 March the result is 20 March; an
    // invoice number with payments only gives a null date.
    DateValue due() const { return first_positive_due.value_or(first_due.value_or(DateValue())); }
};

// The values are compared with >=, so the order from inner to outer group matters: the end of a
// synthetic account also ends the analytic account, the partner and the invoice.
enum Level { None, InvoiceLevel, PartnerLevel, AnalyticLevel, SyntheticLevel };

QString dots_or(double x) {
    return amount_or(x, QStringLiteral("..."));
}

QString account_text(const SaldoRow& r) {
    return QString::number(r.su) + (r.au == 0 ? QStringLiteral(" ...") : QLatin1Char('/') + zero_pad(r.au, 3));
}

// Holds the open sums while the rows go by. The lines, the recapitulation and the outside count
// are not reset after run, so one Writer serves one print.
class Writer {
public:
    Writer(const PartnerAddresses& addresses, const LedgerControlRecord& control, const AccountingStatePrint& print)
        : addresses_(addresses), recap_(control), p_(print), lines_(accounting_state_columns(print)) {}

    AccountingStateLines run(const std::vector<SaldoRow>& rows) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const SaldoRow& r = rows[i];
            if (i == 0 || level_between(rows[i - 1], r) >= PartnerLevel) partner_header(r);
            const bool turnover = in_processing_month(r, p_.month, p_.year);
            // The row has to be in the running balance before row_line prints it: 100 debit and
            // then 40 credit show 100 and 60.
            running_.add(sum_amounts({r.md, -r.dal}));
            if (p_.itemised) row_line(r, turnover);
            for (StateSums* s : {&invoice_.sums, &partner_, &analytic_, &synthetic_}) s->add(r, turnover);
            after_row(r);
            // The last row has no successor and counts as the end of a synthetic account, so the
            // footers run for it too.
            const int level = i + 1 < rows.size() ? level_between(r, rows[i + 1]) : SyntheticLevel;
            if (level >= InvoiceLevel) invoice_footer(r);
            // An account change passes PartnerLevel even when the sorting has no partner groups,
            // hence the extra test.
            if (level >= PartnerLevel && partners()) partner_footer(r);
            if (level >= AnalyticLevel) analytic_footer(r);
            if (level >= SyntheticLevel) synthetic_footer(r);
        }
        lines_.add({{QStringLiteral("popis_stred"), QStringLiteral("<<<  konec tisku >>>")}});
        recap_.print(lines_, p_.layout == AccountingLayout::U);
        return {lines_, outside_};
    }

private:
    bool partners() const { return p_.sort != AccountingSort::Invoice; }

    // The highest group that ends between two rows in the work table's order.
    int level_between(const SaldoRow& a, const SaldoRow& b) const {
        // The account is compared before the partner and the invoice, so a step from 311/001 to
        // 321/001 is a synthetic change although au stays the same.
        if (a.su != b.su) return SyntheticLevel;
        if (a.au != b.au) return AnalyticLevel;
        if (partners() && a.partner != b.partner) return PartnerLevel;
        // Invoice numbers are compared as whole numbers: 1001 and 1001.2 are one invoice. Without
        // partner groups a change of partner does not split it either.
        if (std::llround(a.cfa) != std::llround(b.cfa)) return InvoiceLevel;
        return None;
    }

    // The address book comes first; a partner it does not hold falls back on the address stored in
    // the row.
    std::array<QString, 4> book_address(const SaldoRow& r) const {
        const PartnerAddress* a = addresses_.find(r.partner);
        return a ? a->lines : r.address;
    }

    void partner_header(const SaldoRow& r) {
        // Partner 0 stands for the small partners, whose addresses can differ from row to row;
        // row_line prints those under each row instead.
        if (p_.layout != AccountingLayout::U || !partners() || r.partner == 0) return;
        for (const QString& line : book_address(r))
            if (!line.isEmpty()) lines_.add({{QStringLiteral("adresa"), line}});
    }

    QVariantHash posting_cells(const SaldoRow& r) const {
        return {{QStringLiteral("ucet"), account_text(r)},
                {QStringLiteral("partner"), QString::number(r.partner)},
                {QStringLiteral("cfa"), shortest_decimal_text(r.cfa)},
                {QStringLiteral("mesic"), zero_pad(r.month, 2) + QLatin1Char('/') + QString::number(r.year)},
                {QStringLiteral("doklad"), QString::number(r.doklad)},
                {QStringLiteral("polozka"), QString::number(r.polozka)},
                {QStringLiteral("fapl"), r.row_type()}};
    }

    void add_dates(QVariantHash& cells, const SaldoRow& r) const {
        cells.insert(QStringLiteral("splatnost"), r.invoice ? date_or_dots(r.due) : kNoDate);
        cells.insert(QStringLiteral("zaplaceno"), r.invoice ? kNoDate : date_or_dots(r.posted));
    }

    void row_line(const SaldoRow& r, bool turnover) {
        QVariantHash cells = posting_cells(r);
        switch (p_.layout) {
        case AccountingLayout::U:
            cells.insert(QStringLiteral("md"), dots_or(r.md));
            cells.insert(QStringLiteral("dal"), dots_or(r.dal));
            break;
        case AccountingLayout::B:
            cells.insert(QStringLiteral("md"), amount_text(r.md));
            cells.insert(QStringLiteral("dal"), amount_text(r.dal));
            cells.insert(QStringLiteral("a1"), r.address[0]);
            cells.insert(QStringLiteral("a2"), r.address[1]);
            add_dates(cells, r);
            break;
        case AccountingLayout::A: {
            add_dates(cells, r);
            cells.insert(QStringLiteral("text"), r.text);
            // A row fills either the opening state pair or the turnover pair, never both; the
            // other pair shows dots.
            cells.insert(QStringLiteral("pocatek_md"), turnover ? QStringLiteral("...") : dots_or(r.md));
            cells.insert(QStringLiteral("pocatek_dal"), turnover ? QStringLiteral("...") : dots_or(r.dal));
            cells.insert(QStringLiteral("obrat_md"), turnover ? dots_or(r.md) : QStringLiteral("..."));
            cells.insert(QStringLiteral("obrat_dal"), turnover ? dots_or(r.dal) : QStringLiteral("..."));
            cells.insert(QStringLiteral("zustatek"), dots_or(running_.value()));
            break;
        }
        }
        lines_.add(cells);
        if (p_.layout == AccountingLayout::U && partners() && r.partner == 0) {
            QStringList address;
            for (const QString& line : r.address)
                if (!line.isEmpty()) address << line;
            lines_.add({{QStringLiteral("adresa"), address.join(QStringLiteral(", "))}});
        }
    }

    void after_row(const SaldoRow& r) {
        ++invoice_.rows;
        if (!r.invoice) return;
        if (!invoice_.first_due) invoice_.first_due = r.due;
        if (r.invoiced() > kStateTolerance && !invoice_.first_positive_due) invoice_.first_positive_due = r.due;
    }

    // The four amounts of layout A and its closing balance.
    static void add_state(QVariantHash& cells, const StateSums& s) {
        cells.insert(QStringLiteral("pocatek_md"), dots_or(s.open_md.value()));
        cells.insert(QStringLiteral("pocatek_dal"), dots_or(s.open_dal.value()));
        cells.insert(QStringLiteral("obrat_md"), dots_or(s.turn_md.value()));
        cells.insert(QStringLiteral("obrat_dal"), dots_or(s.turn_dal.value()));
        cells.insert(QStringLiteral("zustatek"), dots_or(s.balance()));
    }

    void invoice_footer(const SaldoRow& r) {
        const double balance = invoice_.sums.balance();
        // Runs even when no line is printed below, because the recapitulation needs each invoice.
        // A refusal is counted once per invoice, not per row.
        if (!recap_.add(r.su, balance, invoice_.due(), p_.month, p_.year)) ++outside_;
        const QString caption = QStringLiteral("zůstatek za fakturu %1:").arg(shortest_decimal_text(r.cfa));
        if (p_.layout == AccountingLayout::A) {
            // Itemised rows of layout A already show the running balance, so the invoice gets a
            // line only in the summarised print.
            if (!p_.itemised) {
                QVariantHash cells{{QStringLiteral("ucet"), account_text(r)},
                                   {QStringLiteral("partner"), QString::number(r.partner)},
                                   {QStringLiteral("doklad"), QString::number(r.doklad)},
                                   {QStringLiteral("text"), caption}};
                add_state(cells, invoice_.sums);
                lines_.add(cells);
            }
        } else if (!p_.itemised || invoice_.rows > 1) {
            // An itemised invoice with a single row gets no footer, as that row already shows its
            // amount.
            QVariantHash cells{{QStringLiteral("popis"), caption}};
            if (balance > 0) cells.insert(QStringLiteral("md"), amount_text(balance));
            else cells.insert(QStringLiteral("dal"), amount_text(-balance));
            lines_.add(cells);
        }
        // Clears the sums, row count and due dates together; otherwise they would carry over into
        // the next invoice.
        invoice_ = Invoice();
    }

    void partner_footer(const SaldoRow& r) {
        QString caption;
        if (r.partner == 0)
            caption = r.received ? QStringLiteral("DROBNÍ  DODAVATELÉ") : QStringLiteral("DROBNÍ  ODBĚRATELÉ");
        else
            caption = (r.received ? QStringLiteral("DODAVATEL  ") : QStringLiteral("ODBĚRATEL  ")) + QString::number(r.partner);
        if (p_.layout == AccountingLayout::A) {
            QVariantHash cells{{QStringLiteral("popis"), caption + QStringLiteral("   celkem:")}};
            add_state(cells, partner_);
            lines_.add(cells);
            // Unlike in book_address, a partner the address book does not hold gets a notice here,
            // not the row's own address.
            const PartnerAddress* a = addresses_.find(r.partner);
            const std::array<QString, 4> address =
                a ? a->lines : std::array<QString, 4>{QString(), QStringLiteral("Adresa není"), QStringLiteral("v adresáři."), QString()};
            for (const QString& line : address)
                if (!line.isEmpty()) lines_.add({{QStringLiteral("adresa"), line}});
        } else {
            lines_.add({{QStringLiteral("popis"), caption + QStringLiteral("  CELKEM:")},
                        {QStringLiteral("md"), amount_text(partner_.md())},
                        {QStringLiteral("dal"), amount_text(partner_.dal())}});
        }
        partner_ = StateSums();
    }

    void account_footer(const QString& caption, const StateSums& s) {
        if (p_.layout == AccountingLayout::A) {
            QVariantHash cells{{QStringLiteral("popis"), caption}};
            add_state(cells, s);
            lines_.add(cells);
            return;
        }
        lines_.add({{QStringLiteral("popis"), caption},
                    {QStringLiteral("md"), amount_text(s.md())},
                    {QStringLiteral("dal"), amount_text(s.dal())}});
        const double balance = s.balance();
        QVariantHash cells{{QStringLiteral("popis"), QStringLiteral("zůstatek:")}};
        // Within 0.001 of zero neither side is filled and the line carries its caption alone.
        if (balance > kStateTolerance) cells.insert(QStringLiteral("md"), amount_text(balance));
        if (balance < -kStateTolerance) cells.insert(QStringLiteral("dal"), amount_text(-balance));
        lines_.add(cells);
    }

    void analytic_footer(const SaldoRow& r) {
        account_footer(QStringLiteral("Účet %1/%2 celkem:").arg(r.su).arg(zero_pad(r.au, 3)), analytic_);
        analytic_ = StateSums();
        // The running balance belongs to the analytic account: it runs on across invoices and
        // partners and starts from zero with the next account.
        running_ = AmountSum();
    }

    void synthetic_footer(const SaldoRow& r) {
        account_footer(QStringLiteral("SU %1:").arg(r.su), synthetic_);
        synthetic_ = StateSums();
    }

    // References to the caller's objects, which must outlive the Writer; accounting_state_lines
    // uses it as a temporary within one call.
    const PartnerAddresses& addresses_;
    DueRecapitulation recap_;
    const AccountingStatePrint& p_;
    SaldoPrintLines lines_;
    Invoice invoice_;
    StateSums partner_, analytic_, synthetic_;
    AmountSum running_;
    int outside_ = 0;
};

} // namespace

AccountingStateLines accounting_state_lines(const std::vector<SaldoRow>& rows, const PartnerAddresses& addresses,
                                            const LedgerControlRecord& control, const AccountingStatePrint& print) {
    return Writer(addresses, control, print).run(rows);
}

} // namespace morvel::ledger
