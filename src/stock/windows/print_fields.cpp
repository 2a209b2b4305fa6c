/*
 * Builds the labelled input rows of the print windows in a grid the caller passes: one or two
 * range fields, or three narrow number fields. Captions go to column 0, fields to columns 1 to 3.
 * The grid must already belong to a widget, because parentWidget() supplies the parent of the new
 * widgets.
 */
#include "stock/windows/print_fields.h"

#include "shared/widgets/key_filters.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace morvel::stock {

RangeRow add_range_row(QGridLayout* grid, int row, const QString& caption, const QString& from_name,
                       const QString& to_name) {
    QWidget* parent = grid->parentWidget();
    RangeRow r;
    r.from = new QLineEdit(parent);
    r.from->setObjectName(from_name);
    auto* label = new QLabel(caption, parent);
    label->setBuddy(r.from);
    grid->addWidget(label, row, 0);
    // Without a second name the one field spans columns 1 to 3 and `to` stays null, so callers
    // must check it.
    if (to_name.isEmpty()) {
        grid->addWidget(r.from, row, 1, 1, 3);
        return r;
    }
    r.to = new QLineEdit(parent);
    r.to->setObjectName(to_name);
    grid->addWidget(r.from, row, 1);
    auto* until = new QLabel(QStringLiteral("až"), parent);
    until->setBuddy(r.to);
    grid->addWidget(until, row, 2);
    grid->addWidget(r.to, row, 3);
    return r;
}

void add_position_fields(QGridLayout* grid, int row, const QString& caption, const QString& note,
                         const QString (&names)[3], QLineEdit* (&fields)[3]) {
    QWidget* parent = grid->parentWidget();
    auto* label = new QLabel(caption + QLatin1Char('\n') + note, parent);
    grid->addWidget(label, row, 0);
    for (int i = 0; i < 3; ++i) {
        fields[i] = new QLineEdit(parent);
        fields[i]->setObjectName(names[i]);
        fields[i]->setMaximumWidth(60);
        // The label's buddy is the first field alone, so each field gets a numbered name of its
        // own.
        fields[i]->setAccessibleName(caption + QLatin1Char(' ') + QString::number(i + 1));
        attach_integer_filter(fields[i], minus_never, 2);
        grid->addWidget(fields[i], row, 1 + i);
    }
    label->setBuddy(fields[0]);
}

} // namespace morvel::stock
