#include "ledger/windows/outputs/universal_output_window.h"

#include "ledger/windows/books/month_edits.h"
#include "ledger/windows/books/run_panel.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/outputs/universal_output_report.h"
#include "shared/core/action_error.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

struct LimitRow {
    const char *caption, *from, *to;
    int digits;     // 0: a decimal box
    int decimals;
};

// clang-format off
constexpr LimitRow kRows[13] = {
    {"1. Měsíc zúčtování", "Edit1", "Edit2", 2, 0},   {"2. Účetní doklad", "Edit3", "Edit4", 8, 0},
    {"3. Datum zúčtování", "Edit5", "Edit6", 8, 0},   {"4. Účtovaná částka", "Edit7", "Edit8", 0, 2},
    {"5. SU", "Edit9", "Edit10", 3, 0},               {"6. AU", "Edit11", "Edit12", 3, 0},
    {"7. Středisko", "Edit13", "Edit14", 2, 0},       {"8. Výkon", "Edit15", "Edit16", 3, 0},
    {"9. Kalkulační jednotka", "Edit29", "Edit30", 7, 0}, {"10. NJ1", "Edit17", "Edit18", 0, 3},
    {"11. NJ2", "Edit19", "Edit20", 0, 3},            {"12. Číslo faktury", "Edit27", "Edit28", 12, 0},
    {"13. Dodav.-odběr.", "Edit32", "Edit33", 5, 0},
};
// clang-format on

QLineEdit* limit_edit(QWidget* parent, const char* name, const LimitRow& row) {
    if (row.digits) return month_edit(parent, QString::fromLatin1(name), row.digits);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(15);
    attach_decimal_filter(edit, minus_first_only, 15, row.decimals);
    fit_edit_to_length(edit);
    return edit;
}

} // namespace

UniversalOutputWindow::UniversalOutputWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm69"));
    setWindowTitle(window_caption(QStringLiteral("Univerzální výstup")));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    const struct {
        const char *name, *text;
        bool itemised;
    } runs[] = {{"btPolozkovy", "Položkový", true}, {"btSumarni", "Sumární", false}};
    for (const auto& r : runs) {
        QPushButton* button = make_button(this, QString::fromLatin1(r.name), QString::fromUtf8(r.text));
        button->setFocusPolicy(Qt::ClickFocus);  // outside the Tab order
        connect(button, &QPushButton::clicked, this, [this, itemised = r.itemised] { run(itemised); });
        buttons->addWidget(button);
    }
    QPushButton* back = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addWidget(build_filter());
    body->addWidget(build_order());
    layout->addLayout(body);
    style_form(this);
    from_[0]->setFocus();
}

QWidget* UniversalOutputWindow::build_filter() {
    auto* box = new QGroupBox(QStringLiteral("Filtr"), this);
    box->setObjectName(QStringLiteral("gbFiltr"));
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Od"), box), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Do"), box), 0, 2);
    for (int i = 0; i < 13; ++i) {
        from_[size_t(i)] = limit_edit(box, kRows[i].from, kRows[i]);
        to_[size_t(i)] = limit_edit(box, kRows[i].to, kRows[i]);
        QLabel* label = labelled(box, QString::fromUtf8(kRows[i].caption), from_[size_t(i)]);
        if (i == 2) {
            from_[size_t(i)]->setToolTip(QStringLiteral("DDMMRRRR"));
            to_[size_t(i)]->setToolTip(QStringLiteral("DDMMRRRR"));
        }
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(from_[size_t(i)], i + 1, 1);
        grid->addWidget(to_[size_t(i)], i + 1, 2);
    }
    text_ = new QLineEdit(box);
    text_->setObjectName(QStringLiteral("Edit31"));
    text_->setMaxLength(30);
    fit_edit_to_length(text_);
    grid->addWidget(labelled(box, QStringLiteral("Text"), text_), 14, 0);
    grid->addWidget(text_, 14, 1, 1, 3);
    QPushButton* all = make_button(box, QStringLiteral("btVse"), QStringLiteral("Vše"));
    connect(all, &QPushButton::clicked, this, &UniversalOutputWindow::clear_limits);
    grid->addWidget(all, 15, 0);
    grid->setColumnStretch(3, 1);
    return box;
}

QWidget* UniversalOutputWindow::build_order() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* include = new QGroupBox(QStringLiteral("Zahrnout"), column);
    include->setObjectName(QStringLiteral("gbZahrnout"));
    auto* sides = new QHBoxLayout(include);
    const char* side_texts[] = {"Vše", "MD", "DAL"};
    for (int i = 0; i < 3; ++i) {
        side_[size_t(i)] = new QRadioButton(QString::fromUtf8(side_texts[i]), include);
        side_[size_t(i)]->setObjectName(QStringLiteral("rbZahrnout%1").arg(i + 1));
        sides->addWidget(side_[size_t(i)]);
    }
    side_[0]->setChecked(true);
    layout->addWidget(include);
    const auto code_boxes = [&](const QString& title, const QString& name, const char* const* names,
                                std::array<QLineEdit*, 4>& boxes) {
        auto* box = new QGroupBox(title, column);
        box->setObjectName(name);
        auto* grid = new QGridLayout(box);
        for (int i = 0; i < 4; ++i) {
            boxes[size_t(i)] = month_edit(box, QString::fromLatin1(names[i]), 2);
            grid->addWidget(labelled(box, QStringLiteral("%1.").arg(i + 1), boxes[size_t(i)]), i, 0);
            grid->addWidget(boxes[size_t(i)], i, 1);
        }
        grid->setColumnStretch(2, 1);
        layout->addWidget(box);
    };
    static const char* const sort_names[] = {"Edit21", "Edit22", "Edit23", "Edit41"};
    static const char* const group_names[] = {"Edit24", "Edit25", "Edit26", "Edit42"};
    code_boxes(QStringLiteral("Třídit řádkem"), QStringLiteral("gbTridit"), sort_names, sort_);
    code_boxes(QStringLiteral("Seskupit řádkem"), QStringLiteral("gbSeskupit"), group_names, groups_);
    title_ = new QLineEdit(column);
    title_->setObjectName(QStringLiteral("Edit34"));
    layout->addWidget(labelled(column, QStringLiteral("Nadpis sestavy (prázdné pro standardní)"), title_));
    layout->addWidget(title_);
    layout->addStretch();
    return column;
}

void UniversalOutputWindow::clear_limits() {
    for (QLineEdit* e : from_) e->clear();
    for (QLineEdit* e : to_) e->clear();
    text_->clear();
    title_->clear();
}

UniversalEntries UniversalOutputWindow::entries() const {
    UniversalEntries e;
    for (size_t i = 0; i < 13; ++i) {
        e.from[i] = from_[i]->text();
        e.to[i] = to_[i]->text();
    }
    e.text = text_->text();
    e.side = side_[1]->isChecked() ? UniversalSide::Debit
             : side_[2]->isChecked() ? UniversalSide::Credit
                                     : UniversalSide::All;
    for (size_t i = 0; i < 4; ++i) {
        e.sort[i] = sort_[i]->text();
        e.groups[i] = groups_[i]->text();
    }
    e.title = title_->text();
    return e;
}

bool UniversalOutputWindow::run(bool itemised) {
    const UniversalEntries e = entries();
    const SortBoxFault fault = check_sort_boxes(e);
    if (!fault.message.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), fault.message);
        sort_[size_t(fault.box)]->setFocus();
        return false;
    }
    PreparedBook book;
    try {
        book = universal_output_book(session_.database(), read_firm_setup(session_.database()), session_.year, e,
                                     itemised);
    } catch (const ActionError& error) {
        QMessageBox::warning(this, windowTitle(), error.message());
        return false;
    }
    preview_book(this, book, objectName());
    return true;
}

} // namespace morvel::ledger
