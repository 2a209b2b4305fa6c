#include "invoicing/core/code_lists/invoicing_code_lists.h"

#include "ledger/core/firm/validation_lists.h"
#include "ledger/core/ledger_session.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"

namespace morvel::invoicing {

void load_code_lists(ledger::LedgerSession& session) {
    store::Database& db = session.database();
    session.chartLines = ledger::chart_lines(db, QStringLiteral("By_Ucet"));
    session.outputLines = ledger::output_lines(db);
    session.textLines = ledger::text_lines(db);
    session.calculationUnitLines = read_calculation_unit_lines(db);
}

QStringList read_calculation_unit_lines(store::Database& ledger_db) {
    QStringList lines;
    if (!ledger_db.tableExists(QStringLiteral("Kalk_jed"))) return lines;
    store::Query q = ledger_db.query(
        QStringLiteral("SELECT Cislo FROM Kalk_jed WHERE Cislo > 0 AND Cislo < 999999 ORDER BY Cislo, Pocitadlo"));
    while (q.next()) lines << zero_pad(q.value(0).toLongLong(), 6);
    return lines;
}

bool calculation_unit_listed(const QStringList& units, const QString& unit) {
    return units.contains(unit.rightJustified(6, QLatin1Char('0')));
}

} // namespace morvel::invoicing
