#pragma once
#include "ledger/core/entry/account_classes.h"
#include "ledger/core/entry/entry_document.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "support/firm_fixture.h"

#include <QStringList>

namespace morvel::test {

// A chart entry: SU(3) AU(3), allowed centres (ten 2-character slots + "...." or an interval),
// then the account's name from character 31.
inline QString chart_line(int su, int au, const QString& centres, const QString& name) {
    return QStringLiteral("%1%2").arg(su, 3, 10, QLatin1Char('0')).arg(au, 3, 10, QLatin1Char('0')) +
           centres.leftJustified(24, QLatin1Char('.')) + name;
}

// A ledger firm with the accounts the entry tests post to: customers 311, suppliers 321, advances
// 314 (supplier open items too), VAT 343, cash 211, costs 500-599 and revenues 600-699 needing
// an output, centre 00 everywhere and 05..10 on 518.
struct EntryFixture {
    TempFolder temp;
    FirmFixture firm = make_ledger_firm(temp);
    store::Database db{firm.ledgerFolder()};
    ledger::LedgerControlRecord control = make_control();
    QStringList chart{chart_line(211, 0, "00", "Pokladna"),
                      chart_line(221, 0, "00", "Banka"),
                      chart_line(311, 0, "00", "Odběratelé"),
                      chart_line(314, 0, "00", "Zálohy"),
                      chart_line(321, 0, "00", "Dodavatelé"),
                      chart_line(321, 5, "00", "Dodavatel 5"),
                      chart_line(343, 0, "00", "DPH"),
                      chart_line(343, 21, "00", "DPH 21"),
                      chart_line(343, 121, "00", "DPH EU 21"),
                      chart_line(501, 0, "00", "Spotřeba"),
                      chart_line(518, 0, "....................0510", "Služby"),
                      chart_line(602, 0, "00", "Tržby")};
    // Output 0 is not listed, so a result account without an output is refused.
    QStringList outputs{QStringLiteral("007") + QStringLiteral("00").leftJustified(24, QLatin1Char('.')),
                        QStringLiteral("008") + QStringLiteral("....................0510")};
    QStringList calc_units{QStringLiteral("00000012")};
    ledger::EntryRules rules{control, chart, outputs, calc_units, {}};

    static ledger::LedgerControlRecord make_control() {
        ledger::LedgerControlRecord c;
        c.cost_range1_from = 500, c.cost_range1_to = 599;
        c.revenue_range1_from = 600, c.revenue_range1_to = 699;
        c.customer_vat_accounts[0] = 311;
        c.supplier_vat_accounts[0] = 321;
        c.supplier_other_accounts[0] = 314;
        c.customers_account = 311;
        c.suppliers_account = 321;
        c.vat_account = 343;
        c.cash_account = 211;
        return c;
    }

    int journal_count() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toInt(); }
};

// A general document of month 3 with its number, ready to be filled line by line.
inline ledger::EntryDocument general_document(const QString& number = QStringLiteral("41")) {
    ledger::EntryDocument doc;
    doc.header.document = number;
    doc.header.month = 3;
    doc.header.event_date = DateValue::fromYmd(2026, 3, 15);
    return doc;
}

// Fills one posting line: amount, debit SU/AU/centre/output, credit SU/AU/centre/output, text.
inline void set_line(ledger::EntryDocument& doc, int line, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c)
        doc.grid.at(line, c + 1) = cells[c];
}

} // namespace morvel::test
