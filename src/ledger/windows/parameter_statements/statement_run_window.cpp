#include "ledger/windows/parameter_statements/statement_run_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/parameter_statements/statement_compilation.h"
#include "ledger/core/statements/business_statements.h"
#include "ledger/windows/parameter_statements/statement_result_window.h"
#include "shared/core/module_state.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/stoppable_progress.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QLineEdit* number_edit(QWidget* owner, const char* name) {
    auto* e = new QLineEdit(owner);
    e->setObjectName(QLatin1String(name));
    attach_integer_filter(e, minus_never, 3);
    e->setMaximumWidth(60);
    return e;
}

QString parameter_line_text(const ParameterRow& r) {
    return QString(r.jaky_vykaz.left(1)) + zero_pad(r.radek, 3) + QStringLiteral("  ") + r.parametr;
}

} // namespace

StatementRunWindow::StatementRunWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm60"));
    setWindowTitle(window_caption(QStringLiteral("Sestavení výkazů")));
    const QFont mono(QStringLiteral("DejaVu Sans Mono"));
    listBox1_ = new QListWidget(this);
    listBox1_->setObjectName(QStringLiteral("ListBox1"));
    listBox1_->setFont(mono);
    listBox2_ = new QListWidget(this);
    listBox2_->setObjectName(QStringLiteral("ListBox2"));
    listBox2_->setFont(mono);
    edit1_ = number_edit(this, "Edit1");
    edit2_ = number_edit(this, "Edit2");
    edit3_ = number_edit(this, "Edit3");
    edit4_ = number_edit(this, "Edit4");
    scZaokrouhlit_ = new QComboBox(this);
    scZaokrouhlit_->setObjectName(QStringLiteral("scZaokrouhlit"));
    scZaokrouhlit_->addItems(statement_rounding_choices());
    label11_ = new QLabel(this);
    label11_->setObjectName(QStringLiteral("Label11"));
    label11_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    label6_ = new QLabel(QStringLiteral("co se právě čte"), this);
    label6_->setObjectName(QStringLiteral("Label6"));
    label6_->hide();
    progress_ = new StoppableProgress(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->stopButton()->setObjectName(QStringLiteral("Button2"));
    button3_ = new QPushButton(QStringLiteral("Zpracovat výkazy"), this);
    button3_->setObjectName(QStringLiteral("Button3"));
    button3_->setEnabled(false);
    button1_ = new QPushButton(QStringLiteral("Zpět"), this);
    button1_->setObjectName(QStringLiteral("Button1"));
    connect(edit1_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const int month = text.toInt();
        button3_->setEnabled(!text.isEmpty() && month >= 1 && month <= 12);
    });
    connect(button3_, &QPushButton::clicked, this, &StatementRunWindow::run);
    connect(button1_, &QPushButton::clicked, this, &QDialog::reject);

    auto* lists = new QGridLayout;
    auto* label9 = new QLabel(QStringLiteral("Parametry pro výkaz"), this);
    label9->setObjectName(QStringLiteral("Label9"));
    auto* label10 = new QLabel(QStringLiteral("Zůstatky analytických účtů"), this);
    label10->setObjectName(QStringLiteral("Label10"));
    lists->addWidget(label9, 0, 0);
    lists->addWidget(label10, 0, 1);
    lists->addWidget(listBox1_, 1, 0);
    lists->addWidget(listBox2_, 1, 1);
    auto* centres = new QHBoxLayout;
    for (QLineEdit* e : {edit2_, edit3_, edit4_}) centres->addWidget(e);
    centres->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ke konci účetního období"), edit1_);
    form->addRow(QStringLiteral("Hlavní činnost na střediscích"), centres);
    form->addRow(QStringLiteral("Zaokrouhlit na"), scZaokrouhlit_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button3_);
    buttons->addStretch();
    buttons->addWidget(button1_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label11_);
    layout->addLayout(lists, 1);
    layout->addLayout(form);
    layout->addWidget(label6_);
    layout->addWidget(progress_);
    layout->addLayout(buttons);
    resize(900, 620);
}

void StatementRunWindow::setParameters(StatementLayout layout, const QList<ParameterRow>& rows,
                                       const std::vector<ParameterLine>& lines) {
    layout_ = layout;
    rows_ = rows;
    lines_ = lines;
    listBox1_->clear();
    for (const ParameterRow& r : rows) listBox1_->addItem(parameter_line_text(r));
    label11_->setText(layout_caption(layout));
    for (QLineEdit* e : {edit2_, edit3_, edit4_}) e->setEnabled(layout == StatementLayout::Contributory);
}

void StatementRunWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    setWindowTitle(window_caption(QStringLiteral("Sestavení výkazů"), session_.firmLabel));
    edit1_->setFocus();
}

void StatementRunWindow::run() {
    QList<int> centres;
    for (QLineEdit* e : {edit2_, edit3_, edit4_})
        if (is_not_blank(e->text())) centres << e->text().trimmed().toInt();
    // The firm's type decides, not the table: a business may compile the contributory form.
    if (session_.control.organisation_type == 2 && centres.isEmpty()) {
        inform_user(QStringLiteral("Nezadali jste středisko, kde je provozována hlavní činnost."));
        edit2_->setFocus();
        return;
    }
    StatementCompilation request;
    request.layout = layout_;
    request.year = session_.year;
    request.month = edit1_->text().toInt();
    request.main_activity_centres = centres;
    request.rounding = StatementRounding(scZaokrouhlit_->currentIndex());
    request.previous_ledger_folder = previous_ledger_folder(module_state().data_root, session_.firm);
    button1_->hide();
    button3_->hide();
    label6_->show();
    progress_->start();
    std::optional<CompiledStatements> compiled;
    try {
        compiled = compile_parameter_statements(
            session_.database(), lines_, request,
            [this](const QString& text) {
                label6_->setText(text);
                QApplication::processEvents();
            },
            progress_->progress());
    } catch (const std::exception& e) {
        inform_user(QString::fromUtf8(e.what()));
    }
    progress_->finish();
    label6_->hide();
    if (compiled) {
        listBox2_->clear();
        listBox2_->addItems(compiled->account_states);
        if (!result_) result_ = new StatementResultWindow(session_, this);
        result_->setStatements(layout_, rows_, compiled->values,
                               {layout_, request.year, request.month, request.rounding, read_firm_setup(session_.database()).ico});
        result_->exec();
    }
    button1_->show();
    button3_->show();
    button3_->setFocus();
}

void StatementRunWindow::reject() {
    if (progress_->running()) return progress_->requestStop();
    QDialog::reject();
}

} // namespace morvel::ledger
