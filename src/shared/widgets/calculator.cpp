#include "shared/widgets/calculator.h"

#include "shared/core/ini_access.h"
#include "shared/core/module_state.h"

#include <QMessageBox>
#include <QProcess>

namespace morvel {

QString calculator_setting() {
    return read_ini_string(module_state().morvel_ini_path(), QStringLiteral("Kalkulacka"),
                           QStringLiteral("Program"), QStringLiteral("gnome-calculator"));
}

void start_calculator() {
    QStringList parts = QProcess::splitCommand(calculator_setting());
    const QString program = parts.isEmpty() ? QString() : parts.takeFirst();
    if (program.isEmpty() || !QProcess::startDetached(program, parts))
        QMessageBox::information(
            nullptr, QStringLiteral("Kalkulačka"),
            QStringLiteral("Kalkulačku \"%1\" nelze spustit (Morvel.ini, sekce Kalkulacka, "
                           "klíč Program).")
                .arg(program));
}

} // namespace morvel
