#include "payroll/core/code_lists/posting_rules.h"

#include "payroll/core/code_lists/code_list_rows.h"
#include "shared/core/action_error.h"

namespace morvel::payroll {

QString posting_rule_table_name(PostingRuleTable table) {
    return table == PostingRuleTable::GrossWages ? QStringLiteral("Uctuj_hr") : QStringLiteral("Uctuj_ci");
}

QList<PostingRuleField> posting_rule_fields(PostingRuleTable table) {
    if (table == PostingRuleTable::GrossWages)
        return {{QStringLiteral("U1z"), QStringLiteral("Zam. MD SU"), true}, {QStringLiteral("U2z"), QStringLiteral("Zam. MD AU")},
                {QStringLiteral("U3z"), QStringLiteral("Zam. DAL SU"), true}, {QStringLiteral("U4z"), QStringLiteral("Zam. DAL AU")},
                {QStringLiteral("U1c"), QStringLiteral("Čl. MD SU"), true},   {QStringLiteral("U2c"), QStringLiteral("Čl. MD AU")},
                {QStringLiteral("U3c"), QStringLiteral("Čl. DAL SU"), true},  {QStringLiteral("U4c"), QStringLiteral("Čl. DAL AU")}};
    return {{QStringLiteral("U1"), QStringLiteral("MD SU"), true},       {QStringLiteral("U2"), QStringLiteral("MD AU")},
            {QStringLiteral("U3"), QStringLiteral("MD středisko")}, {QStringLiteral("U4"), QStringLiteral("MD výkon")},
            {QStringLiteral("U5"), QStringLiteral("DAL SU"), true},      {QStringLiteral("U6"), QStringLiteral("DAL AU")},
            {QStringLiteral("U7"), QStringLiteral("DAL středisko")}, {QStringLiteral("U8"), QStringLiteral("DAL výkon")}};
}

QString posting_rule_fault(const PostingRule& rule) {
    return rule.column.trimmed().toInt() == 0 ? QStringLiteral("Nezadali jste sloupec.") : QString();
}

void save_posting_rule(store::Database& payroll, PostingRuleTable table, PostingRule& rule) {
    if (const QString fault = posting_rule_fault(rule); !fault.isEmpty()) throw ActionError(fault);
    FieldValues values{{QStringLiteral("Sloupec"), whole_number(rule.column)}};
    const QList<PostingRuleField> fields = posting_rule_fields(table);
    for (int i = 0; i < fields.size(); ++i) values.append({fields[i].name, whole_number(rule.values.value(i))});
    rule.id = save_code_list_row(payroll, posting_rule_table_name(table), rule.id, values);
}

void delete_posting_rule(store::Database& payroll, PostingRuleTable table, qint64 id) {
    delete_code_list_row(payroll, posting_rule_table_name(table), id);
}

} // namespace morvel::payroll
