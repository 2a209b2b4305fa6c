#include "livestock/windows/pig_stable_register_window.h"

#include "livestock/core/posting/posting_prints.h"
#include "livestock/core/registers/pig_stable_register.h"
#include "platform/ini_file.h"
#include "platform/report/report_error.h"
#include "platform/report/report_template.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::livestock {

namespace {
const QString period_section = QStringLiteral("Stajovy_registr_prasat");
}

PigStableRegisterWindow::PigStableRegisterWindow(LivestockSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm72"));
    set_help_topic(this, QStringLiteral("zv_stajovy_registr_prasat"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    marks_ = new QComboBox(this);
    marks_->setObjectName(QStringLiteral("scTetovaciZnaky"));
    form->addRow(QStringLiteral("Tetovací znak"), marks_);
    stables_ = new QPlainTextEdit(this);
    stables_->setObjectName(QStringLiteral("scStaje"));
    stables_->setReadOnly(true);
    stables_->setFocusPolicy(Qt::NoFocus);
    stables_->setMaximumHeight(90);
    form->addRow(QStringLiteral("Odpovídající stáje"), stables_);
    from_ = new DateField(this);
    from_->setObjectName(QStringLiteral("scDatumOd"));
    from_->setEmptyAllowed(true);
    to_ = new DateField(this);
    to_->setObjectName(QStringLiteral("scDatumDo"));
    to_->setEmptyAllowed(true);
    auto* dates = new QHBoxLayout;
    dates->addWidget(from_);
    auto* toLabel = new QLabel(QStringLiteral("Do"), this);
    toLabel->setBuddy(to_);
    dates->addWidget(toLabel);
    dates->addWidget(to_);
    dates->addStretch();
    form->addRow(QStringLiteral("Datum pohybu  Od"), dates);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    print_ = new QPushButton(QStringLiteral("Tisk"), this);
    print_->setObjectName(QStringLiteral("BitBtn1"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addWidget(print_);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(marks_, &QComboBox::currentIndexChanged, this, &PigStableRegisterWindow::chooseMark);
    connect(from_, &QLineEdit::textChanged, this, &PigStableRegisterWindow::judgeButton);
    connect(to_, &QLineEdit::textChanged, this, &PigStableRegisterWindow::judgeButton);
    connect(print_, &QPushButton::clicked, this, &PigStableRegisterWindow::print);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    from_->setText(read_ini_value(presetsPath(), period_section, QStringLiteral("Datum_od"), QString()));
    to_->setText(read_ini_value(presetsPath(), period_section, QStringLiteral("Datum_do"), QString()));
    resize(520, 300);
}

PigStableRegisterWindow::~PigStableRegisterWindow() {
    try {
        write_ini_value(presetsPath(), period_section, QStringLiteral("Datum_od"), from_->text());
        write_ini_value(presetsPath(), period_section, QStringLiteral("Datum_do"), to_->text());
    } catch (const std::exception&) {
    }
}

QString PigStableRegisterWindow::presetsPath() const {
    return QDir(QDir(module_state().install_root).filePath(QStringLiteral("Zodoziv"))).filePath(QStringLiteral("Zodoziv.ini"));
}

void PigStableRegisterWindow::openWindow() {
    setWindowTitle(session_.caption(QStringLiteral("Stájový registr prasat")));
    marks_->blockSignals(true);
    marks_->clear();
    marks_->addItems(pig_tattoo_marks(session_.database()));
    marks_->blockSignals(false);
    chooseMark();
    if (marks_->count() == 0)
        inform_user(QStringLiteral("U žádné stáje není vyplněn tetovací znak prasat (pole \"ÚE prasata\" v číselníku stájí)."));
    marks_->setFocus();
    exec();
}

void PigStableRegisterWindow::chooseMark() {
    const PigMarkStables found = pig_mark_stables(session_.database(), marks_->currentText());
    stableNumbers_ = found.stables;
    holdings_ = found.holdings;
    stables_->setPlainText(found.lines.join(QLatin1Char('\n')));
    judgeButton();
}

void PigStableRegisterWindow::judgeButton() {
    print_->setEnabled(!from_->text().trimmed().isEmpty() && !to_->text().trimmed().isEmpty() && !stableNumbers_.isEmpty());
}

void PigStableRegisterWindow::print() {
    const DateValue from = from_->date(), to = to_->date();
    if (from.isNull() || to.isNull()) {
        inform_user(QStringLiteral("Zadejte platné datum pohybu od a do."));
        (from.isNull() ? from_ : to_)->setFocus();
        return;
    }
    try {
        report::template_file(module_state().templates_folder, pig_stable_template);
    } catch (const report::ReportError&) {
        const QString path = QDir(module_state().templates_folder)
                                 .filePath(QFileInfo(pig_stable_template).completeBaseName() + report::template_extension);
        inform_user(QStringLiteral("Soubor se sestavou \"%1\" neexistuje.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    const LivestockPrintHead head = livestock_print_head(session_);
    const auto lines = pig_stable_lines(session_.database(), stableNumbers_, from.date(), to.date());
    show_template_print(this, pig_stable_template,
                        pig_stable_register_sources(lines, holdings_, QStringLiteral("'") + head.firm.adr1 + QStringLiteral("'"),
                                                    head.firm.adr2, head.firm.adr3),
                        objectName());
}

} // namespace morvel::livestock
