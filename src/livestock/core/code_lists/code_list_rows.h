#pragma once
#include "livestock/core/code_lists/livestock_code_lists.h"

#include <QString>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

// The checks of the small code lists' edit windows and the writing of their rows. Each refusal
// is the Czech message of the first fault found; empty lets the row be saved. `former` is the
// number the row had (-1 for a new row).

// A movement type as typed: the number as its text.
QString movement_type_refusal(const QString& number, const QString& name, int former, const LivestockCodeLists& lists);
enum class MovementTypeField { Number, Name };
MovementTypeField movement_type_refusal_field(const QString& refusal);

QString stable_refusal(const QString& number, const QString& name, const QString& register_number, int former,
                       const LivestockCodeLists& lists);

// A customer or supplier: number and name must be filled.
QString partner_refusal(const QString& number, const QString& name);

// A row appended (id 0: the id is set) or rewritten, each in its own transaction.
void save_movement_type(store::Database& db, MovementType& row);
void save_category(store::Database& db, Category& row);
void save_stable(store::Database& db, Stable& row);
void delete_row(store::Database& db, const QString& table, qint64 id);

// A customer or supplier of animals (Dod_odb).
struct Partner {
    qint64 id = 0;
    double number = 0;
    QString name;
};
void save_partner(store::Database& db, Partner& row);
// The partners in number order; with a filter only those whose name holds it in any letter case.
std::vector<Partner> list_partners(store::Database& db, const QString& filter = QString());
// The condition of that filter over Dod_odb; its two parameters are both the filter text.
QString partner_filter_condition();

// Texts the movement types' list shows for a row.
QString price_offer_text(int price_offer);  // empty outside 0-3
QString movement_kind_text(int number);     // empty for numbers outside the ranges

} // namespace morvel::livestock
