#include "service/windows/maintenance/work_file_cleanup_window.h"

#include "service/core/firm/service_session.h"
#include "service/core/maintenance/work_file_cleanup.h"
#include "service/windows/dialog_kit.h"
#include "shared/core/module_state.h"
#include "shared/widgets/form_style.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::service {

WorkFileCleanupWindow::WorkFileCleanupWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm31"));
    setWindowTitle(QStringLiteral("Výmaz pracovních souborů"));
    ListBox1_ = new QListWidget;
    ListBox1_->setObjectName(QStringLiteral("ListBox1"));
    ListBox1_->setMinimumSize(560, 320);
    Label3_ = new QLabel;
    Label3_->setObjectName(QStringLiteral("Label3"));
    btSmazat_ = new QPushButton(QStringLiteral("Smazat"));
    btSmazat_->setObjectName(QStringLiteral("btSmazat"));
    connect(btSmazat_, &QPushButton::clicked, this, &WorkFileCleanupWindow::btSmazatClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label3_, 1);
    buttons->addWidget(btSmazat_);
    buttons->addWidget(add_back_button(this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Vymazané soubory")));
    layout->addWidget(ListBox1_, 1);
    layout->addLayout(buttons);
}

void WorkFileCleanupWindow::showEvent(QShowEvent* event) {
    style_form(this);
    ListBox1_->clear();
    Label3_->hide();
    btSmazat_->setEnabled(true);
    btSmazat_->setFocus();
    QDialog::showEvent(event);
}

void WorkFileCleanupWindow::btSmazatClick() {
    btSmazat_->setEnabled(false);
    ListBox1_->clear();
    clean_work_files(
        service_session().data_root(), module_state().install_root,
        [this](const QString& line) { ListBox1_->addItem(line); },
        [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); },
        [](const QStringList& paths) {
            QStringList shown;
            for (const QString& path : paths) shown << QDir::toNativeSeparators(path);
            return ask(QStringLiteral("Těmto souborům odpovídá jméno pracovního souboru, nejsou to však tabulky:\n\n%1\n\n"
                                      "Mají se také smazat?")
                           .arg(shown.join(QLatin1Char('\n'))));
        });
    Label3_->setText(cleanup_result_text(ListBox1_->count()));
    Label3_->show();
}

} // namespace morvel::service
