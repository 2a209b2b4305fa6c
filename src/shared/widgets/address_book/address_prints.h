#pragma once
#include "platform/report/data_sources.h"

#include <QList>
#include <QString>
#include <optional>

namespace morvel {
namespace store {
class TableCursor;
}

// The address prints: the window's form name, caption, template and whether it prints either
// every listed row or the current one ("Všechny záznamy").
struct AddressPrintForm {
    QString form_name;
    QString caption;
    QString report_name;
    bool all_or_current = false;
    QString note;
};
const QList<AddressPrintForm>& address_print_forms();

// Dataset "adresy": the rows of the address list (its filter and order), or only the partner
// with that number. The overview also gets the variable "filtr".
report::DataSources address_print_sources(const store::TableCursor& list,
                                          std::optional<qint64> only_number = {});

// Dataset "adresy_neplatna_ico": the listed partners whose IČO is filled in but fails the
// check-digit test.
report::DataSources invalid_ico_sources(const store::TableCursor& list);

} // namespace morvel
