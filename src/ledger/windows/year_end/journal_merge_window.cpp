#include "ledger/windows/year_end/journal_merge_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/merge/journal_merge.h"
#include "ledger/windows/ledger_windows.h"
#include "platform/drive_map.h"
#include "shared/core/ini_access.h"
#include "shared/core/module_state.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

const QString ini_section = QStringLiteral("Cesty");
const QString ini_key = QStringLiteral("dohrani_ucetnich_polozek");

QString native_folder(const QString& stored) {
    return DriveMap::load(module_state().morvel_ini_path()).resolve(stored);
}

} // namespace

JournalMergeWindow::JournalMergeWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm52"));
    auto* layout = new QVBoxLayout(this);

    auto* folderRow = new QHBoxLayout;
    auto* folderLabel = new QLabel(QStringLiteral("Složka účetnictví vzdálené firmy"), this);
    folder_ = new QLineEdit(this);
    folder_->setObjectName(QStringLiteral("Edit1"));
    folder_->setMinimumWidth(360);
    folderLabel->setBuddy(folder_);
    auto* choose = make_button(this, QStringLiteral("btVyber"), QStringLiteral("..."));
    choose->setToolTip(QStringLiteral("Výběr složky vzdálené firmy"));
    connect(choose, &QPushButton::clicked, this, &JournalMergeWindow::chooseFolder);
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(choose);
    layout->addLayout(folderRow);

    withOpening_ = new QCheckBox(QStringLiteral("Přihrát také počáteční stavy"), this);
    withOpening_->setObjectName(QStringLiteral("CheckBox1"));
    layout->addWidget(withOpening_);
    auto* warning = new QLabel(QStringLiteral("Na vzdáleném počítači se na závěr smažou všechny účetní záznamy."), this);
    warning->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(warning);

    auto* summary = new QGroupBox(QStringLiteral("Přehled"), this);
    summary->setObjectName(QStringLiteral("GroupBox1"));
    auto* figures = new QFormLayout(summary);
    const auto figure = [&](const char* name, const char* label) {
        auto* value = new QLabel(summary);
        value->setObjectName(QLatin1String(name));
        value->setMinimumWidth(140);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figures->addRow(QString::fromUtf8(label), value);
        return value;
    };
    count_ = figure("lbPocet", "Počet");
    debit_ = figure("lbMD", "MD");
    credit_ = figure("lbDal", "DAL");
    layout->addWidget(summary);

    auto* buttons = new QHBoxLayout;
    auto* run = make_button(this, QStringLiteral("btDohrat"), QStringLiteral("Dohrát"));
    connect(run, &QPushButton::clicked, this, &JournalMergeWindow::merge);
    auto* back = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    QAction* zpet = add_window_action(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {Qt::Key_Escape});
    connect(zpet, &QAction::triggered, this, &QDialog::reject);
    connect(back, &QPushButton::clicked, zpet, &QAction::trigger);
    buttons->addWidget(run);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    style_form(this);
}

void JournalMergeWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setWindowTitle(window_caption(QStringLiteral("Dohrání účetních položek z jiného počítače"), session_.firmLabel));
    folder_->setText(read_firm_ini(ini_section, ini_key, QStringLiteral("K:")));
    withOpening_->setChecked(false);
    showSummary(QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("---"));
    folder_->setFocus();
}

void JournalMergeWindow::done(int result) {
    // The folder as shown is not written back: the window only looked at writes nothing.
    if (folder_->text() != read_firm_ini(ini_section, ini_key, QStringLiteral("K:")))
        write_firm_ini(ini_section, ini_key, folder_->text());
    QDialog::done(result);
}

void JournalMergeWindow::setRemoteFolder(const QString& folder) {
    folder_->setText(folder);
}

void JournalMergeWindow::chooseFolder() {
    const QString chosen = QFileDialog::getExistingDirectory(
        this,
        QStringLiteral("Výběr složky vzdálené firmy.\r\r") + QStringLiteral("Složka obsahuje podsložky Ucet, Mzdy, Inv_maj,..."),
        native_folder(folder_->text()));
    if (!chosen.isEmpty()) folder_->setText(QDir::cleanPath(chosen));
}

void JournalMergeWindow::showSummary(const QString& count, const QString& debit, const QString& credit) {
    count_->setText(count);
    debit_->setText(debit);
    credit_->setText(credit);
}

void JournalMergeWindow::merge() {
    MergeRequest request;
    request.remote_firm_folder = native_folder(folder_->text().trimmed());
    request.include_opening = withOpening_->isChecked();
    request.year = session_.year;
    request.control = session_.control;
    const QString mismatch =
        remote_firm_mismatch(read_firm_setup(session_.database()), session_.year, request.remote_firm_folder);
    if (!mismatch.isEmpty() && !ask_yes_no(remote_firm_question(mismatch), windowTitle())) return;
    showSummary(QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("---"));
    const MergeOutcome out = merge_remote_journal(session_.database(), request);
    if (!out.merged()) return warn_user(out.refusal);
    showSummary(QString::number(out.count), format_grouped(out.debit), format_grouped(out.credit));
    inform_user(QStringLiteral("Hotovo"));
}

void open_journal_merge(QWidget* owner, LedgerSession& session) {
    kept_window<JournalMergeWindow>(owner, session).exec();
}

} // namespace morvel::ledger
