#include "shared/widgets/address_book/register_window.h"

#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace morvel {

namespace {

// The rows in window order: box name, label, and the found value it shows.
struct Row {
    const char* box;
    const char* label;
    QString RegisterFound::*value;
    bool RegisterChoice::*ticked;
};

const Row rows[] = {
    {"cbNazev", "Název", &RegisterFound::name, &RegisterChoice::name},
    {"cbUlice", "Ulice", &RegisterFound::street, &RegisterChoice::street},
    {"cbCisloPopisne", "Číslo popisné", &RegisterFound::house_number, &RegisterChoice::house_number},
    {"cbCisloOrientacni", "Číslo orientační", &RegisterFound::orientation_number,
     &RegisterChoice::orientation_number},
    {"cbObec", "Obec", &RegisterFound::town, &RegisterChoice::town},
    {"cbCastObce", "Část obce", &RegisterFound::town_part, &RegisterChoice::town_part},
    {"cbPsc", "PSČ", &RegisterFound::postcode, &RegisterChoice::postcode},
    {"cbDic", "DIČ", &RegisterFound::dic, &RegisterChoice::dic},
};

} // namespace

RegisterWindow::RegisterWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFAres"));
    setWindowTitle(window_caption(QStringLiteral("ARES")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Hodnoty zjištěné z AREsu:"), this));
    auto* grid = new QGridLayout;
    int r = 0;
    for (const Row& row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(row.label), this), r, 0);
        auto* box = new QCheckBox(this);
        box->setObjectName(QLatin1String(row.box));
        grid->addWidget(box, r++, 1);
        boxes_ << box;
    }
    layout->addLayout(grid);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("lbZprava"));
    message_->setStyleSheet(QStringLiteral("color: red"));
    message_->setWordWrap(true);
    message_->hide();
    layout->addWidget(message_);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnTlacitka"));
    auto* buttons = new QHBoxLayout(bar);
    buttons->addStretch();
    auto* transfer = new QAction(QStringLiteral("Přenést"), this);
    transfer->setObjectName(QStringLiteral("acPrenest"));
    transfer->setShortcut(Qt::Key_F2);
    addAction(transfer);
    connect(transfer, &QAction::triggered, this, &QDialog::accept);
    transfer_ = new QPushButton(transfer->text(), bar);
    transfer_->setObjectName(QStringLiteral("btPrenest"));
    connect(transfer_, &QPushButton::clicked, transfer, &QAction::trigger);
    buttons->addWidget(transfer_);
    layout->addWidget(bar);
}

void RegisterWindow::set_ico(const QString& ico) {
    ico_ = ico;
    forget_answer();
}

void RegisterWindow::forget_answer() {
    looked_up_ = false;
    subject_found_ = false;
    found_ = {};
    message_->clear();
    message_->hide();
    for (QCheckBox* box : boxes_) {
        box->setChecked(false);
        box->setText(QStringLiteral("zjišťuji..."));
    }
}

void RegisterWindow::showEvent(QShowEvent* event) {
    style_form(this);
    QDialog::showEvent(event);
    forget_answer();
    // The window paints "zjišťuji..." before the request blocks it.
    QTimer::singleShot(0, this, &RegisterWindow::lookup);
}

void RegisterWindow::lookup() {
    if (looked_up_) return;
    const RegisterAnswer answer = ares_lookup(ico_, register_settings());
    found_ = answer.found;
    subject_found_ = answer.outcome == RegisterOutcome::Found;
    const RegisterChoice ticks = default_register_choice(found_);
    for (int i = 0; i < boxes_.size(); ++i) {
        boxes_[i]->setText(found_.*rows[i].value);
        boxes_[i]->setChecked(ticks.*rows[i].ticked);
    }
    message_->setText(answer.message);
    message_->setVisible(!answer.message.isEmpty());
    looked_up_ = true;
    transfer_->setFocus();
}

RegisterChoice RegisterWindow::choice() const {
    RegisterChoice c;
    for (int i = 0; i < boxes_.size(); ++i)
        c.*rows[i].ticked = boxes_[i]->isChecked();
    return c;
}

} // namespace morvel
