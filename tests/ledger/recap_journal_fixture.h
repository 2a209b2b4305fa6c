#pragma once
#include "ledger/core/ledger_session.h"
#include "ledger/core/tables/journal_table.h"
#include "support/firm_fixture.h"

#include <QVariantHash>
#include <memory>

namespace morvel::test {

// One journal row as the browse, recapitulation and balance tests need it; a null amount is blank.
struct JournalRow {
    int month = 1;
    int year = 2026;
    int batch = 1;
    int su = 0;
    int au = 0;
    QVariant debit;
    QVariant credit;
    QVariantHash more = {}; // further columns
};

// A ledger firm of 2026 with an open session on its ledger folder.
struct LedgerJournalFixture {
    TempFolder temp;
    FirmFixture firm = make_ledger_firm(temp);
    ledger::LedgerSession session = make_session(firm);

    static ledger::LedgerSession make_session(const FirmFixture& f) {
        ledger::LedgerSession s;
        s.firm = f.firm();
        s.firmFolder = f.firmFolder();
        s.ledgerFolder = f.ledgerFolder();
        s.year = f.year();
        s.db = std::make_unique<store::Database>(f.ledgerFolder());
        return s;
    }

    store::Database& db() { return session.database(); }

    qint64 add(const JournalRow& r) {
        QVariantHash values = r.more;
        values.insert(QStringLiteral("Mesic_zuctovani"), r.month);
        values.insert(QStringLiteral("Rok_zuctovani"), r.year);
        values.insert(QStringLiteral("Davka"), r.batch);
        values.insert(QStringLiteral("Su"), r.su);
        values.insert(QStringLiteral("Au"), r.au);
        values.insert(QStringLiteral("Kcs_MD"), r.debit);
        values.insert(QStringLiteral("Kcs_Dal"), r.credit);
        return db().insert(ledger::journal_table_name, values);
    }
    void add(std::initializer_list<JournalRow> rows) {
        for (const JournalRow& r : rows)
            add(r);
    }

    // Work tables of the ledger folder with that prefix.
    QStringList work_tables(const QString& prefix) {
        QStringList found;
        for (const QString& name : db().tableNames())
            if (name.startsWith(prefix, Qt::CaseInsensitive) && name.size() > prefix.size() &&
                name.at(prefix.size()).isDigit())
                found << name;
        return found;
    }
};

} // namespace morvel::test
