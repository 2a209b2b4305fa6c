#include "shared/widgets/account_edit_check.h"

#include "shared/core/typed_account_check.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace morvel {

namespace {

class AccountWhenLeft : public QObject {
public:
    AccountWhenLeft(QLineEdit* edit, QString field) : QObject(edit), edit_(edit), field_(std::move(field)) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::editingFinished, this, &AccountWhenLeft::left);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && !asking_) before_ = edit_->text();
        return QObject::eventFilter(watched, event);
    }

private:
    void left() {
        // The question takes the focus, which finishes the editing once more.
        if (asking_ || edit_->text() == before_) return;
        asking_ = true;
        const bool kept = typed_account_kept(edit_->text(), field_);
        asking_ = false;
        if (!edit_) return;
        if (kept) {
            before_ = edit_->text();
            return;
        }
        edit_->setText(before_);
        edit_->setFocus();
        edit_->selectAll();
    }

    QPointer<QLineEdit> edit_;
    QString field_;
    QString before_;
    bool asking_ = false;
};

} // namespace

bool typed_account_kept(QLineEdit* edit, const QString& field) {
    if (typed_account_kept(edit->text(), field)) return true;
    edit->setFocus();
    edit->selectAll();
    return false;
}

void check_account_when_left(QLineEdit* edit, const QString& field) { new AccountWhenLeft(edit, field); }

} // namespace morvel
