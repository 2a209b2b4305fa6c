#pragma once
#include <QString>

namespace morvel::test {

// Copies the forms' structures (*.xsd) the install carries into `templates_folder`, as a program
// finds them beside its other templates.
void copy_shipped_structures(const QString& templates_folder);

// The module state's templates folder on the checkout's shipped templates while it lives, for a
// test that writes a filing without an install of its own.
class ShippedTemplates {
public:
    ShippedTemplates();
    ~ShippedTemplates();
    ShippedTemplates(const ShippedTemplates&) = delete;
    ShippedTemplates& operator=(const ShippedTemplates&) = delete;

private:
    QString saved_;
};

} // namespace morvel::test
