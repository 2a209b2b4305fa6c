#pragma once
#include "shared/core/module_state.h"

#include <QString>

namespace morvel {

// Every window's title names its task, then the firm it works on:
// "Saldokonto - Farma Lhota  |  2026  |  FARMA26". A window that works on no firm (or before one is
// opened) shows the task alone.
inline QString window_caption(const QString& task, const QString& firm_label) {
    const QString firm = firm_label.trimmed();
    if (firm.isEmpty()) return task;
    if (task.isEmpty()) return firm;
    return task + QStringLiteral(" - ") + firm;
}

// "ADR1  |  yyyy  |  FIRMA": the firm as every window's title and the programs' firm line name it.
inline QString firm_label(const QString& adr1, int year, const QString& firm) {
    const QString separator = QStringLiteral("  |  ");
    return adr1 + separator + QString::number(year) + separator + firm;
}

// The same with the firm this program has opened (`ModuleState::firm_name_line`), for windows that
// hold no session of their own.
inline QString window_caption(const QString& task) {
    return window_caption(task, module_state().firm_name_line);
}

} // namespace morvel
