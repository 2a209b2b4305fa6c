#include "ledger/core/saldo/accounting_list_print.h"

#include "ledger/core/books/book_texts.h"
#include "ledger/core/saldo/state_sums.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <QDate>
#include <cmath>

namespace morvel::ledger {

namespace {

constexpr double kTolerance = 0.001;

QString closing_date(const AccountingListPeriod& p) {
    return zero_pad(QDate(p.year, p.month, 1).daysInMonth(), 2) + QLatin1Char('.') + zero_pad(p.month, 2) +
           QLatin1Char('.') + QString::number(p.year);
}

QList<SaldoColumn> columns(const AccountingListPeriod& p) {
    return {{QStringLiteral("su"), QStringLiteral("SU"), QString(), 0, 12},
            {QStringLiteral("partner"), QStringLiteral("dodavatel"), QStringLiteral("odběratel"), 13, 18, true},
            {QStringLiteral("pocatek_md"), QString(), QStringLiteral("má dáti"), 33, 30, true},
            {QStringLiteral("pocatek_dal"), QString(), QStringLiteral("dal"), 64, 30, true},
            {QStringLiteral("obrat_md"), QString(), QStringLiteral("má dáti"), 96, 30, true},
            {QStringLiteral("obrat_dal"), QString(), QStringLiteral("dal"), 127, 30, true},
            {QStringLiteral("zustatek"), QStringLiteral("zůstatek"), QStringLiteral("k ") + closing_date(p), 159, 32, true},
            {QStringLiteral("adresa1"), QStringLiteral("první řádek adresy"), QString(), 194, 60},
            {QStringLiteral("adresa4"), QStringLiteral("čtvrtý  řádek adresy"), QString(), 255, 45}};
}

// A partner's or an account's line.
struct Sums : StateSums {
    // The opening pair as one balance on its side.
    std::pair<double, double> net_opening() const {
        const double md = open_md.value(), dal = open_dal.value();
        const double difference = sum_amounts({md, -dal});
        if (std::fabs(difference) < kTolerance) return {0, 0};
        return difference > 0 ? std::pair{difference, 0.0} : std::pair{0.0, -difference};
    }

    QVariantHash cells() const {
        const auto [md, dal] = net_opening();
        const auto opening = [](double x) { return amount_or(x, QStringLiteral("...   ")); };
        const auto turnover = [](double x) { return amount_or(x, QStringLiteral("...")); };
        return {{QStringLiteral("pocatek_md"), opening(md)},
                {QStringLiteral("pocatek_dal"), opening(dal)},
                {QStringLiteral("obrat_md"), turnover(turn_md.value())},
                {QStringLiteral("obrat_dal"), turnover(turn_dal.value())},
                {QStringLiteral("zustatek"), amount_text(sum_amounts({md, -dal, turn_md.value(), -turn_dal.value()}))}};
    }

    bool empty() const {
        const auto [md, dal] = net_opening();
        return std::fabs(md) <= kTolerance && std::fabs(dal) <= kTolerance && std::fabs(turn_md.value()) <= kTolerance &&
               std::fabs(turn_dal.value()) <= kTolerance;
    }
};

std::pair<QString, QString> address_of(int partner, const PartnerAddresses& addresses) {
    if (partner == 0) return {QStringLiteral("drobní odběratelé (dodavatelé)"), QString()};
    if (const PartnerAddress* a = addresses.find(partner)) return {a->lines[0], a->lines[3]};
    return {QStringLiteral("adresa není v adresáři"), QString()};
}

} // namespace

QString accounting_list_date(const AccountingListPeriod& p) {
    return QStringLiteral("k  ") + closing_date(p);
}

report::Report accounting_list_report(const AccountingListPeriod& p) {
    SaldoReportLayout layout;
    layout.page.width = 320;
    layout.page.height = 297;
    layout.page.paper = report::PaperSize::Custom;
    layout.spans = {{QStringLiteral("stav k 1.%1.%2").arg(p.month).arg(p.year), 33, 61},
                    {QStringLiteral("obraty za ") + p.month_text, 96, 61}};
    return saldo_lines_report(QStringLiteral("účetní soupis pohledávek a dluhů"),
                              QStringLiteral("účetní soupis pohledávek a dluhů"), columns(p), layout);
}

SaldoPrintLines accounting_list_lines(const std::vector<SaldoRow>& rows, const PartnerAddresses& addresses,
                                      const AccountingListPeriod& p) {
    SaldoPrintLines lines(columns(p));
    size_t i = 0;
    while (i < rows.size()) {
        const int su = rows[i].su;
        Sums account;
        while (i < rows.size() && rows[i].su == su) {
            const int partner = rows[i].partner;
            Sums sums;
            for (; i < rows.size() && rows[i].su == su && rows[i].partner == partner; ++i) {
                const SaldoRow& r = rows[i];
                const bool turnover = in_processing_month(r, p.month, p.year);
                sums.add(r, turnover);
                account.add(r, turnover);
            }
            if (sums.empty()) continue;
            QVariantHash cells = sums.cells();
            const auto [first, fourth] = address_of(partner, addresses);
            cells.insert(QStringLiteral("su"), QString::number(su));
            cells.insert(QStringLiteral("partner"), QString::number(partner));
            cells.insert(QStringLiteral("adresa1"), first);
            cells.insert(QStringLiteral("adresa4"), fourth);
            lines.add(cells);
        }
        QVariantHash cells = account.cells();
        cells.insert(QStringLiteral("popis"), QStringLiteral("SU  %1   celkem:").arg(su));
        lines.add(cells);
    }
    return lines;
}

} // namespace morvel::ledger
