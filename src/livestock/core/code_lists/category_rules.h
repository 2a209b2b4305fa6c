#pragma once
#include <QString>
#include <QStringList>

namespace morvel::livestock {

class LivestockCodeLists;

// The four coded rules of a category, plain text in fixed notations:
//   A permitted movements          "01,05,48"        two digits each, separated by commas
//   B categories a transfer goes to "201,202"         three digits each
//   C permitted stables            "01,03-07"        a stable or an inclusive range of stables
//   D stable to cost centre        "01:10,03-07:20"  a stable or a range, a colon, a centre
// Each check appends its findings, in Czech, to `findings` and answers whether the rule passed;
// positions in the findings count from 1 within the rule's text.

bool check_movements_rule(const QString& rule, const LivestockCodeLists& lists, QStringList& findings);
bool check_transfers_rule(const QString& rule, int own_category, const LivestockCodeLists& lists,
                          QStringList& findings);
bool check_stables_rule(const QString& rule, const LivestockCodeLists& lists, QStringList& findings);
bool check_centres_rule(const QString& rule, QStringList& findings);

// The stables a rule C names, ranges expanded in order (a reversed range names none).
QList<int> stables_of_rule(const QString& rule);

// The rules decoded into the lines the category list and its print show ("01 - narození").
// An item of rule C or D that is no item leaves `faulty` set; rule D skips it.
QStringList decode_movements_rule(const QString& rule, const LivestockCodeLists& lists);
QStringList decode_transfers_rule(const QString& rule, const LivestockCodeLists& lists);
QStringList decode_stables_rule(const QString& rule, const LivestockCodeLists& lists, bool* faulty = nullptr);
QStringList decode_centres_rule(const QString& rule, bool* faulty = nullptr);

} // namespace morvel::livestock
