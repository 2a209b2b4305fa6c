#include "ledger/windows/year_end/year_end_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/year_end/year_end_protocol_print.h"
#include "ledger/core/year_end/year_end_transfer.h"
#include "ledger/windows/ledger_windows.h"
#include "shared/core/dates.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/print_preview_window.h"
#include "shared/widgets/step_list_run.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QString data_root_of(const LedgerSession& session) {
    return QFileInfo(session.firmFolder).absolutePath();
}

QLabel* hint(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

YearEndWindow::YearEndWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm79"));
    setWindowTitle(window_caption(QStringLiteral("Roční převod")));
    auto* layout = new QVBoxLayout(this);

    auto* form = new QFormLayout;
    openingDate_ = new DateField(this);
    openingDate_->setObjectName(QStringLiteral("DateTimePicker1"));
    form->addRow(QStringLiteral("Datum počátečních stavů"), openingDate_);
    nextFolder_ = new QLineEdit(this);
    nextFolder_->setObjectName(QStringLiteral("Edit1"));
    nextFolder_->setReadOnly(true);
    nextFolder_->setMinimumWidth(360);
    form->addRow(QStringLiteral("Složka příštího roku"), nextFolder_);
    layout->addLayout(form);

    auto* middle = new QHBoxLayout;
    auto* changesBox = new QGroupBox(QStringLiteral("Změna účtů"), this);
    auto* changesLayout = new QVBoxLayout(changesBox);
    changesLayout->addWidget(hint(QStringLiteral("Zde zadejte účty, které se mají při převodu změnit."), changesBox));
    changesLayout->addWidget(hint(QStringLiteral("starý rok-mezera-nový rok"), changesBox));
    changes_ = new QPlainTextEdit(changesBox);
    changes_->setObjectName(QStringLiteral("Memo1"));
    changes_->setAccessibleName(QStringLiteral("Změna účtů"));
    changes_->setTabChangesFocus(true);
    changesLayout->addWidget(changes_);
    changesLayout->addWidget(hint(QStringLiteral("U AU starého roku lze použít znak * (hvězdička)."), changesBox));
    middle->addWidget(changesBox);

    auto* right = new QVBoxLayout;
    auto* options = new QGroupBox(QStringLiteral("V protokolu tisknout"), this);
    auto* optionsLayout = new QVBoxLayout(options);
    costsByCentre_ = new QCheckBox(QStringLiteral("Nákladové účty podle středisek"), options);
    costsByCentre_->setObjectName(QStringLiteral("CheckBox1"));
    propertyByCentre_ = new QCheckBox(QStringLiteral("Majetkové účty podle středisek"), options);
    propertyByCentre_->setObjectName(QStringLiteral("CheckBox2"));
    optionsLayout->addWidget(costsByCentre_);
    optionsLayout->addWidget(propertyByCentre_);
    right->addWidget(options);
    auto* progressBox = new QGroupBox(QStringLiteral("Průběh zpracování"), this);
    auto* progressLayout = new QVBoxLayout(progressBox);
    progress_ = new QListWidget(progressBox);
    progress_->setObjectName(QStringLiteral("ListBox1"));
    wrap_long_lines(progress_);
    progress_->setMinimumWidth(320);
    progressLayout->addWidget(progress_);
    right->addWidget(progressBox);
    middle->addLayout(right);
    layout->addLayout(middle);

    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("Label_stav"));
    layout->addWidget(state_);

    auto* buttons = new QHBoxLayout;
    transfer_ = make_button(this, QStringLiteral("btPreved"), QStringLiteral("Převeď"));
    connect(transfer_, &QPushButton::clicked, this, [this] { transfer(); });
    print_ = make_button(this, QStringLiteral("Button3"), QStringLiteral("Tisk protokolu"));
    connect(print_, &QPushButton::clicked, this, &YearEndWindow::printProtocol);
    auto* back = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    QAction* zpet = add_window_action(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {Qt::Key_Escape});
    connect(zpet, &QAction::triggered, this, &QDialog::reject);
    connect(back, &QPushButton::clicked, zpet, &QAction::trigger);
    buttons->addWidget(transfer_);
    buttons->addWidget(print_);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    style_form(this);
}

void YearEndWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    prepare();
}

void YearEndWindow::prepare() {
    const QDateTime made = last_year_end_transfer(session_.ledgerFolder);
    state_->setText(year_end_state_text(made));
    print_->setEnabled(made.isValid());
    changes_->clear();
    progress_->clear();
    openingDate_->setDate(DateValue::fromYmd(session_.year + 1, 1, 1));
    nextFolder_->setText(QDir(data_root_of(session_)).filePath(next_year_firm(session_.firm)));
    openingDate_->setFocus();
}

QStringList YearEndWindow::changeLines() const {
    return changes_->toPlainText().split(QLatin1Char('\n'));
}

void YearEndWindow::transfer(bool confirmed) {
    if (!confirmed && !ask_yes_no(year_end_question(), QStringLiteral("Roční převod"))) return;
    if (openingDate_->date().isNull()) return warn_user(missing_date_text());
    YearEndRequest request;
    request.data_root = data_root_of(session_);
    request.firm = session_.firm;
    request.year = session_.year;
    request.control = session_.control;
    request.vat = session_.vat;
    request.closing.opening_date = openingDate_->date().date();
    request.closing.changes = AccountChanges(changeLines());
    request.closing.options = {costsByCentre_->isChecked(), propertyByCentre_->isChecked()};
    request.closing.written = QDateTime::currentDateTime();
    YearEndProgress progress;
    progress.changed = [this](const QStringList& lines) {
        progress_->clear();
        progress_->addItems(lines);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    print_->setEnabled(false);
    transfer_->setEnabled(false);
    struct Enable {
        QPushButton* button;
        ~Enable() { button->setEnabled(true); }
    } enable{transfer_};
    const YearEndOutcome out = transfer_year(request, progress);
    if (!out.refusal.isEmpty()) {
        print_->setEnabled(last_year_end_transfer(session_.ledgerFolder).isValid());
        return warn_user(out.refusal);
    }
    state_->setText(year_end_state_text(last_year_end_transfer(session_.ledgerFolder)));
    print_->setEnabled(true);
}

void YearEndWindow::printProtocol() {
    print_->setEnabled(false);
    ProtocolPrintInput input;
    input.year = session_.year;
    input.opening_date = openingDate_->date().date();
    input.changes = AccountChanges(changeLines()).lines();
    input.state_text = state_->text();
    input.printed = QDateTime::currentDateTime();
    auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window, true);
    // The transfer replaces the protocol's file; a connection of its own reads the new one.
    store::Database ledger_db(session_.ledgerFolder);
    preview->preview(year_end_protocol_report(),
                     year_end_protocol_sources(ledger_db, read_firm_setup(session_.database()), input),
                     QStringLiteral("TForm79"));
    print_->setEnabled(true);
}

void open_year_end_transfer(QWidget* owner, LedgerSession& session) {
    kept_window<YearEndWindow>(owner, session).exec();
}

} // namespace morvel::ledger
