/*
 * Finds documents whose VAT does not add up, in one pass over the journal. Rows arrive sorted so
 * that those of one month and document stand together; they are gathered into one set of sums,
 * which is judged and cleared when the next document begins. Three bases are compared in pairs:
 * from the posted amounts, from the VAT booked and from the VAT columns.
 */
#include "ledger/core/vat/vat_control_run.h"

#include "platform/store/database.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace morvel::ledger {

namespace {

bool beyond_zero(double x) { return std::fabs(x) > 0.001; }

// What one document has gathered so far.
struct DocumentSums {
    int kind = VatDifference::Neither;
    double debit = 0;   // on purchase or sale accounts
    double credit = 0;
    std::array<double, 3> vat_booked{};  // debit - credit on the VAT account, per group
    std::array<double, 3> panel_base{};

    void add(const store::Query& q, const VatRowRules& rules) {
        for (VatGroup g : vat_groups) {
            const VatGroupColumns c = vat_group_columns(g);
            const double tax = q.value(QString::fromLatin1(c.tax)).toDouble();
            if (!beyond_zero(tax)) continue;
            const double base = q.value(QString::fromLatin1(c.base)).toDouble();
            // A row that holds tax but no base still counts, with the base worked back from the
            // tax at the group's rate.
            panel_base[size_t(g)] += beyond_zero(base) ? base : vat_base_of_tax(rules.rate(g), tax);
        }
        const VatJournalRow row{q.value(QStringLiteral("Su")).toInt(), q.value(QStringLiteral("Au")).toInt(),
                                q.value(QStringLiteral("Kcs_MD")).toDouble(),
                                q.value(QStringLiteral("Kcs_Dal")).toDouble()};
        // A later purchase or sale row of the document decides its kind.
        if (rules.is_purchase(row) || rules.is_sale(row)) {
            // A row that passes both tests counts as a purchase. The debit and credit sums gather
            // purchase and sale rows alike, and the kind later picks which of the two is used.
            kind = rules.is_purchase(row) ? VatDifference::Purchase : VatDifference::Sale;
            debit += row.debit;
            credit += row.credit;
        } else if (const auto group = rules.vat_account_group(row)) {
            vat_booked[size_t(*group)] += row.debit - row.credit;
        }
    }

    std::optional<VatDifference> difference(int month, int document, double tolerance, const VatRowRules& rules) const {
        // The groups are tested singly, so 210 in one and -210 in another do not cancel out and
        // hide the document.
        if (!beyond_zero(vat_booked[0]) && !beyond_zero(vat_booked[1]) && !beyond_zero(vat_booked[2])) return std::nullopt;
        // VAT booked on the credit side, as for a sale, is negative in vat_booked; the sign turns
        // it positive.
        const double sign = kind == VatDifference::Sale ? -1 : 1;
        double vat_total = 0, computed = 0, panel = 0;
        for (VatGroup g : vat_groups) {
            const double vat = sign * vat_booked[size_t(g)];
            vat_total += vat;
            computed += vat_base_of_tax(rules.rate(g), vat);
            panel += panel_base[size_t(g)];
        }
        double booked = 0;
        // A purchase with 1210 on the credit side and 210 of VAT gives 1000; a sale takes the
        // debit side instead. For neither kind booked stays 0 and is compared as such.
        if (kind == VatDifference::Purchase) booked = credit - vat_total;
        if (kind == VatDifference::Sale) booked = debit - vat_total;
        if (vat_difference_allowed(booked - computed, tolerance) && vat_difference_allowed(booked - panel, tolerance) &&
            vat_difference_allowed(computed - panel, tolerance))
            return std::nullopt;
        return VatDifference{kind, month, document, booked, computed, panel};
    }
};

} // namespace

bool vat_difference_allowed(double difference, double tolerance) {
    const double d = std::fabs(difference);
    // Subtracting doubles can leave a difference of 10.00 slightly above 10, which the first test
    // refuses and the second lets through.
    return d < tolerance || std::fabs(d - tolerance) < 0.001;
}

QList<VatDifference> vat_control_run(store::Database& db, int year, int from, int to, double tolerance,
                                     const VatRowRules& rules) {
    store::Query q = db.query(
        QStringLiteral("select Mesic_zuctovani, Doklad, Su, Au, Kcs_MD, Kcs_Dal, DPH22_zaklad, DPH22_Kcs, "
                       "DPH5_zaklad, DPH5_Kcs, DPH10_zaklad, DPH10_kcs from uctovano where Rok_zuctovani = ? "
                       "and Mesic_zuctovani between ? and ? order by Mesic_zuctovani, Doklad, Pocitadlo"),
        {year, from, to});
    QList<VatDifference> listed;
    DocumentSums sums;
    std::optional<std::pair<int, int>> current;  // month, document
    auto finish = [&] {
        if (!current) return;
        if (auto d = sums.difference(current->first, current->second, tolerance, rules)) listed << *d;
        sums = DocumentSums();
    };
    while (q.next()) {
        const std::pair<int, int> key{q.value(0).toInt(), q.value(1).toInt()};
        if (current && *current != key) finish();
        current = key;
        sums.add(q, rules);
    }
    // The last document has no following row to close it; with no rows at all this does nothing.
    finish();
    return listed;
}

std::optional<double> parse_vat_tolerance(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    static const QRegularExpression form(QStringLiteral("^\\d+([.,]\\d{1,2})?$"));
    if (!form.match(t).hasMatch()) return std::nullopt;
    return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

} // namespace morvel::ledger
