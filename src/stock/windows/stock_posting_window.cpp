#include "stock/windows/stock_posting_window.h"

#include "shared/widgets/field_hint.h"
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/print_preview_window.h"
#include "shared/widgets/stoppable_progress.h"
#include "stock/core/firm/stock_firm_opening.h"
#include "stock/core/posting/posting_document.h"
#include "stock/core/posting/posting_rules.h"
#include "stock/core/posting/stock_posting.h"
#include "stock/core/tables/stock_tables.h"
#include "stock/windows/plain_button.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::stock {

StockPostingWindow::StockPostingWindow(StockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm12"));
    set_help_topic(this, QStringLiteral("za_zuctovani"));
    auto* layout = new QVBoxLayout(this);
    auto* entry = new QGroupBox(QStringLiteral("Zadání"), this);
    auto* grid = new QGridLayout(entry);
    month_ = new QLineEdit(entry);
    month_->setObjectName(QStringLiteral("Edit1"));
    attach_integer_filter(month_, 2, 2);
    auto* monthLabel = new QLabel(QStringLiteral("Měsíc"), entry);
    monthLabel->setBuddy(month_);
    grid->addWidget(monthLabel, 0, 0);
    grid->addWidget(month_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Číslo účetního dokladu"), entry), 1, 0);
    common_ = new QRadioButton(QStringLiteral("je společný pro celé zúčtování zásob"), entry);
    common_->setObjectName(QStringLiteral("RadioButton1"));
    common_->setChecked(true);
    own_ = new QRadioButton(QStringLiteral("dosazovat čísla příjemek (výdejek)"), entry);
    own_->setObjectName(QStringLiteral("RadioButton2"));
    grid->addWidget(common_, 1, 1);
    grid->addWidget(own_, 2, 1);
    document_ = new QLineEdit(entry);
    document_->setObjectName(QStringLiteral("Edit2"));
    attach_integer_filter(document_, 2, 8);
    set_digits_hint(document_, document_digits_hint);
    auto* documentLabel = new QLabel(QStringLiteral("Doklad"), entry);
    documentLabel->setBuddy(document_);
    grid->addWidget(documentLabel, 3, 0);
    grid->addWidget(document_, 3, 1);
    start_ = plain_button(entry, QStringLiteral("Button2"), QStringLiteral("Start"));
    grid->addWidget(start_, 4, 1);
    layout->addWidget(entry);

    auto* info = new QGroupBox(QStringLiteral("Informace"), this);
    auto* infoLayout = new QVBoxLayout(info);
    assets_ = new QLabel(info);
    assets_->setObjectName(QStringLiteral("Label5"));
    costs_ = new QLabel(info);
    costs_->setObjectName(QStringLiteral("Label6"));
    where_ = new QLabel(info);
    where_->setObjectName(QStringLiteral("Label14"));
    where_->setWordWrap(true);
    reading_ = new QLabel(info);
    reading_->setObjectName(QStringLiteral("Label9"));
    for (QLabel* l : {assets_, costs_, where_, reading_}) infoLayout->addWidget(l);
    layout->addWidget(info);

    auto* missing = new QGroupBox(QStringLiteral("Nenalezené kódy"), this);
    auto* missingLayout = new QVBoxLayout(missing);
    messages_ = new QListWidget(missing);
    messages_->setObjectName(QStringLiteral("ListBox3"));
    missingLayout->addWidget(messages_);
    layout->addWidget(missing, 1);
    progress_ = new StoppableProgress(this);
    layout->addWidget(progress_);
    auto* back = plain_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    layout->addWidget(back, 0, Qt::AlignRight);

    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(start_, &QPushButton::clicked, this, [this] { run(); });
    for (QLineEdit* e : {month_, document_}) connect(e, &QLineEdit::textChanged, this, [this] { checkEntry(); });
    for (QRadioButton* r : {common_, own_}) connect(r, &QRadioButton::toggled, this, [this] { checkEntry(); });
    resize(640, 620);
}

void StockPostingWindow::checkEntry() {
    document_->setVisible(common_->isChecked());
    const int month = month_->text().toInt();
    start_->setEnabled(month >= 1 && month <= 12 && (!common_->isChecked() || !document_->text().trimmed().isEmpty()));
}

void StockPostingWindow::open_for_month() {
    // Posting into the main computer's ledger works with its control record: closed months, ranges.
    if (const QString refusal = adopt_main_computer_control(session_); !refusal.isEmpty()) {
        warn_user(refusal);
        return;
    }
    setWindowTitle(session_.caption(QStringLiteral("Zúčtování zásob")));
    assets_->setText(session_.control.asset_accounts_by_centre == 1
                         ? QStringLiteral("Majetkové účty sledujeme podle středisek.")
                         : QStringLiteral("Majetkové účty nesledujeme podle středisek."));
    costs_->setText(session_.control.cost_accounts_by_centre == 1
                        ? QStringLiteral("Nákladové účty sledujeme podle středisek.")
                        : QStringLiteral("Nákladové účty nesledujeme podle středisek."));
    const QString ledger = session_.mainComputerFolder.isEmpty() ? session_.ledgerFolder : session_.mainComputerFolder;
    where_->setText(QDir::cleanPath(ledger) == QDir::cleanPath(session_.ledgerFolder)
                        ? QStringLiteral("Účetnictví se vede na tomto počítači.")
                        : QStringLiteral("Účetní soubory se zapisují na %1.").arg(QDir::toNativeSeparators(ledger).toUpper()));
    reading_->clear();
    messages_->clear();
    progress_->finish();
    checkEntry();
    style_form(this);
    month_->setFocus();
    exec();
}

QList<qint64> StockPostingWindow::run() {
    start_->setEnabled(false);
    messages_->clear();
    const int month = month_->text().toInt();
    const QString ledger = session_.mainComputerFolder.isEmpty() ? session_.ledgerFolder : session_.mainComputerFolder;
    StockPostingInput in;
    in.month = month;
    in.year = session_.year;
    if (common_->isChecked()) in.commonDocument = document_->text().toLongLong();
    in.control = session_.control;
    const QString controlPath = ledger::ledger_control_path(ledger);
    in.ledgerControl = controlPath.isEmpty() ? session_.ledgerControl : ledger::LedgerControlRecord::load(controlPath);
    if (in.ledgerControl.is_month_closed(month)) {
        inform_user(stock_closed_month_text(month, session_.year));
        checkEntry();
        month_->setFocus();
        return {};
    }
    reading_->setText(QStringLiteral("Čtu soubor %1").arg(posting_rules_table));
    in.rules = read_posting_rule_texts(session_.database());
    reading_->setText(QStringLiteral("Čtu soubor %1").arg(movements_table));
    progress_->start();
    const PostingLines lines = collect_posting_lines(session_.database(), movements_table, in, progress_->progress());
    progress_->finish();
    if (lines.stopped) {
        reject();
        return {};
    }
    const auto refuse = [this](const QStringList& missing) {
        messages_->addItems(missing);
        messages_->addItems({QString(), QStringLiteral("NELZE  POKRAČOVAT.")});
        messages_->setCurrentRow(messages_->count() - 1);
        reading_->clear();
    };
    if (!lines.missing.isEmpty()) {
        refuse(lines.missing);
        return {};
    }
    const QString blanks(23, QLatin1Char(' '));
    messages_->addItems({QString(), blanks + QStringLiteral("VŠECHNY  KÓDY"), QString(), blanks + QStringLiteral("BYLY  NALEZENY.")});
    reading_->setText(QStringLiteral("Zapisuji do účetnictví"));
    const StockPostingOutcome out = post_stock_month(session_.database(), ledger, in, store::Database::LockWait{2000, 3});
    reading_->clear();
    if (!out.missing.isEmpty()) {
        messages_->clear();
        refuse(out.missing);
        return {};
    }
    if (!out.result.posted()) {
        warn_user(out.result.message);
        checkEntry();
        return {};
    }
    if (previewAfterRun) {
        store::Database ledger_db(ledger);
        const QString batch_line = (common_->isChecked() ? QStringLiteral("zúčtováno celkově  -  dávka  ")
                                                         : QStringLiteral("zúčtováno dle dokladů  -  dávka  ")) +
                                   QString::number(out.result.batch);
        auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), parentWidget());
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->setWindowFlag(Qt::Window, true);
        preview->show_report(posting_document_report(ledger::read_firm_setup(ledger_db), month, session_.year,
                                                     batch_line, QDateTime::currentDateTime()),
                             posting_document_sources(ledger_db, out.result.row_ids), objectName());
        accept();
    }
    return out.result.row_ids;
}

} // namespace morvel::stock
