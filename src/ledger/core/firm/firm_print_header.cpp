#include "ledger/core/firm/firm_print_header.h"

#include "ledger/core/firm/firm_setup.h"

namespace morvel::ledger {

void add_firm_print_header(report::ReportBuilder& b, const QString& year, double right_x) {
    b.field(QStringLiteral("firma.ADR1"), 0, 0, 100, 5).bold();
    b.field(QStringLiteral("firma.ADR2"), 0, 5, 100, 5);
    b.field(QStringLiteral("firma.ADR3"), 0, 10, 100, 5);
    b.field(QStringLiteral("'IČ ' + firma.ICO"), 0, 15, 100, 5);
    b.field(QStringLiteral("'Datum: ' + datum"), right_x, 0, 50, 5);
    b.field(QStringLiteral("'Čas: ' + cas"), right_x, 5, 50, 5);
    b.field(QStringLiteral("'Rok: ' + ") + year, right_x, 10, 50, 5);
}

std::shared_ptr<report::MemoryDataset> firm_print_dataset(const FirmSetup& firm) {
    auto firma = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("ADR1"), QStringLiteral("ADR2"), QStringLiteral("ADR3"), QStringLiteral("ICO")});
    firma->add_row({firm.adr1, firm.adr2, firm.adr3, firm.ico});
    return firma;
}

} // namespace morvel::ledger
