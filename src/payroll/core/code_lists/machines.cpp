#include "payroll/core/code_lists/machines.h"

#include "payroll/core/code_lists/code_list_rows.h"
#include "shared/core/action_error.h"

namespace morvel::payroll {

namespace {
bool empty_or_zero(const QString& text) { return text.trimmed().isEmpty() || text.trimmed() == QLatin1String("0"); }
} // namespace

std::optional<MachineFault> machine_fault(const Machine& m) {
    using F = MachineField;
    if (empty_or_zero(m.number)) return MachineFault{QStringLiteral("Nezadali jste číslo stroje."), F::Number};
    if (empty_or_zero(m.synthetic)) return MachineFault{QStringLiteral("Nezadali jste syntetický účet."), F::Synthetic};
    if (empty_or_zero(m.output)) return MachineFault{QStringLiteral("Nezadali jste výkon."), F::Output};
    if (typed_amount(m.rate).value_or(0) == 0) return MachineFault{QStringLiteral("Nezadali jste sazbu."), F::Rate};
    return std::nullopt;
}

void save_machine(store::Database& payroll, Machine& m) {
    if (const auto fault = machine_fault(m)) throw ActionError(fault->message);
    m.id = save_code_list_row(payroll, QStringLiteral("Stroje"), m.id,
                              {{QStringLiteral("Stroj"), whole_number(m.number)},
                               {QStringLiteral("Su"), whole_number(m.synthetic)},
                               {QStringLiteral("Au"), whole_number(m.analytic)},
                               {QStringLiteral("St"), whole_number(m.centre)},
                               {QStringLiteral("Vykon"), whole_number(m.output)},
                               {QStringLiteral("Sazba"), *typed_amount(m.rate)}});
}

void delete_machine(store::Database& payroll, qint64 id) { delete_code_list_row(payroll, QStringLiteral("Stroje"), id); }

} // namespace morvel::payroll
