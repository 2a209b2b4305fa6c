#include "livestock/windows/pig_register_window.h"

#include "livestock/core/registers/pig_register.h"
#include "livestock/core/registers/register_forms.h"
#include "platform/drive_map.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "shared/core/module_state.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::livestock {

namespace {

QLineEdit* pig_edit(QWidget* parent, const QString& name, int length, bool digits = true) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(length);
    if (digits) attach_integer_filter(e, minus_never, length);
    return e;
}

QString native_folder(const QString& typed) {
    return resolve_path(DriveMap::load(module_state().morvel_ini_path()).resolve(typed.trimmed()));
}

} // namespace

PigRegisterWindow::PigRegisterWindow(LivestockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm50"));
    set_help_topic(this, QStringLiteral("zv_ue_prasat"));
    auto* layout = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    const auto put = [&](QLineEdit* e, const QString& caption, int row, int column) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(e);
        g->addWidget(l, row, column);
        g->addWidget(e, row, column + 1);
    };
    monthFrom_ = pig_edit(this, QStringLiteral("Edit1"), 2);
    monthTo_ = pig_edit(this, QStringLiteral("Edit2"), 2);
    categoryFrom_ = pig_edit(this, QStringLiteral("Edit3"), 3);
    categoryTo_ = pig_edit(this, QStringLiteral("Edit4"), 3);
    sows_ = pig_edit(this, QStringLiteral("Edit5"), 3);
    put(monthFrom_, QStringLiteral("Měsíc zúčtování  Od"), 0, 0);
    put(monthTo_, QStringLiteral("Do"), 0, 2);
    put(categoryFrom_, QStringLiteral("Kategorie  Od"), 1, 0);
    put(categoryTo_, QStringLiteral("Do"), 1, 2);
    put(sows_, QStringLiteral("Prasnice se vedou jako kategorie"), 2, 0);
    g->setColumnStretch(4, 1);
    layout->addLayout(g);
    auto* movementsLabel = new QLabel(
        QStringLiteral("Do ústřední evidence prasat budou zahrnuty všechny pohyby, kde je uveden údaj \"odkud-kam\", nebo tyto pohyby"),
        this);
    movementsLabel->setWordWrap(true);
    layout->addWidget(movementsLabel);
    auto* moves = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        movements_[i] = pig_edit(this, QStringLiteral("Edit%1").arg(11 + i), 2);
        moves->addWidget(movements_[i]);
    }
    movementsLabel->setBuddy(movements_[0]);
    moves->addStretch();
    layout->addLayout(moves);
    auto* fg = new QHBoxLayout;
    folder_ = pig_edit(this, QStringLiteral("Edit6"), 250, false);
    auto* folderLabel = new QLabel(QStringLiteral("Cesta pro uložení textového souboru"), this);
    folderLabel->setBuddy(folder_);
    fg->addWidget(folderLabel);
    fg->addWidget(folder_, 1);
    layout->addLayout(fg);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox1"));
    list_->setFont(QFont(QStringLiteral("Monospace")));
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    run_ = new QPushButton(QStringLiteral("Vytvoř"), this);
    run_->setObjectName(QStringLiteral("Button3"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addWidget(run_);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(monthFrom_, &QLineEdit::textChanged, this, &PigRegisterWindow::judgeButton);
    connect(monthTo_, &QLineEdit::textChanged, this, &PigRegisterWindow::judgeButton);
    connect(run_, &QPushButton::clicked, this, &PigRegisterWindow::run);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 520);
}

void PigRegisterWindow::openWindow() {
    setWindowTitle(session_.caption(QStringLiteral("Ústřední evidence prasat")));
    const LivestockControlRecord& r = session_.control;
    categoryFrom_->setText(r.pig_category_from);
    categoryTo_->setText(r.pig_category_to);
    sows_->setText(r.pig_sows_category);
    for (int i = 0; i < 5; ++i) movements_[i]->setText(r.pig_movements[i]);
    folder_->setText(r.pig_folder.isEmpty() ? QDir::toNativeSeparators(module_state().outputs_folder) : r.pig_folder);
    judgeButton();
    monthFrom_->setFocus();
    monthFrom_->selectAll();
    exec();
    storeSettings();
}

void PigRegisterWindow::storeSettings() {
    LivestockControlRecord r = session_.control;
    r.pig_category_from = categoryFrom_->text().left(3);
    r.pig_category_to = categoryTo_->text().left(3);
    r.pig_sows_category = sows_->text().left(3);
    for (int i = 0; i < 5; ++i) r.pig_movements[i] = movements_[i]->text().left(2);
    // The record has room for 30 characters: a longer folder is kept in its drive-letter form, or
    // not at all.
    const StoredPath stored = fit_path_to_room(DriveMap::load(module_state().morvel_ini_path()), folder_->text().trimmed(), 30);
    if (stored.error.isEmpty()) r.pig_folder = stored.path;
    if (r == session_.control) return;
    try {
        r.save(session_.controlPath());
        session_.control = r;
    } catch (const FileError& e) {
        warn_user(e.message());
    }
}

void PigRegisterWindow::judgeButton() {
    const int from = monthFrom_->text().toInt(), to = monthTo_->text().toInt();
    run_->setEnabled(from >= 1 && from <= 12 && to >= 1 && to <= 12);
}

void PigRegisterWindow::run() {
    const QString folder = native_folder(folder_->text());
    PigReportInput in{monthFrom_->text(), monthTo_->text(), categoryFrom_->text(), categoryTo_->text(), sows_->text(),
                      {}, folder_->text(), QFileInfo(folder).isDir()};
    for (int i = 0; i < 5; ++i) in.movements[i] = movements_[i]->text();
    const PigReportChoice choice = check_pig_report(in);
    if (!choice.ok()) {
        inform_user(choice.fault);
        if (auto* field = findChild<QLineEdit*>(choice.field)) field->setFocus();
        return;
    }
    run_->setEnabled(false);
    const PigRegisterList list = pig_register_list(session_.database(), session_.lists, choice);
    list_->clear();
    for (auto it = list.begin(); it != list.end(); ++it) list_->addItem(it.key() + zero_pad(it.value(), 5));
    if (list.isEmpty()) {
        judgeButton();
        inform_user(QStringLiteral("Za zadané období nejsou v evidenci žádné pohyby prasat pro ústřední evidenci. "
                                   "Soubor nebyl vytvořen."));
        return;
    }
    const QList<PigRegisterFile> files = pig_register_files(session_.database(), list, session_.year);
    try {
        const PigWriteResult r = write_pig_register_files(session_.livestockFolder, folder, files, choice.month_to,
                                                          session_.year, QDate::currentDate());
        for (const QString& message : r.refused) inform_user(message);
        for (int i = 0; i < r.failed_copies.size(); ++i) warn_user(QStringLiteral("Chyba při kopírování do archiv"));
        judgeButton();
        if (r.written.isEmpty()) return;
        if (ask_yes_no(QStringLiteral("Textový soubor byl řádně vytvořen.\r\nSoubory byly řádně archivovány.\r\n\r\n"
                                      "Požadujete vytisknout hlášení?\r\n"),
                       QStringLiteral("Tisk hlášení"))) {
            QList<PigRegisterFile> written;
            for (const PigRegisterFile& f : files)
                if (!f.code.isEmpty() && f.fault.isEmpty()) written << f;
            show_report_print(this, pig_report_form(choice.month_to, session_.year), pig_report_form_sources(written),
                              QStringLiteral("TForm53"));
        }
    } catch (const FileError& e) {
        judgeButton();
        warn_user(e.message());
    }
}

} // namespace morvel::livestock
