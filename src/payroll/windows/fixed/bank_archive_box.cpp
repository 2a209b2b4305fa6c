/*
 * Keeps bank connections as lines of text in a list, so that one can be stored from the edits and
 * put back later. The box doesn't know the edits: typed_ reads a connection from them and put_
 * writes one into them. The line itself is the only storage, so archive_line() and
 * from_archive_line() have to agree on its format.
 */
#include "payroll/windows/fixed/bank_archive_box.h"

#include "payroll/core/fixed/fixed_items.h"
#include "shared/core/user_dialogs.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {
QPushButton* archive_button(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
} // namespace

BankArchiveBox::BankArchiveBox(const Texts& texts, std::function<BankDetails()> typed,
                               std::function<void(const BankDetails&)> put, QWidget* parent)
    : QGroupBox(texts.title, parent), typed_(std::move(typed)), put_(std::move(put)) {
    auto* layout = new QVBoxLayout(this);
    const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!texts.list_caption.isEmpty()) {
        auto* caption = new QLabel(texts.list_caption, this);
        caption->setFont(mono);
        layout->addWidget(caption);
    }
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lbArchiv"));
    list_->setFont(mono);
    // Wide enough for 60 digits, which in the fixed-pitch font means 60 characters of a line.
    list_->setMinimumWidth(list_->fontMetrics().horizontalAdvance(QString(60, QLatin1Char('0'))));
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    auto* store = archive_button(this, texts.store_name, texts.store_text);
    take_ = archive_button(this, texts.take_name, texts.take_text);
    auto* clear = archive_button(this, texts.clear_name, texts.clear_text);
    take_->setEnabled(false);
    for (QPushButton* b : {store, take_, clear}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(store, &QPushButton::clicked, this, [this] {
        list_->addItem(archive_line(typed_()));
        take_->setEnabled(true);
    });
    connect(take_, &QPushButton::clicked, this, [this] { take(); });
    // The flag is copied into the lambda because texts is a reference that may be gone by the time
    // of a click.
    connect(clear, &QPushButton::clicked, this, [this, disable = texts.clearing_disables_take] {
        list_->clear();
        if (disable) take_->setEnabled(false);
    });
}

// Needs a current line, which the enabled button doesn't guarantee: where clearing leaves the
// button enabled, the list can be empty here.
void BankArchiveBox::take() {
    if (!list_->currentItem()) {
        inform_user(QStringLiteral("Neoznačili jste v archivu žádnou položku."));
        return;
    }
    put_(from_archive_line(list_->currentItem()->text()));
}

} // namespace morvel::payroll
