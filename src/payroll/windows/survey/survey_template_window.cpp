#include "payroll/windows/survey/survey_template_window.h"

#include "payroll/core/survey/survey_templates.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/window_parts.h"
#include "platform/code_page.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "shared/core/action_error.h"
#include "shared/core/desktop_open.h"
#include "shared/core/ini_access.h"
#include "shared/core/module_state.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

struct CodeListButton {
    int row;
    const char* file;
    const char* caption;
};

// The code lists beside the employee rows; the firm window has LAU1 beside its row 6.
const CodeListButton employee_code_lists[] = {
    {6, "ISPV_KKOV.txt", "KKOV - Vzdělání"},
    {9, "ISPV_LAU1.txt", "LAU1 - Název"},
    {10, "ISPV_CZ-ICSE.txt", "CZICSE - Postavení v zaměstnání"},
    {11, "ISPV_CZISCO.txt", "CZISCO - Klasifikace CZISCO"},
    {13, "ISPV_VEDOUCI.txt", "Vedoucí dle § 11 ZP"},
    {14, "ISPV_KONTOPD.txt", "Má pracovník konto pracovní doby"},
};
const CodeListButton firm_code_lists[] = {{6, "ISPV_LAU1.txt", "LAU1 - Název"}};

QString education_fields_address() {
    return read_ini_string(module_state().morvel_ini_path(), QStringLiteral("mzdy"), QStringLiteral("ispv_obory"),
                           QStringLiteral("https://www.czso.cz/csu/czso/klasifikace"));
}

} // namespace

SurveyTemplateWindow::SurveyTemplateWindow(Kind kind, std::function<Evaluate()> evaluator, QWidget* parent)
    : QDialog(parent), kind_(kind), evaluator_(std::move(evaluator)) {
    const bool firm = kind == Kind::Firm;
    setObjectName(firm ? QStringLiteral("TForm194") : QStringLiteral("TForm193"));
    setWindowTitle(window_caption(firm ? QStringLiteral("Předpis ISPV o ekonomickém subjektu") : QStringLiteral("Předpis ISPV")));
    set_help_topic(this, QStringLiteral("mz_ispv"));
    auto* layout = new QVBoxLayout(this);
    half_ = new QLabel(this);
    half_->setObjectName(QStringLiteral("lbPololeti"));
    layout->addWidget(half_);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* column = new QWidget(scroll);
    auto* grid = new QGridLayout(column);
    const auto& rows = firm ? firm_survey_rows() : employee_survey_rows();
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
        auto* caption = new QLabel(survey_row_caption(firm, r), column);
        auto* label = new QLabel(rows[static_cast<size_t>(r - 1)].label, column);
        auto* edit = new QLineEdit(column);
        edit->setObjectName(QStringLiteral("scPole%1").arg(r));
        edit->setMinimumWidth(320);
        caption->setBuddy(edit);
        auto* result = new QLabel(column);
        result->setObjectName(QStringLiteral("scTest%1").arg(r));
        result->setMinimumWidth(120);
        if (!firm && r == 1) {
            // The firm template's row 1 names the economic subject for every employee.
            edit->setReadOnly(true);
            edit->setPlaceholderText(QStringLiteral("z předpisu pro ekonomický subjekt"));
            edit->setFocusPolicy(Qt::NoFocus);
        }
        grid->addWidget(caption, r - 1, 0);
        grid->addWidget(label, r - 1, 1);
        grid->addWidget(edit, r - 1, 2);
        grid->addWidget(result, r - 1, 4);
        edits_ << edit;
        tests_ << result;
    }
    const auto add_buttons = [&](const CodeListButton* begin, const CodeListButton* end) {
        for (const CodeListButton* b = begin; b != end; ++b) {
            auto* button = push(column, "btCiselnik", QStringLiteral("..."));
            button->setObjectName(QStringLiteral("btCiselnik%1").arg(b->row));
            button->setToolTip(QString::fromUtf8(b->caption));
            const QString file = QString::fromLatin1(b->file);
            const QString title = QString::fromUtf8(b->caption);
            connect(button, &QPushButton::clicked, this, [this, file, title] { showCodeList(file, title); });
            grid->addWidget(button, b->row - 1, 3);
        }
    };
    if (firm) {
        add_buttons(std::begin(firm_code_lists), std::end(firm_code_lists));
    } else {
        add_buttons(std::begin(employee_code_lists), std::end(employee_code_lists));
        auto* fields = push(column, "btCiselnik7", QStringLiteral("..."));
        fields->setToolTip(QStringLiteral("Obory vzdělání na webu"));
        connect(fields, &QPushButton::clicked, this, [] { shell_open(education_fields_address()); });
        grid->addWidget(fields, 6, 3);
    }
    grid->setColumnStretch(2, 1);
    scroll->setWidget(column);
    layout->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    auto* save = push(this, "btUlozit", QStringLiteral("Uložit"));
    auto* cancel = push(this, "btStorno", QStringLiteral("Storno"));
    auto* run = push(this, "btTest", QStringLiteral("Test"));
    run->setToolTip(QStringLiteral("Ukázka vypočtených hodnot"));
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &SurveyTemplateWindow::reject);
    connect(run, &QPushButton::clicked, this, &SurveyTemplateWindow::test);
    buttons->addWidget(run);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(1100, 760);
}

void SurveyTemplateWindow::open(const QStringList& rows, const QString& period, const QString& employee,
                                const QString& half) {
    period_ = period;
    employee_ = employee;
    half_->setText(half);
    for (int r = 0; r < edits_.size(); ++r) {
        edits_[r]->setText(r < rows.size() && !(kind_ == Kind::Employee && r == 0) ? rows[r] : QString());
        edits_[r]->setCursorPosition(0);
        tests_[r]->clear();
    }
    guard_.remember();
    if (edits_.size() > 1) edits_[kind_ == Kind::Employee ? 1 : 0]->setFocus();
}

QStringList SurveyTemplateWindow::rows() const {
    QStringList out;
    for (const QLineEdit* e : edits_) out << e->text();
    return out;
}

void SurveyTemplateWindow::test() {
    const Evaluate evaluate = evaluator_();
    for (int r = 0; r < edits_.size(); ++r) {
        const QString row =
            with_placeholders(edits_[r]->text(), period_, kind_ == Kind::Employee ? employee_ : QString()).trimmed();
        tests_[r]->clear();
        if (!row.startsWith(QLatin1Char('@'))) {
            tests_[r]->setText(row);
            continue;
        }
        try {
            tests_[r]->setText(evaluate(row));
        } catch (const ActionError& e) {
            payroll_messages().error(e.message());
            edits_[r]->setFocus();
            return;
        }
    }
}

QString SurveyTemplateWindow::testText(int row) const { return tests_[row - 1]->text(); }

void SurveyTemplateWindow::reject() {
    if (guard_.may_close()) QDialog::reject();
}

void SurveyTemplateWindow::showCodeList(const QString& file, const QString& caption) {
    if (!viewer_) viewer_ = new CodeListViewer(this);
    try {
        viewer_->load(file, caption);
    } catch (const FileError& e) {
        payroll_messages().error(e.message());
        return;
    }
    viewer_->exec();
}

CodeListViewer::CodeListViewer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm195"));
    setWindowTitle(window_caption(QStringLiteral("Číselníky ISPV")));
    set_help_topic(this, QStringLiteral("mz_ispv"));
    auto* layout = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Memo1"));
    text_->setReadOnly(true);
    layout->addWidget(text_, 1);
    auto* buttons = new QHBoxLayout;
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(720, 600);
}

void CodeListViewer::load(const QString& file, const QString& caption) {
    const QString path = find_entry(module_state().templates_folder, file);
    QFile f(path.isEmpty() ? QDir(module_state().templates_folder).filePath(file) : path);
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Soubor %1 nelze otevřít: %2").arg(QDir::toNativeSeparators(f.fileName()), f.errorString()));
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // Lists saved by older programs are in windows-1250.
    if (utf8.hasError()) text = from_code_page(bytes, CodePage::Windows1250);
    setWindowTitle(window_caption(caption));
    text_->setPlainText(text);
}

QString CodeListViewer::text() const { return text_->toPlainText(); }

} // namespace morvel::payroll
