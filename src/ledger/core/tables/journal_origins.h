#pragma once
#include <QString>

// The values of the journal's `Puvod` column. Posting programs find their own earlier rows by a
// part of the upper-cased origin, so each writer's value is fixed.
namespace morvel::ledger::origin {

inline const QString manual_entry = QStringLiteral("ruční vstup");
inline const QString year_end_transfer = QStringLiteral("roční převod");
inline const QString offsets = QStringLiteral("zápočty");
inline const QString open_item_balancing = QStringLiteral("dorovnání saldokonta");
inline const QString work_in_progress = QStringLiteral("nedokonč. výroba  NV");  // two blanks before NV
inline const QString work_in_progress_text = QStringLiteral("zúčtování nedokončené výroby");
inline const QString machinery = QStringLiteral("mechanizace");
inline const QString machinery_text = QStringLiteral("zúčtování mechanizace");
inline const QString stock = QStringLiteral("zásoby");
inline const QString issued_invoices = QStringLiteral("FA zboží a služeb");
inline const QString stock_invoices = QStringLiteral("FA skladová");
inline const QString asset_depreciation = QStringLiteral("DAZ 3");
inline const QString asset_depreciation_text = QStringLiteral("měsíční odpis");
// Former correction mark; the table-structure upgrade deletes such rows.
inline const QString corrected_prefix = QStringLiteral("OPRAVENO");

// "mzdy " + the three-digit posting item code.
QString payroll(int item_code);
// "zvířata " + a one-letter kind.
QString livestock(QChar kind);

} // namespace morvel::ledger::origin
