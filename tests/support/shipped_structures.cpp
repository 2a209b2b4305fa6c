#include "support/shipped_structures.h"

#include "shared/core/module_state.h"
#include "support/checkout_paths.h"

#include <QDir>
#include <QFile>

namespace morvel::test {

void copy_shipped_structures(const QString& templates_folder) {
    const QDir shipped(shipped_data(QStringLiteral("sablony")));
    for (const QString& name : shipped.entryList({QStringLiteral("*.xsd")}, QDir::Files))
        QFile::copy(shipped.filePath(name), QDir(templates_folder).filePath(name));
}

ShippedTemplates::ShippedTemplates() : saved_(module_state().templates_folder) {
    module_state().templates_folder = shipped_data(QStringLiteral("sablony"));
}

ShippedTemplates::~ShippedTemplates() { module_state().templates_folder = saved_; }

} // namespace morvel::test
