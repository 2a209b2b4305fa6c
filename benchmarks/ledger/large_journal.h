#pragma once
#include "ledger/core/ledger_session.h"
#include "ledger/core/tables/journal_table.h"
#include "support/firm_fixture.h"

#include <map>
#include <memory>

namespace morvel::bench {

// A firm of 2026 whose journal holds `rows` rows: the first `months` months of the year (all
// twelve unless told) in batches of about 500 rows, a few percent from earlier years, with texts,
// origins and entry times.
struct LargeJournal {
    test::TempFolder temp;
    test::FirmFixture firm = test::make_ledger_firm(temp);
    ledger::LedgerSession session;

    explicit LargeJournal(int rows, int months = 12) {
        session.firm = firm.firm();
        session.ledgerFolder = firm.ledgerFolder();
        session.year = firm.year();
        session.db = std::make_unique<store::Database>(firm.ledgerFolder());
        store::Database& db = session.database();
        db.transaction([&] {
            for (int i = 0; i < rows; ++i) {
                const bool earlier = i % 40 == 0;
                const int month = earlier ? 12 : 1 + int(qint64(i) * months / rows);
                db.exec(QStringLiteral("INSERT INTO Uctovano (Mesic_zuctovani, Rok_zuctovani, Davka, "
                                       "Datum_Zuctovani, Doklad, Su, Au, "
                                       "St, Vykon, Kcs_MD, Kcs_Dal, Text, Puvod, Datum_Zapisu, Kcs) VALUES "
                                       "(?, ?, ?, ?, ?, ?, ?, 0, 0, "
                                       "?, ?, 'faktura za služby', 'ruční vstup', '2026-03-01 10:15:00', ?)"),
                        {month, earlier ? 2025 : 2026, 1 + (i % 25000) / 500,
                         QStringLiteral("2026-%1-15").arg(month, 2, 10, QLatin1Char('0')), i / 2,
                         211 + (i % 37) * 10, i % 3, i % 2 ? QVariant(i * 1.25) : QVariant(),
                         i % 2 ? QVariant() : QVariant(i * 1.25), i * 1.25});
            }
        });
    }
};

// One journal of `rows` rows per run, shared by the benchmarks that only read it.
inline LargeJournal& shared_large_journal(int rows) {
    static std::map<int, std::unique_ptr<LargeJournal>> built;
    auto& journal = built[rows];
    if (!journal) journal = std::make_unique<LargeJournal>(rows);
    return *journal;
}

} // namespace morvel::bench
