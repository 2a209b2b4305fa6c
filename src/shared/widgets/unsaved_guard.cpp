#include "shared/widgets/unsaved_guard.h"

#include "shared/core/user_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace morvel {

QStringList UnsavedGuard::state() const {
    QStringList values;
    for (const QLineEdit* edit : window_->findChildren<QLineEdit*>()) values << edit->text();
    for (const QComboBox* box : window_->findChildren<QComboBox*>()) values << QString::number(box->currentIndex());
    for (const QCheckBox* check : window_->findChildren<QCheckBox*>()) values << QString::number(check->isChecked());
    return values;
}

void UnsavedGuard::remember() { remembered_ = state(); }

bool UnsavedGuard::may_close() const {
    return state() == remembered_ ||
           ask_yes_no(QStringLiteral("Záznam není uložený. Zavřít okno a změny zahodit?"), QStringLiteral("Upozornění"));
}

} // namespace morvel
