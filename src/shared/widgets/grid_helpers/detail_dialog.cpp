#include "shared/widgets/grid_helpers/detail_dialog.h"

#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/kv_edit.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel {

DetailDialog::DetailDialog(const QString& form_name, const QString& caption, QWidget* parent)
    : QDialog(parent), form_(new QGridLayout), messages_(new QPlainTextEdit(this)) {
    setObjectName(form_name);
    setWindowTitle(window_caption(caption));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnTlacitka"));
    auto* buttons = new QHBoxLayout(bar);
    messages_->setObjectName(QStringLiteral("scChyby"));
    messages_->setReadOnly(true);
    messages_->setMaximumHeight(70);
    messages_->hide();
    buttons->addWidget(messages_, 1);
    save_ = new QAction(QStringLiteral("Uložit"), this);
    save_->setObjectName(QStringLiteral("acUlozit"));
    save_->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_S),
                         QKeySequence(Qt::CTRL | Qt::Key_Return)});
    addAction(save_);
    connect(save_, &QAction::triggered, this, [this] {
        if (save_->isEnabled() && confirm_save()) accept();
    });
    auto* cancel = new QAction(QStringLiteral("Storno"), this);
    cancel->setObjectName(QStringLiteral("acStorno"));
    connect(cancel, &QAction::triggered, this, &QDialog::reject);
    save_button_ = new QPushButton(save_->text(), bar);
    save_button_->setObjectName(QStringLiteral("btUlozit"));
    connect(save_button_, &QPushButton::clicked, save_, &QAction::trigger);
    connect(save_, &QAction::changed, save_button_, [this] { save_button_->setEnabled(save_->isEnabled()); });
    auto* cancel_button = new QPushButton(cancel->text(), bar);
    cancel_button->setObjectName(QStringLiteral("btStorno"));
    connect(cancel_button, &QPushButton::clicked, cancel, &QAction::trigger);
    buttons->addWidget(save_button_);
    buttons->addWidget(cancel_button);
    layout->addWidget(bar);
}

void DetailDialog::set_messages(const QStringList& lines) {
    messages_->setPlainText(lines.join(QLatin1Char('\n')));
    messages_->setVisible(!lines.isEmpty());
    messages_->moveCursor(QTextCursor::Start);
    save_->setEnabled(lines.isEmpty());
}

QStringList DetailDialog::message_lines() const {
    const QString text = messages_->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

TkvEdit* DetailDialog::add_edit(const QString& name, const QString& label, EditType kind, int max_length,
                                int row, int column) {
    auto* edit = new TkvEdit(this);
    edit->setObjectName(name);
    edit->setEditType(kind);
    edit->setMaxLength(max_length);
    if (!label.isEmpty()) form_->addWidget(new QLabel(label, this), row, column);
    form_->addWidget(edit, row, column + 1);
    return edit;
}

void DetailDialog::showEvent(QShowEvent* event) {
    style_form(this);
    QDialog::showEvent(event);
}

} // namespace morvel
