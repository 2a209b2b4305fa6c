#include "stock/windows/stock_year_end_window.h"

#include "shared/core/dates.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/step_list_run.h"
#include "stock/core/year_end/stock_year_end.h"
#include "stock/windows/plain_button.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::stock {

StockYearEndWindow::StockYearEndWindow(StockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm25"));
    set_help_topic(this, QStringLiteral("za_rocni_prevod"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Složka příštího roku"), this), 0, 0);
    folder_ = new QLineEdit(this);
    folder_->setObjectName(QStringLiteral("edSlozka"));
    folder_->setReadOnly(true);
    layout->addWidget(folder_, 0, 1, 1, 2);
    auto* choice = new QGroupBox(QStringLiteral("U ceníku převádíme"), this);
    auto* choiceLayout = new QVBoxLayout(choice);
    all_ = new QRadioButton(QStringLiteral("Všechny záznamy"), choice);
    all_->setObjectName(QStringLiteral("rbVsechny"));
    nonZero_ = new QRadioButton(QStringLiteral("Jen nenulové"), choice);
    nonZero_->setObjectName(QStringLiteral("rbNenulove"));
    all_->setChecked(true);
    choiceLayout->addWidget(all_);
    choiceLayout->addWidget(nonZero_);
    layout->addWidget(choice, 1, 0, 1, 3);
    auto* run = plain_button(this, QStringLiteral("btPreved"), QStringLiteral("Převeď"));
    auto* back = plain_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    layout->addWidget(run, 2, 1);
    layout->addWidget(back, 2, 2);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lbPrubeh"));
    wrap_long_lines(list_);
    list_->setStyleSheet(QStringLiteral("color: green"));
    layout->addWidget(list_, 3, 0, 1, 3);
    layout->setRowStretch(3, 1);
    connect(run, &QPushButton::clicked, this, [this] { this->run(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 480);
}

void StockYearEndWindow::open_transfer() {
    setWindowTitle(session_.caption(QStringLiteral("Roční převod")));
    list_->clear();
    try {
        folder_->setText(QDir::toNativeSeparators(
            QFileInfo(session_.firmFolder).dir().filePath(next_year_firm(session_.firm))));
    } catch (const std::exception&) {
        folder_->clear();
    }
    style_form(this);
    exec();
}

void StockYearEndWindow::run() {
    if (folder_->text().isEmpty() || !ask_yes_no(stock_year_end_question(), QStringLiteral("Roční převod"))) return;
    list_->clear();
    try {
        const StockYearEndOutcome out =
            transfer_stock_year(session_.database(), {session_.stockFolder, QDir::fromNativeSeparators(folder_->text()),
                                                      nonZero_->isChecked(), module_state().install_root});
        if (!out.refusal.isEmpty()) {
            inform_user(out.refusal);
            return;
        }
        list_->addItems(out.messages);
    } catch (const std::exception& e) {
        warn_user(QString::fromUtf8(e.what()));
    }
}

} // namespace morvel::stock
