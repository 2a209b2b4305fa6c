#include "assets/windows/asset_form_fields.h"

#include "platform/grouped_number.h"
#include "shared/widgets/grid_helpers/code_list_window.h"
#include "shared/widgets/key_filters.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace morvel::assets {

QLineEdit* add_form_field(QGridLayout* grid, QWidget* parent, const QString& name, const QString& label, int row,
                          FieldInput input, int max_length, int column) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    auto* caption = new QLabel(label, parent);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, column);
    grid->addWidget(edit, row, column + 1);
    switch (input) {
    case FieldInput::Digits:
        attach_integer_filter(edit, minus_never, max_length);
        edit->setAlignment(Qt::AlignRight);
        break;
    case FieldInput::Decimal:
        attach_decimal_filter(edit, minus_never, max_length, 2);
        edit->setAlignment(Qt::AlignRight);
        break;
    case FieldInput::Text: edit->setMaxLength(max_length); break;
    case FieldInput::Capitals:
        edit->setMaxLength(max_length);
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
            const QString upper = text.toUpper();
            if (upper == text) return;
            const int at = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(at);
        });
        break;
    }
    return edit;
}

QString amount_text(double amount) { return grouped_number(QString::number(amount, 'f', 2)); }

std::optional<int> typed_whole(const QLineEdit* edit) {
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

double typed_amount(const QLineEdit* edit) {
    QString text = edit->text().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text.toDouble();
}

void setup_asset_grid(QTableView* grid, const QString& name) {
    setup_list_grid(grid);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

} // namespace morvel::assets
