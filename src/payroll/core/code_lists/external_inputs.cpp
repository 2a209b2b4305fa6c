#include "payroll/core/code_lists/external_inputs.h"

#include "payroll/core/code_lists/code_list_rows.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"

namespace morvel::payroll {

namespace {
bool zero(const QString& text) { return text.trimmed().toInt() == 0; }
} // namespace

QStringList external_input_faults(const ExternalInput& input) {
    QStringList faults;
    if (zero(input.work_number)) faults << QStringLiteral("Číslo práce musí být vyplněno.");
    if (zero(input.rate)) faults << QStringLiteral("Sazba musí být vyplněna.");
    if (input.text.trimmed().isEmpty()) faults << QStringLiteral("Text musí být vyplněn.");
    return faults;
}

void save_external_input(store::Database& payroll, ExternalInput& input) {
    if (const QStringList faults = external_input_faults(input); !faults.isEmpty())
        throw ActionError(faults.join(QLatin1Char('\n')));
    input.id = save_code_list_row(payroll, QStringLiteral("Vstup_ex"), input.id,
                                  {{QStringLiteral("Cislo_prace"), whole_number(input.work_number)},
                                   {QStringLiteral("Sazba"), whole_number(input.rate)},
                                   {QStringLiteral("Text"), input.text}});
}

void delete_external_input(store::Database& payroll, qint64 id) {
    delete_code_list_row(payroll, QStringLiteral("Vstup_ex"), id);
}

bool create_external_inputs_if_missing(store::Database& payroll) {
    return create_table_if_missing(payroll, payroll_table(QStringLiteral("Vstup_ex")).layout());
}

} // namespace morvel::payroll
