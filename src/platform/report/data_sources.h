#pragma once
#include "platform/report/dataset.h"

#include <QString>
#include <QVariantMap>

#include <map>
#include <memory>

namespace morvel::report {

// What a caller hands to a report run: named datasets and variables (names without regard to case).
class DataSources {
public:
    DataSources& add(const QString& name, std::shared_ptr<Dataset> dataset) {
        datasets_[name.toLower()] = std::move(dataset);
        return *this;
    }
    DataSources& set(const QString& name, const QVariant& value) {
        variables_[name.toLower()] = value;
        return *this;
    }
    std::shared_ptr<Dataset> dataset(const QString& name) const {
        auto it = datasets_.find(name.toLower());
        return it == datasets_.end() ? nullptr : it->second;
    }
    bool has_variable(const QString& name) const { return variables_.contains(name.toLower()); }
    QVariant variable(const QString& name) const { return variables_.value(name.toLower()); }
    const std::map<QString, std::shared_ptr<Dataset>>& datasets() const { return datasets_; }
    const QVariantMap& variables() const { return variables_; }

private:
    std::map<QString, std::shared_ptr<Dataset>> datasets_;
    QVariantMap variables_;
};

} // namespace morvel::report
