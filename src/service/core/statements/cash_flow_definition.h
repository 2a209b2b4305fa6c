#pragma once
#include "service/core/tables/table_layout.h"

#include <QString>
#include <QVariantList>
#include <array>
#include <optional>
#include <vector>

namespace morvel::service {

// Range k of a cash-flow line: suk1 synthetic account from, suk2 analytic from, suk3 synthetic to,
// suk4 analytic to; an absent value is an empty field.
struct CashFlowRange {
    std::optional<int> suFrom;
    std::optional<int> auFrom;
    std::optional<int> suTo;
    std::optional<int> auTo;

    bool empty() const { return !suFrom && !auFrom && !suTo && !auTo; }
    bool operator==(const CashFlowRange&) const = default;
};

inline constexpr int cash_flow_range_count = 9;
// Ranges 1-6 belong to calculation character 1, ranges 7-9 to character 2.
inline constexpr int cash_flow_first_range_of_character_2 = 7;

// One row of Cash_Flo.db (Pocitadlo is its position from 1).
struct CashFlowLine {
    int strana = 0;
    QString oznaceni;
    int typ_vypoctu_1 = 0;
    int typ_vypoctu_2 = 0;
    QString t1;
    QString t2;
    std::array<CashFlowRange, cash_flow_range_count> ranges{};

    // Values of the columns after Pocitadlo in the order of `cash_flow_layout`; empty fields are null.
    QVariantList values() const;
};

// From and to synthetic accounts of a range as written by the set-up; 0 means not given.
struct AccountSpan {
    int from = 0;
    int to = 0;
};

// The row of one statement line: the mark "nn", seven blanks and the statutory mark in 10 characters;
// ranges 1-4 from `character1`, ranges 7-8 from `character2`, each with analytic "to" 999.
CashFlowLine zapis_vetu(int line, int strana, const QString& mark, int type1, int type2, const QString& t1,
                        const QString& t2, const std::array<AccountSpan, 4>& character1,
                        const std::array<AccountSpan, 2>& character2);

// The 45 lines of the cash-flow statement in load order.
std::vector<CashFlowLine> cash_flow_lines();

TableLayout cash_flow_layout();

// Text under which the ledger shows a calculation type; empty for an unknown code.
QString cash_flow_type_text(int code);

QString cash_flow_exists_question();

} // namespace morvel::service
