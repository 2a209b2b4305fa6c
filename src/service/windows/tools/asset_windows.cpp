#include "service/windows/tools/asset_windows.h"

#include "assets/core/tables/asset_tables.h"
#include "platform/drive_map.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "service/core/asset_utilities/asset_utilities.h"
#include "service/core/firm/service_session.h"
#include "service/windows/tools/tool_kit.h"
#include "service/windows/dialog_kit.h"
#include "shared/core/module_state.h"
#include "shared/core/text_format.h"
#include "shared/widgets/form_style.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvel::service {

QString typed_path(const QString& typed) {
    const QString native = DriveMap::load(module_state().morvel_ini_path()).resolve(typed.trimmed());
    return resolve_path(native);
}

DmFileWindow::DmFileWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm29"));
    setWindowTitle(QStringLiteral("Vytvoření textového souboru DM"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit1_ = number_field(this, QStringLiteral("Edit1"), 2);
    Edit2_ = text_field(this, QStringLiteral("Edit2"));
    Edit2_->setMinimumWidth(360);
    form->addRow(QStringLiteral("Ke konci účetního období"), Edit1_);
    form->addRow(QStringLiteral("Složka a soubor"), Edit2_);
    form->addRow(QString(), new QLabel(QStringLiteral("např. A:\\DM.TXT nebo /home/ucetni/DM.TXT"), this));
    layout->addLayout(form);
    bar_ = run_bar(this);
    layout->addWidget(bar_);
    auto* buttons = new QHBoxLayout;
    Button3_ = new QPushButton(QStringLiteral("Vytvořit"), this);
    Button3_->setObjectName(QStringLiteral("Button3"));
    buttons->addWidget(Button3_);
    buttons->addWidget(add_back_button(this));
    layout->addLayout(buttons);
    connect(Edit1_, &QLineEdit::textChanged, this, [this] { changed(); });
    connect(Edit2_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Capitals as typed; the folders are found whatever their case.
        const int at = Edit2_->cursorPosition();
        Edit2_->setText(text.toUpper());
        Edit2_->setCursorPosition(at);
        changed();
    });
    connect(Button3_, &QPushButton::clicked, this, [this] { vytvorit(); });
    changed();
}

void DmFileWindow::showEvent(QShowEvent* event) {
    style_form(this);
    QDialog::showEvent(event);
    Edit1_->setFocus();
}

void DmFileWindow::changed() {
    const int month = Edit1_->text().toInt();
    Button3_->setEnabled(month >= 1 && month <= 12 && is_not_blank(Edit2_->text()));
}

void DmFileWindow::vytvorit() {
    if (!dm_file_name_ok(Edit2_->text())) {
        tell(this, QStringLiteral("Chybné jméno souboru."));
        Edit2_->setFocus();
        return;
    }
    const QString path = typed_path(Edit2_->text());
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
        tell(this, QStringLiteral("Zadaná cesta pro uložení souboru neexistuje."));
        Edit2_->setFocus();
        return;
    }
    Button3_->setEnabled(false);
    const bool done = guarded([&] {
        store::Database db(service_session().module_folder());
        write_dm_file(path, dm_lines(db, service_session().year(), Edit1_->text().toInt(), bar_progress(bar_)));
    });
    bar_->hide();
    changed();
    if (!done) return;
    tell(this, QStringLiteral("Soubor byl úspěšně vytvořen."));
    accept();
}

TaxValuesWindow::TaxValuesWindow(QWidget* parent) : QDialog(parent) {
    Button2_ = lay_out_single_run(this, QStringLiteral("TForm42"), QStringLiteral("Zrušit údaje o daňových hodnotách"),
                                  QStringLiteral("U všech karet dlouhodobého majetku se vymaže daňová vstupní cena, "
                                                 "zvýšení, daňové oprávky,\ndaňová skupina, daňové procento, rok "
                                                 "odpisu, roční daňový odpis a rok zvýšení vstupní ceny."),
                                  QStringLiteral("Button2"), QStringLiteral("Start"), &bar_);
    connect(Button2_, &QPushButton::clicked, this, [this] { start(); });
}

void TaxValuesWindow::showEvent(QShowEvent* event) {
    style_form(this);
    QDialog::showEvent(event);
    Button2_->setFocus();
}

void TaxValuesWindow::start() {
    if (!ask(empty_tax_values_question())) return;
    Button2_->setEnabled(false);
    const bool done = guarded([&] {
        store::Database db(service_session().module_folder());
        empty_tax_values(db, bar_progress(bar_));
    });
    bar_->hide();
    Button2_->setEnabled(true);
    if (done) accept();
}

PartialRegisterWindow::PartialRegisterWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm61"));
    setWindowTitle(QStringLiteral("Spojení dílčích souborů"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    const char* names[2][2] = {{"Edit1", "Button2"}, {"Edit3", "Button3"}};
    for (int tab = 0; tab < 2; ++tab) {
        auto* page = new QWidget;
        auto* form = new QFormLayout(page);
        folders_[tab] = new QLabel(page);
        counts_[tab] = new QLabel(page);
        times_[tab] = new QLabel(page);
        form->addRow(heading(tab ? QStringLiteral("DHIM.DB") : QStringLiteral("DAZ.DB"), page));
        form->addRow(QStringLiteral("Uložen"), folders_[tab]);
        form->addRow(QStringLiteral("Záznamů"), counts_[tab]);
        form->addRow(QStringLiteral("Aktualizace"), times_[tab]);
        edits_[tab] = text_field(page, QLatin1String(names[tab][0]));
        edits_[tab]->setMinimumWidth(320);
        form->addRow(QStringLiteral("Cílová složka"), edits_[tab]);
        form->addRow(QString(), new QLabel(QStringLiteral("např. A:\\ nebo /media/disketa/INV_MAJ"), page));
        buttons_[tab] = new QPushButton(QStringLiteral("Spojit"), page);
        buttons_[tab]->setObjectName(QLatin1String(names[tab][1]));
        buttons_[tab]->setEnabled(false);
        form->addRow(buttons_[tab]);
        connect(edits_[tab], &QLineEdit::textChanged, this,
                [this, tab](const QString& text) { buttons_[tab]->setEnabled(is_not_blank(text)); });
        connect(buttons_[tab], &QPushButton::clicked, this, [this, tab] { merge(tab); });
        pages_->addTab(page, tab ? QStringLiteral("DHIM") : QStringLiteral("DAZ"));
    }
    layout->addWidget(pages_);
    layout->addWidget(add_back_button(this));
}

void PartialRegisterWindow::showEvent(QShowEvent* event) {
    style_form(this);
    const QString folder = QDir::cleanPath(service_session().module_folder());
    for (int tab = 0; tab < 2; ++tab) {
        const QString table = tab ? assets::small_assets_table : assets::register_table;
        folders_[tab]->setText(QDir::toNativeSeparators(folder));
        guarded([&] {
            store::Database db(folder);
            counts_[tab]->setText(QString::number(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt()));
            const QDateTime written = QFileInfo(db.tableFile(table)).lastModified();
            times_[tab]->setText(QStringLiteral("%1.%2.%3 v %4.%5 hod.")
                                     .arg(written.date().day())
                                     .arg(written.date().month())
                                     .arg(written.date().year())
                                     .arg(written.time().hour())
                                     .arg(zero_pad(written.time().minute(), 2)));
        });
    }
    QDialog::showEvent(event);
    edits_[pages_->currentIndex()]->setFocus();
}

void PartialRegisterWindow::merge(int tab) {
    const QString typed = partial_register_folder(edits_[tab]->text());
    const QString folder = typed_path(typed);
    const QString file = tab ? QStringLiteral("DHIM.DB") : QStringLiteral("DAZ.DB");
    if (find_entry(folder, file).isEmpty()) {
        tell(this, QStringLiteral("Soubor \"%1\\%2\" nebyl nalezen.").arg(typed, file));
        edits_[tab]->setFocus();
        return;
    }
    buttons_[tab]->setEnabled(false);
    int count = 0;
    const bool done = guarded([&] {
        store::Database db(service_session().module_folder());
        count = merge_partial_register(db, tab ? assets::small_assets_table : assets::register_table, folder);
    });
    buttons_[tab]->setEnabled(true);
    if (!done) return;
    tell(this, merge_done_message(count));
    accept();
}

} // namespace morvel::service
