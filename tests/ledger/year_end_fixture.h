#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/tables/journal_table.h"
#include "ledger/core/year_end/year_end_transfer.h"
#include "support/firm_fixture.h"

#include <QDir>
#include <QVariantHash>

namespace morvel::test {

// One journal row of a fixture: period, accounts, amounts and what else it needs.
struct YearRow {
    int month, year, batch, su, au, st;
    double debit, credit;
    QVariantHash more = {};
};

// A business organisation: costs 500-599, revenues 600-699, customers on 311, suppliers on 321.
inline ledger::LedgerControlRecord farm_control_record() {
    ledger::LedgerControlRecord c;
    c.organisation_type = 1;
    c.cost_range1_from = 500;
    c.cost_range1_to = 599;
    c.revenue_range1_from = 600;
    c.revenue_range1_to = 699;
    c.customer_vat_accounts[0] = 311;
    c.supplier_vat_accounts[0] = 321;
    c.closed_months[3] = true;
    return c;
}

inline QVariantHash item(int partner, double invoice, const QString& text = {}) {
    return {{QStringLiteral("Dod_odb"), partner}, {QStringLiteral("Cfa"), invoice}, {QStringLiteral("Text"), text}};
}

inline void add_rows(const QString& ledger_folder, const QList<YearRow>& rows) {
    store::Database db(ledger_folder);
    for (const YearRow& r : rows) {
        QVariantHash v = r.more;
        v.insert(QStringLiteral("Mesic_zuctovani"), r.month);
        v.insert(QStringLiteral("Rok_zuctovani"), r.year);
        v.insert(QStringLiteral("Davka"), r.batch);
        v.insert(QStringLiteral("Su"), r.su);
        v.insert(QStringLiteral("Au"), r.au);
        v.insert(QStringLiteral("St"), r.st);
        v.insert(QStringLiteral("Kcs_MD"), r.debit);
        v.insert(QStringLiteral("Kcs_Dal"), r.credit);
        db.insert(ledger::journal_table_name, v);
    }
}

// 2026 of a small farm: an opening state, two invoices of one customer (one paid, one half paid),
// an unpaid supplier invoice, a row cancelled with "(x)", costs and revenues on three centres.
inline QList<YearRow> year_2026_rows() {
    return {
        {0, 2026, 0, 211, 0, 0, 10000, 0},
        {0, 2026, 0, 701, 0, 0, 0, 10000},
        {0, 2026, 0, 221, 0, 0, 50000, 0},
        {0, 2026, 0, 701, 0, 0, 0, 50000},
        {0, 2026, 0, 411, 0, 0, 0, 60000},
        {0, 2026, 0, 701, 0, 0, 60000, 0},
        {2, 2026, 1, 311, 0, 1, 12100, 0, item(101, 2026001)},
        {2, 2026, 1, 602, 0, 1, 0, 12100},
        {4, 2026, 2, 221, 0, 0, 12100, 0},
        {4, 2026, 2, 311, 0, 1, 0, 12100, item(101, 2026001)},
        {5, 2026, 1, 311, 0, 1, 5000, 0, item(102, 2026002)},
        {5, 2026, 1, 602, 0, 2, 0, 5000},
        {6, 2026, 3, 221, 0, 0, 2500, 0},
        {6, 2026, 3, 311, 0, 1, 0, 2500, item(102, 2026002)},
        {7, 2026, 1, 321, 0, 0, 0, 3000, item(201, 77)},
        {7, 2026, 1, 518, 0, 1, 3000, 0},
        {8, 2026, 1, 311, 0, 0, 999, 0, item(103, 9, QStringLiteral("faktura 9 (x)"))},
        {8, 2026, 1, 602, 0, 0, 0, 999},
        {9, 2026, 1, 521, 0, 0, 4000, 0},
        {9, 2026, 1, 211, 0, 0, 0, 4000},
        {12, 2026, 2, 395, 0, 0, 0.0005, 0},
    };
}

// The firm FIRMA26 with the fixture year, its control record and its code lists.
struct YearEndFixture {
    TempFolder temp;
    FirmFixture firm = make_ledger_firm(temp);
    ledger::LedgerControlRecord control = farm_control_record();

    YearEndFixture() {
        control.save(QDir(firm.ledgerFolder()).filePath(ledger::ledger_control_file_name));
        add_rows(firm.ledgerFolder(), year_2026_rows());
    }

    QString nextLedgerFolder() const { return firm.dataRoot() + QStringLiteral("/FIRMA27/Ucet"); }

    ledger::YearEndRequest request(const QStringList& changes = {}) const {
        ledger::YearEndRequest r;
        r.data_root = firm.dataRoot();
        r.firm = firm.firm();
        r.year = 2026;
        r.control = control;
        r.closing.opening_date = QDate(2027, 1, 1);
        r.closing.changes = ledger::AccountChanges(changes);
        r.closing.written = QDateTime(QDate(2027, 1, 5), QTime(10, 0));
        return r;
    }

    ledger::YearEndOutcome transfer(const QStringList& changes = {}) const {
        ledger::YearEndProgress progress;
        return ledger::transfer_year(request(changes), progress);
    }
};

} // namespace morvel::test
