#include "ledger/core/control/basic_parameters_action.h"

#include "ledger/core/ledger_session.h"
#include "shared/core/vat_rates.h"

#include <QDir>

namespace morvel::ledger {

BasicParameters basic_parameters_of(const LedgerSession& session) {
    BasicParameters entry;
    entry.record = session.control;
    entry.settings = LedgerSettings::load(QDir(session.ledgerFolder).filePath(ledger_settings_file_name));
    entry.basic_rate = QString::number(session.vat.basic);
    entry.first_reduced_rate = QString::number(session.vat.reduced1);
    entry.second_reduced_rate = QString::number(session.vat.reduced2);
    return entry;
}

void save_basic_parameters_of(LedgerSession& session, const BasicParameters& entry) {
    save_basic_parameters(session.ledgerFolder, entry);
    session.control = entry.record;
    const VatRateSet rates = read_vat_rates({21, 15, 10}, session.ledgerFolder);
    session.vat = {rates.basic, rates.reduced1, rates.reduced2};
}

} // namespace morvel::ledger
