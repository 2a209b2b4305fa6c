#include "payroll/core/control/ledger_link.h"

#include "ledger/core/firm/main_ledger_folder.h"

namespace morvel::payroll {

using ledger::missing_ledger_file_lines;
using ledger::without_trailing_slash;

QString local_ledger_files_fault(const QString& folder) {
    const QString lines = missing_ledger_file_lines(folder, {QStringLiteral("rid_ucet.idx"), QStringLiteral("uctovano.db"),
                                                 QStringLiteral("vykony.db"), QStringLiteral("Adresy.db")});
    if (lines.isEmpty()) return {};
    return QStringLiteral("Ve složce \"%1\" nebyly nalezeny soubory pro účetnictví:\n").arg(folder) + lines +
           QStringLiteral("\n\nVe zpracování nelze pokračovat.");
}

QString ledger_place_label(const QString& local, const QString& main_folder, bool machinery) {
    if (ledger_elsewhere(local, main_folder))
        return QStringLiteral("Účetní soubory se zapisují na %1.").arg(without_trailing_slash(main_folder).toUpper());
    return machinery ? QStringLiteral("Účetnictví se vede na tomto počítači.")
                     : QStringLiteral("Účetnictví se vede na tomto počítači.");
}

} // namespace morvel::payroll
