#include "ledger/windows/books/month_edits.h"

#include "ledger/windows/browse/window_parts.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace morvel::ledger {

QLineEdit* month_edit(QWidget* parent, const QString& name, int digits) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(digits);
    attach_integer_filter(edit, minus_never, digits);
    fit_edit_to_length(edit);
    return edit;
}

QLabel* labelled(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QPushButton* run_button(QWidget* parent, const QString& name, const QString& text) {
    QPushButton* button = make_button(parent, name, text);
    button->setEnabled(false);
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

void follow_month_edits(QLineEdit* first, QLineEdit* last, std::function<void()> changed) {
    QObject::connect(first, &QLineEdit::textChanged, last, [last, changed](const QString& text) {
        last->setText(text);
        changed();
    });
    QObject::connect(last, &QLineEdit::textChanged, last, [changed] { changed(); });
}

} // namespace morvel::ledger
