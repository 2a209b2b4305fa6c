#pragma once
#include "platform/store/field_def.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// One attribute of the employer's monthly report as the shared table `atributy` of the templates
// folder defines it. Only id, nazev, parametry, funkce, korekce, ciselnik and parametry_test steer
// the program; the rest documents the attribute for the user.
struct AttributeDefinition {
    QString id;
    QString nazev;
    QString periodicita;
    QString datovy_typ;
    QString tag_xml;
    QString informace;
    QString pravidla;
    QString kontroly;
    QString parametry;
    int funkce = 0;   // 0 none, 1 card, 2 net pay, 3 gross pay
    int korekce = 0;  // 0-9
    QString ciselnik;
    QString parametry_test;
    QString poznamka;
    int cetnost = 0;  // 0 "1:1", 1 "1:N", 2 "1:N:N"
    QString regzec_map;
    QString a3_ost;
};

store::TableDef attribute_table_def();

// The filter and sort of the attribute window; an empty text or -1 does not filter.
struct AttributeFilter {
    QString a3_ost, id, nazev, datovy_typ, regzec_map_contains;
    bool with_code_list = false;
    bool with_regzec_map = false;
    int funkce = -1;
    int cetnost = -1;
    int sort = 1;  // 0 none, 1 id, 2 nazev, 3 tag_xml, 4 funkce descending, 5 regzec_map
};

// The rows of `atributy` in the templates folder that pass the filter, in its sort.
QList<AttributeDefinition> read_attributes(store::Database& templates, const AttributeFilter& filter = {});
// The definition of an id; an empty id when the table has none.
AttributeDefinition find_attribute(const QList<AttributeDefinition>& rows, const QString& id);

// The table is shared by every firm and its parameters run as statements, so outside developer
// mode every change is refused (ActionError), whatever the window offers.
// An empty `old_id` adds the row; otherwise the row of `old_id` takes the nine edited columns.
void save_attribute(store::Database& templates, const AttributeDefinition& row, const QString& old_id,
                    bool developer_mode);
void delete_attribute(store::Database& templates, const QString& id, bool developer_mode);

// "ID musí být vyplněno." and "Název musí být vyplněn." for what is missing.
QStringList check_attribute_record(const QString& id, const QString& nazev);

} // namespace morvel::payroll
