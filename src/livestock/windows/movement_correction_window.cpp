#include "livestock/windows/movement_correction_window.h"

#include "livestock/core/browse/movement_correction.h"
#include "livestock/windows/number_and_name.h"
#include "platform/store/store_error.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>

namespace morvel::livestock {

MovementCorrectionWindow::MovementCorrectionWindow(LivestockSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm49"));
    set_help_topic(this, QStringLiteral("zv_prohlizeni"));
    auto* layout = new QVBoxLayout(this);
    auto* heads = new QGridLayout;
    const auto head = [&](int row, const QString& caption, const QString& name) {
        auto* label = new QLabel(caption, this);
        auto* value = new QLabel(this);
        value->setObjectName(name);
        label->setBuddy(value);
        heads->addWidget(label, row, 0);
        heads->addWidget(value, row, 1);
        return value;
    };
    category_ = head(0, QStringLiteral("Kategorie"), QStringLiteral("lbKategorie"));
    stable_ = head(1, QStringLiteral("Stáj"), QStringLiteral("lbStaj"));
    original_ = head(2, QStringLiteral("Původní pohyb"), QStringLiteral("lbPuvodniPohyb"));
    layout->addLayout(heads);
    auto* fields = new QGridLayout;
    const auto field = [&](int row, const QString& caption, const QString& name, int length, bool digits) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        if (digits)
            attach_integer_filter(edit, minus_never, length);
        else
            edit->setMaxLength(length);
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row, 1);
        return edit;
    };
    movement_ = field(0, QStringLiteral("Pohyb"), QStringLiteral("Edit1"), 3, true);
    movement_name_ = new QLabel(this);
    movement_name_->setObjectName(QStringLiteral("lbNazevPohybu"));
    fields->addWidget(movement_name_, 0, 2);
    date_ = new DateField(this);
    date_->setObjectName(QStringLiteral("Edit2"));
    date_->setEmptyAllowed(true);
    auto* date_label = new QLabel(QStringLiteral("Datum"), this);
    date_label->setBuddy(date_);
    fields->addWidget(date_label, 1, 0);
    fields->addWidget(date_, 1, 1);
    document_ = field(2, QStringLiteral("Doklad"), QStringLiteral("Edit3"), 9, true);
    text_ = field(3, QStringLiteral("Text"), QStringLiteral("Edit4"), 30, false);
    partner_ = field(4, QStringLiteral("Odkud - kam"), QStringLiteral("Edit5"), 11, true);
    // As many digits as movement entry takes, so a longer ear tag is never cut.
    number_ = field(5, QStringLiteral("Inv. číslo"), QStringLiteral("Edit6"), 13, true);
    layout->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Uložit (F2)"), this);
    save->setObjectName(QStringLiteral("btUlozit"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    for (QPushButton* b : {save, back}) b->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(movement_, &QLineEdit::editingFinished, this, &MovementCorrectionWindow::show_movement_name);
    connect(save, &QPushButton::clicked, this, &MovementCorrectionWindow::save);
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, &MovementCorrectionWindow::save);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 320);
}

void MovementCorrectionWindow::show_movement_name() {
    const QString text = movement_->text().trimmed();
    movement_name_->setText(text.isEmpty() ? QString() : session_.lists.movement_name(text.toInt()).trimmed());
}

bool MovementCorrectionWindow::correct(MovementRow& row) {
    row_ = &row;
    setWindowTitle(session_.caption(QStringLiteral("Oprava věty hromadné/položkové evidence")));
    const LivestockCodeLists& lists = session_.lists;
    category_->setText(number_and_name(row.category, lists.category_name(row.category)));
    stable_->setText(number_and_name(row.stable, lists.stable_name(row.stable)));
    original_->setText(number_and_name(row.movement, lists.movement_name(row.movement)));
    movement_->setText(QString::number(row.movement));
    show_movement_name();
    date_->setDate(row.date);
    document_->setText(QString::number(row.document));
    text_->setText(row.text);
    const bool tracked = lists.tracked_in_register(row.category);
    partner_->setText(tracked ? whole_or_empty(row.partner) : QString());
    partner_->setEnabled(tracked);
    const bool item = row.type != GroupMovementRow;
    number_->setText(item ? QString::number(row.number, 'f', 0) : QString());
    number_->setEnabled(item);
    movement_->setFocus();
    const bool saved = exec() == QDialog::Accepted;
    row_ = nullptr;
    return saved;
}

void MovementCorrectionWindow::save() {
    if (!row_) return;
    if (!date_->text().trimmed().isEmpty() && date_->date().isNull()) {
        inform_user(QStringLiteral("Hodnota %1 není platné datum").arg(date_->text().trimmed()));
        date_->setFocus();
        return;
    }
    const MovementCorrection c{movement_->text(), date_->date(), document_->text(), text_->text(), partner_->text(),
                               number_->text()};
    const CorrectionRefusal refusal = check_correction(session_.lists, *row_, c);
    if (!refusal.message.isEmpty()) {
        inform_user(refusal.message);
        QWidget* fields[] = {movement_, date_, document_, text_, partner_, number_};
        fields[refusal.field]->setFocus();
        return;
    }
    bool written = false;
    try {
        written = correct_movement(session_.database(), session_.lists, *row_, c);
    } catch (const store::StoreError& e) {
        warn_user(e.message());
        return;
    }
    if (!written) {
        warn_user(QStringLiteral("Závažná chyba při opravě věty - nepokračujte."));
        return;
    }
    accept();
}

} // namespace morvel::livestock
