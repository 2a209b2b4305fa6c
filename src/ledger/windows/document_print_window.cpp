#include "ledger/windows/document_print_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/core/documents/accounting_document_print.h"
#include "ledger/core/documents/document_runs.h"
#include "ledger/core/ledger_session.h"
#include "platform/report/dataset.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/key_filters.h"
#include "ledger/windows/report_preview.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QLineEdit* digits(QWidget* owner, const char* name, int length) {
    auto* e = new QLineEdit(owner);
    e->setObjectName(QLatin1String(name));
    attach_integer_filter(e, minus_never, length);
    fit_edit_to_length(e);
    return e;
}

bool month_given(const QString& text) {
    bool ok = false;
    const int month = text.trimmed().toInt(&ok);
    return ok && month >= 0 && month <= 12;
}

} // namespace

DocumentPrintWindow::DocumentPrintWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm48"));
    setWindowTitle(window_caption(QStringLiteral("Tisk dokladů")));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edMesic_ = digits(this, "edMesic", 2);
    edOd_ = digits(this, "edOd", 9);
    edDo_ = digits(this, "edDo", 9);
    auto* range = new QHBoxLayout;
    range->addWidget(edOd_);
    range->addWidget(edDo_);
    range->addStretch();
    form->addRow(QStringLiteral("Měsíc zúčtování"), edMesic_);
    form->addRow(QStringLiteral("Číslo od-do"), range);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    btNahled_ = new QPushButton(QStringLiteral("Náhled"), this);
    btNahled_->setObjectName(QStringLiteral("btNahled"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    for (QPushButton* b : {btNahled_, back})
        b->setAutoDefault(false);
    buttons->addWidget(btNahled_);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(edMesic_, &QLineEdit::textChanged, this,
            [this](const QString& text) { btNahled_->setEnabled(month_given(text)); });
    connect(btNahled_, &QPushButton::clicked, this, &DocumentPrintWindow::preview);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    // Entering the empty second number copies the first into it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == edDo_ && edDo_->text().isEmpty() && !edOd_->text().isEmpty()) {
            edDo_->setText(edOd_->text());
            edDo_->selectAll();
        }
    });
    style_form(this);
}

void DocumentPrintWindow::prepare() {
    edMesic_->setText(QString::number(QDate::currentDate().month()));
    btNahled_->setEnabled(true);
    edMesic_->setFocus();
    edMesic_->selectAll();
}

void DocumentPrintWindow::preview() {
    if (!month_given(edMesic_->text()) || !session_.isOpen()) return;
    const DocumentRange range = document_range(edOd_->text(), edDo_->text());
    if (!range.fault.isEmpty()) {
        QMessageBox::information(this, windowTitle(), range.fault);
        edOd_->setFocus();
        return;
    }
    store::Database& db = session_.database();
    preview_report(this, accounting_document_report(DocumentForm::ByRange, read_firm_setup(db), session_.year,
                                                    read_document_approval(session_.ledgerFolder),
                                                    QDateTime::currentDateTime()),
                         documents_in_range_sources(db, session_.year, edMesic_->text().toInt(), range), objectName());
}

void open_document_print(QWidget* owner, LedgerSession& session) {
    DocumentPrintWindow& window = kept_window<DocumentPrintWindow>(owner, session);
    window.prepare();
    window.exec();
}

void show_document_runs(QWidget* owner, LedgerSession& session, int month, const QString& period) {
    if (month <= 0 || month > 12 || !session.isOpen()) return;
    const QList<NumberRun> runs = number_runs(month_document_numbers(session.database(), session.year, month));
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{QStringLiteral("Od"), QStringLiteral("Do")});
    for (const NumberRun& r : runs)
        rows->add_row({r.first, r.last});
    report::DataSources sources;
    sources.add(QStringLiteral("doklady"), rows);
    sources.set(QStringLiteral("vystup"), runs_text(runs)).set(QStringLiteral("obdobi"), period);
    show_template_print(owner, QStringLiteral("uc_doklady_v_mesici.fr3"), sources, QStringLiteral("TForm183"));
}

} // namespace morvel::ledger
