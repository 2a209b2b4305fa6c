#include "payroll/windows/posting/posting_run_window.h"

#include "shared/widgets/field_hint.h"
#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/control/ledger_link.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/print_preview_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

PostingRunWindow::PostingRunWindow(const QString& form, const QString& help, const QString& start_text, QWidget* parent)
    : QDialog(parent) {
    setObjectName(form);
    set_help_topic(this, help);
    auto* layout = new QVBoxLayout(this);
    auto* entry = new QGroupBox(QStringLiteral("Zadání"), this);
    auto* grid = new QGridLayout(entry);
    month_ = new QLineEdit(entry);
    month_->setObjectName(QStringLiteral("Edit1"));
    attach_integer_filter(month_, 2, 2);
    auto* monthLabel = new QLabel(QStringLiteral("Měsíc pro zúčtování"), entry);
    monthLabel->setBuddy(month_);
    document_ = new QLineEdit(entry);
    document_->setObjectName(QStringLiteral("Edit2"));
    attach_integer_filter(document_, 2, 8);
    set_digits_hint(document_, document_digits_hint);
    auto* documentLabel = new QLabel(QStringLiteral("Doklad"), entry);
    documentLabel->setBuddy(document_);
    start_ = new QPushButton(start_text, entry);
    start_->setObjectName(QStringLiteral("Button2"));
    grid->addWidget(monthLabel, 0, 0);
    grid->addWidget(month_, 0, 1);
    grid->addWidget(documentLabel, 1, 0);
    grid->addWidget(document_, 1, 1);
    grid->addWidget(start_, 2, 1);
    layout->addWidget(entry);
    place_ = new QLabel(this);
    place_->setObjectName(QStringLiteral("Label5"));
    place_->setWordWrap(true);
    layout->addWidget(place_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Label4"));
    layout->addWidget(status_);
    auto* found = new QLabel(QStringLiteral("Zjištěné nedostatky"), this);
    messages_ = new QListWidget(this);
    messages_->setObjectName(QStringLiteral("lbChyby"));
    found->setBuddy(messages_);
    layout->addWidget(found);
    layout->addWidget(messages_, 1);
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    layout->addWidget(back, 0, Qt::AlignRight);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(start_, &QPushButton::clicked, this, [this] { run(); });
    for (QLineEdit* e : {month_, document_}) connect(e, &QLineEdit::textChanged, this, [this] { checkEntry(); });
    resize(640, 560);
}

void PostingRunWindow::checkEntry() {
    const int month = month_->text().toInt();
    start_->setEnabled(month >= 1 && month <= 12 && !document_->text().trimmed().isEmpty());
}

void PostingRunWindow::prepare(PayrollSession& session, const QString& task, bool machinery) {
    session_ = &session;
    setWindowTitle(window_caption(task, session.firm_label));
    place_->setText(ledger_place_label(session.ledger_folder, session.main_ledger_folder, machinery));
    month_->setText(QString::number(session.selected_month));
    messages_->clear();
    status_->clear();
    checkEntry();
    style_form(this);
    month_->setFocus();
}

void PostingRunWindow::setStatus(const QString& text) {
    status_->setText(text);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PostingRunWindow::showMessages(const QStringList& lines) {
    messages_->clear();
    messages_->addItems(lines);
    if (!lines.isEmpty()) messages_->setCurrentRow(messages_->count() - 1);
}

void PostingRunWindow::refuse(const QString& text) {
    setStatus({});
    warn_user(text);
    month_->setFocus();
}

void PostingRunWindow::showDocument(PostingDocumentKind kind, const QString& ledger_folder, int month, int batch,
                                    const QList<qint64>& row_ids) {
    ++documentsMade;
    if (!previewAfterRun) return;
    store::Database ledger_db(ledger_folder);
    auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), parentWidget());
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window, true);
    preview->show_report(posting_document_report(kind, ledger::read_firm_setup(ledger_db), month, session_->year, batch,
                                                 QDateTime::currentDateTime()),
                         posting_document_sources(ledger_db, row_ids), objectName());
}

} // namespace morvel::payroll
