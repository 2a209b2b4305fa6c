#pragma once
#include <QString>
#include <QStringList>

namespace morvel::service {

// The module keys of Morvel.ini [Firma] that a switch writes, in write order.
QStringList firm_module_keys();

// Firm folders of the data root that can be switched to: folders whose name is longer than two
// characters, ends in two digits and that hold Firma/Setup.db or Ucet/Setup.db (any case).
// The real folder names, sorted without regard to case.
QStringList list_firm_folders(const QString& data_root);

// Makes `firm` the current firm of every module in the Morvel.ini at `morvel_ini`.
void switch_firm(const QString& morvel_ini, const QString& firm);

} // namespace morvel::service
