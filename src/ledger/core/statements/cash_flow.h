#pragma once
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The cash flow statement's definition, kept in the ledger folder as the service program laid it out.
inline const QString cash_flow_table_name = QStringLiteral("Cash_Flo");
inline constexpr int cash_flow_rows = 45;           // rows after the 45th take no part
inline constexpr int cash_flow_range_fields = 36;   // nine ranges of SU from, AU from, SU to, AU to

struct CashFlowDefinition {
    int key = 0;  // Pocitadlo
    int strana = 0;
    QString oznaceni;  // characters 1-2 the row number, 10-19 the printed code
    int type1 = 0, type2 = 0;
    QString t1, t2;
    std::array<std::optional<int>, cash_flow_range_fields> su{};  // su11 … su94; blank stays blank

    bool is_sum() const { return type1 >= 51; }
    QString description() const { return t1 + QLatin1Char(' ') + t2; }  // Popis
    // Range 1-9 as account keys "SSSAAA"; both "000000" when the range is unused.
    std::pair<QString, QString> range(int k) const;
};

// The rows in table order.
QList<CashFlowDefinition> read_cash_flow_definitions(store::Database& db);
// Writes the nine ranges of the row with `key`; nothing else of the row changes.
void save_cash_flow_ranges(store::Database& db, const CashFlowDefinition& row);

// The words shown under a range panel for a calculation type; "???" for an unknown one.
QString cash_flow_type_words(int type);
// The sum text printed on a sum row: "(součet řádků 4 až 15)"; "???" for another type.
QString cash_flow_sum_text(int type);

struct CashFlowFigure {
    CashFlowDefinition row;
    double value = 0;
};

// Every definition row with its value as of the end of `month` of `year`: opening balances from
// earlier years and month 0, turnovers from months 1 to `month`, then the statement's fixed sums.
QList<CashFlowFigure> compute_cash_flow(store::Database& db, int year, int month);

} // namespace morvel::ledger
