#include "ledger/windows/outputs/journal_print_window.h"

#include "ledger/windows/books/month_edits.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/ledger_session.h"
#include "shared/core/action_error.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/output_groups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

JournalPrintWindow::JournalPrintWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm134"));
    setWindowTitle(window_caption(QStringLiteral("Účetní deník")));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    monthFrom_ = month_edit(this, QStringLiteral("scMesicOd"), 2);
    monthTo_ = month_edit(this, QStringLiteral("scMesicDo"), 2);
    monthFrom_->setToolTip(QStringLiteral("0 pro stav k 1.1."));
    batchFrom_ = month_edit(this, QStringLiteral("scDavkaOd"), 5);
    batchTo_ = month_edit(this, QStringLiteral("scDavkaDo"), 5);
    documentFrom_ = month_edit(this, QStringLiteral("scDokladOd"), 8);
    documentTo_ = month_edit(this, QStringLiteral("scDokladDo"), 8);
    const struct {
        const char* caption;
        QLineEdit *from, *to;
    } rows[] = {{"Měsíc od-do", monthFrom_, monthTo_}, {"Dávka", batchFrom_, batchTo_}, {"Doklad", documentFrom_, documentTo_}};
    int row = 0;
    for (const auto& r : rows) {
        grid->addWidget(labelled(this, QString::fromUtf8(r.caption), r.from), row, 0);
        grid->addWidget(r.from, row, 1);
        grid->addWidget(r.to, row, 2);
        ++row;
    }
    // A typed lower limit is also the upper one until the user changes that.
    for (auto [from, to] : {std::pair{batchFrom_, batchTo_}, {documentFrom_, documentTo_}})
        connect(from, &QLineEdit::textEdited, to, &QLineEdit::setText);
    connect(monthFrom_, &QLineEdit::textChanged, this,
            [this](const QString& text) { monthTo_->setVisible(text.trimmed() != QLatin1String("0")); });
    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("scTridit"));
    order_->addItems({QStringLiteral("Dávka"), QStringLiteral("Číslo dokladu"), QStringLiteral("Data zúčtování"),
                      QStringLiteral("SU, AU, středisko")});
    grid->addWidget(labelled(this, QStringLiteral("Třídit podle"), order_), row, 0);
    grid->addWidget(order_, row++, 1, 1, 2);
    subtotals_ = new QCheckBox(QStringLiteral("Seskupovat s mezisoučty"), this);
    subtotals_->setObjectName(QStringLiteral("scSeskupovat"));
    subtotals_->setChecked(true);
    grid->addWidget(subtotals_, row++, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    QPushButton* all = make_button(this, QStringLiteral("btVse"), QStringLiteral("Vše"));
    connect(all, &QPushButton::clicked, this, &JournalPrintWindow::reset);
    QPushButton* printButton = make_button(this, QStringLiteral("btTisk"), QStringLiteral("Tisk"));
    connect(printButton, &QPushButton::clicked, this, &JournalPrintWindow::print);
    buttons->addWidget(all);
    buttons->addWidget(printButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    reset();
    style_form(this);
    register_output_window(this);
}

void JournalPrintWindow::reset() {
    for (QLineEdit* e : {batchFrom_, batchTo_, documentFrom_, documentTo_}) e->clear();
    const QDate today = QDate::currentDate();
    const bool this_year = today.year() == session_.year;
    monthFrom_->setText(this_year ? QString::number(today.month()) : QStringLiteral("1"));
    monthTo_->setText(this_year ? QString::number(today.month()) : QStringLiteral("12"));
}

void JournalPrintWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    batchFrom_->setFocus();
}

JournalPrintEntries JournalPrintWindow::entries() const {
    JournalPrintEntries e;
    e.month_from = monthFrom_->text();
    e.month_to = monthTo_->text();
    e.batch_from = batchFrom_->text();
    e.batch_to = batchTo_->text();
    e.document_from = documentFrom_->text();
    e.document_to = documentTo_->text();
    e.order = JournalOrder(order_->currentIndex());
    e.subtotals = subtotals_->isChecked();
    return e;
}

void JournalPrintWindow::print() {
    report::DataSources sources;
    try {
        sources = journal_print_sources(session_.database(), session_.year, session_.firm, entries());
    } catch (const ActionError& error) {
        QMessageBox::warning(this, windowTitle(), error.message());
        return;
    }
    show_template_print(this, journal_print_template, sources, objectName());
}

} // namespace morvel::ledger
