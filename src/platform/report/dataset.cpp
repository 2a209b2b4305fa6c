#include "platform/report/dataset.h"

#include "platform/report/report_error.h"

namespace morvel::report {

int Dataset::field_index(const QString& name) const {
    const QStringList names = field_names();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void MemoryDataset::add_row(QVariantList row) {
    if (row.size() != fields_.size())
        throw ReportError(QStringLiteral("Řádek sestavy má %1 hodnot, datová sada má %2 sloupců.")
                              .arg(row.size())
                              .arg(fields_.size()));
    rows_.push_back(std::move(row));
}

bool MemoryDataset::first() {
    current_ = 0;
    return !rows_.empty();
}

bool MemoryDataset::next() {
    if (current_ < int(rows_.size())) ++current_;
    return current_ < int(rows_.size());
}

QVariant MemoryDataset::value(int index) const {
    if (current_ < 0 || current_ >= int(rows_.size()) || index < 0 || index >= fields_.size()) return {};
    return rows_[size_t(current_)][index];
}

} // namespace morvel::report
