#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace morvel::report {

// Rows that a report reads. Walked forward once per run: first(), then next() until it returns false.
class Dataset {
public:
    virtual ~Dataset() = default;
    virtual QStringList field_names() const = 0;
    // Number of rows when known in advance (for progress), otherwise -1.
    virtual int row_count() const { return -1; }
    // Moves to the first row; false when there is none.
    virtual bool first() = 0;
    // Moves to the next row; false after the last one.
    virtual bool next() = 0;
    // Value of column `index` (as in field_names()) of the current row; null for blank.
    virtual QVariant value(int index) const = 0;

    // Index of a field, matched without regard to case; -1 when absent.
    int field_index(const QString& name) const;
};

// Columns and rows held in memory.
class MemoryDataset : public Dataset {
public:
    explicit MemoryDataset(QStringList fields = {}) : fields_(std::move(fields)) {}

    void add_row(QVariantList row);
    int size() const { return int(rows_.size()); }
    const QVariantList& row(int index) const { return rows_[size_t(index)]; }

    QStringList field_names() const override { return fields_; }
    int row_count() const override { return size(); }
    bool first() override;
    bool next() override;
    QVariant value(int index) const override;

private:
    QStringList fields_;
    std::vector<QVariantList> rows_;
    int current_ = -1;
};

} // namespace morvel::report
