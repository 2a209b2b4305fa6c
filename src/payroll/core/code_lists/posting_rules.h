#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The accounts a pay-list column is posted to: Uctuj_hr for gross wages and natural wage
// (employees' and members' debit and credit accounts), Uctuj_ci for the other items (debit and
// credit account, cost centre and output). 0 means not given; the posting takes the first row of
// a column.
enum class PostingRuleTable { GrossWages, OtherItems };

struct PostingRuleField {
    QString name;     // U1z ...
    QString caption;  // the grid's and the entry's label
    bool synthetic = false;  // a synthetic account, read with three digits
};

QString posting_rule_table_name(PostingRuleTable table);
// The eight fields after Sloupec, in table order.
QList<PostingRuleField> posting_rule_fields(PostingRuleTable table);

struct PostingRule {
    qint64 id = 0;  // Pocitadlo; 0 for a new rule
    QString column;
    QStringList values;  // eight, as typed
};

// "Nezadali jste sloupec." for a rule without a column; empty otherwise.
QString posting_rule_fault(const PostingRule& rule);
// Writes the rule after the check (ActionError); values are whole numbers, blank = 0.
void save_posting_rule(store::Database& payroll, PostingRuleTable table, PostingRule& rule);
void delete_posting_rule(store::Database& payroll, PostingRuleTable table, qint64 id);

} // namespace morvel::payroll
