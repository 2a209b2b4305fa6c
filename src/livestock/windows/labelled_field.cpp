#include "livestock/windows/labelled_field.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>

namespace morvel::livestock {

namespace {

class TypedCharacterRule : public QValidator {
public:
    TypedCharacterRule(QChar from, QChar to, const QString& pattern, QObject* parent)
        : QValidator(parent), from_(from), to_(to), pattern_(QStringLiteral("^(?:") + pattern + QStringLiteral(")$")) {}
    State validate(QString& input, int&) const override {
        input.replace(from_, to_);
        return pattern_.match(input).hasMatch() ? Acceptable : Invalid;
    }

private:
    QChar from_, to_;
    QRegularExpression pattern_;
};

} // namespace

QLineEdit* labelled_field(QGridLayout* grid, QWidget* parent, const QString& name, const QString& caption, int row,
                          int column) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    auto* label = new QLabel(caption, parent);
    label->setBuddy(edit);
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

} // namespace morvel::livestock

namespace morvel::livestock {

void attach_typed_rule(QLineEdit* edit, QChar from, QChar to, const QString& pattern) {
    edit->setValidator(new TypedCharacterRule(from, to, pattern, edit));
}

void attach_classification_rule(QLineEdit* edit) {
    edit->setMaxLength(8);
    attach_typed_rule(edit, QLatin1Char(','), QLatin1Char('.'),
                      QStringLiteral("[0-9]{0,2}|[0-9]{2}\\.[0-9]{0,2}|[0-9]{2}\\.[0-9]{2}\\.[0-9]{0,2}"));
}

} // namespace morvel::livestock
