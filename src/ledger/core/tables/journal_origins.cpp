#include "ledger/core/tables/journal_origins.h"

namespace morvel::ledger::origin {

QString payroll(int item_code) {
    return QStringLiteral("mzdy ") + QStringLiteral("%1").arg(item_code, 3, 10, QLatin1Char('0'));
}

QString livestock(QChar kind) { return QStringLiteral("zvířata ") + kind; }



} // namespace morvel::ledger::origin
