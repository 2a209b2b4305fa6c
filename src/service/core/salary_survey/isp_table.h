#pragma once
#include "platform/store/field_def.h"

#include <QString>
#include <QStringList>

namespace morvel::service {

// The survey's work table ISP.db in the payroll folder: one record per employee, the results
// window's grid and the source of the XML batch.
inline const QString isp_table_name = QStringLiteral("ISP");
store::TableDef isp_table_layout(const QString& name = isp_table_name);

// The seventeen text items of the table in its order (AA0750 … AA0744).
const QStringList& isp_text_item_codes();

} // namespace morvel::service
