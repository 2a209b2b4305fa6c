#pragma once
#include "payroll/core/employees/employee_card.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <utility>

namespace morvel::payroll {

struct PayrollSession;

// The employee list's information panel: for each of its six pages ("Osobní", "Plat", "Volitelná a
// Texty", "ČSSZ", "Průměry", "Cizozemec") caption and value lines of the current card.
using InfoLines = QList<std::pair<QString, QString>>;
std::array<InfoLines, 6> card_info(const CardValues& card, const PayrollSession& session, int children_advantage,
                                   const std::function<QString(int)>& insurer_name);

} // namespace morvel::payroll
