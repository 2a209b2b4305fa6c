#include "payroll/windows/wage_settings_window.h"

#include "payroll/core/control/statutory_value_rules.h"
#include "payroll/core/control/wage_settings_save.h"
#include "payroll/main_window/payroll_main_window.h"
#include "platform/path_resolver.h"
#include "shared/core/dates.h"
#include "shared/core/module_state.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTextStream>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

constexpr const char* page_titles[] = {"Legislativa", "Základní parametry", "Pojištění, daně a účtování", "ČSSZ"};

// Label and control pairs side by side in a group.
int pairs_per_row(const QString& group) {
    if (group.startsWith(QLatin1String("Nejdou"))) return 4;
    if (group == QLatin1String("Příspěvek odborovému svazu")) return 3;
    if (group == QLatin1String("Osobní ohodnocení") || group == QLatin1String("Sloupce náhrad prac. nesch.") ||
        group == QLatin1String("Slevy na dani"))
        return 2;
    return 1;
}

// Group boxes side by side, so that every page fits the desk.
int group_columns(WagePage page) {
    switch (page) {
    case WagePage::Legislation: return 2;
    case WagePage::Basic: return 3;
    default: return 1;
    }
}

QWidget* make_control(const WageField& field, QWidget* parent) {
    QWidget* control = nullptr;
    switch (field.kind) {
    case FieldKind::Check:
        control = new QCheckBox(QString::fromUtf8(field.label), parent);
        break;
    case FieldKind::Choice: {
        auto* box = new QComboBox(parent);
        box->addItems({QStringLiteral("1 = základní"), QStringLiteral("2 = zvýšená")});
        control = box;
        break;
    }
    case FieldKind::Combo: {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->setMinimumContentsLength(24);
        control = box;
        break;
    }
    default: {
        auto* edit = new QLineEdit(parent);
        if (field.kind == FieldKind::Integer || field.kind == FieldKind::Crowns)
            attach_integer_filter(edit, minus_never, field.max_length);
        if (field.kind == FieldKind::Crowns) show_as_amount(edit, 0);
        if (field.kind == FieldKind::Decimal) attach_decimal_filter(edit, minus_never, field.max_length,
                                                                  field.decimals > 0 ? field.decimals : field.max_length > 5 ? 4 : 2);
        if (field.max_length > 0) edit->setMaxLength(field.max_length);
        edit->setReadOnly(field.read_only);
        const int chars = field.kind == FieldKind::Text ? std::min(field.max_length, 24) : std::max(field.max_length, 3);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 2));
        if (field.kind != FieldKind::Text) edit->setAlignment(Qt::AlignRight);
        control = edit;
    }
    }
    control->setObjectName(field.name);
    return control;
}

QString control_text(QWidget* control) {
    if (auto* check = qobject_cast<QCheckBox*>(control)) return check->isChecked() ? "1" : "0";
    if (auto* box = qobject_cast<QComboBox*>(control))
        return box->isEditable() ? box->currentText() : QString::number(box->currentIndex());
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    return {};
}

void set_control_text(QWidget* control, const QString& text) {
    if (auto* check = qobject_cast<QCheckBox*>(control)) check->setChecked(text == QLatin1String("1"));
    else if (auto* box = qobject_cast<QComboBox*>(control)) {
        if (box->isEditable()) box->setCurrentText(text);
        else box->setCurrentIndex(text.toInt());
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(text);
}

} // namespace

QStringList district_lines(const QString& templates_folder) {
    QFile file(templates_folder + QStringLiteral("/C_COKR.txt"));
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
    QTextStream in(&file);
    while (!in.atEnd())
        if (const QString line = in.readLine().trimmed(); !line.isEmpty()) lines << line;
    return lines;
}

WageSettingsWindow::WageSettingsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm14"));
    setWindowTitle(window_caption(QStringLiteral("Nastavení mezd")));
    set_help_topic(this, QStringLiteral("mz_nastaveni_mezd"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    for (int p = 0; p < 4; ++p) pages_->addTab(buildPage(static_cast<WagePage>(p)), QString::fromUtf8(page_titles[p]));
    layout->addWidget(pages_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = new QPushButton(QStringLiteral("Uložit"), this);
    save->setObjectName(QStringLiteral("btUlozit"));
    save->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Storno"), this);
    cancel->setObjectName(QStringLiteral("btStorno"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, save, &QPushButton::click);
    auto* district = qobject_cast<QComboBox*>(controls_.value(QStringLiteral("cbOkres")));
    district->addItems(district_lines(module_state().templates_folder));
    auto* closed = qobject_cast<QCheckBox*>(controls_.value(QStringLiteral("cbVstupUzavrene")));
    connect(closed, &QCheckBox::toggled, this, [](bool on) {
        if (on) payroll_messages().inform(closed_months_entry_warning());
    });
    QMetaObject::connectSlotsByName(this);
}

QWidget* WageSettingsWindow::buildPage(WagePage page) {
    auto* widget = new QWidget(this);
    auto* grid = new QGridLayout(widget);
    // Fields without a group stand above the groups, in a grid of their own.
    auto* loose = new QGridLayout;
    grid->addLayout(loose, 0, 0, 1, 3, Qt::AlignLeft);
    QHash<QString, QGridLayout*> groups;
    QHash<QString, int> placed;
    int loose_row = 0;
    int group_count = 0;
    for (const WageField& field : wage_fields()) {
        if (field.page != page) continue;
        const QString group = QString::fromUtf8(field.group);
        QGridLayout* target = nullptr;
        if (group.isEmpty()) {
            target = loose;
        } else if (!(target = groups.value(group))) {
            auto* box = new QGroupBox(group, widget);
            target = new QGridLayout(box);
            groups.insert(group, target);
            grid->addWidget(box, 100 + group_count / group_columns(page), group_count % group_columns(page), Qt::AlignTop);
            ++group_count;
        }
        QWidget* control = make_control(field, widget);
        controls_.insert(field.name, control);
        const int per_row = group.isEmpty() ? 1 : pairs_per_row(group);
        const int index = group.isEmpty() ? loose_row++ : placed[group]++;
        const int row = index / per_row;
        const int column = (index % per_row) * 2;
        if (field.kind == FieldKind::Check) {
            target->addWidget(control, row, column, 1, 2);
            continue;
        }
        auto* label = new QLabel(QString::fromUtf8(field.label), widget);
        label->setBuddy(control);
        target->addWidget(label, row, column);
        const StatutoryValueRule* rule = statutory_rule_of_control(field.name);
        const QString hint = rule ? zero_meaning_hint(*rule) : QString();
        if (hint.isEmpty()) {
            target->addWidget(control, row, column + 1, Qt::AlignLeft);
            continue;
        }
        // What a 0 stands for, beside the value.
        auto* beside = new QHBoxLayout;
        beside->addWidget(control);
        auto* meaning = new QLabel(hint, widget);
        meaning->setObjectName(QStringLiteral("lbNula_") + field.name);
        beside->addWidget(meaning);
        // The field keeps the width of its neighbours': the room left over stays empty.
        beside->addStretch(1);
        target->addLayout(beside, row, column + 1, Qt::AlignLeft);
    }
    if (page == WagePage::Basic) {
        auto* note = new QLabel(QStringLiteral("Zadejte:\n     v procentech: 0,01 až 0,99\n     v Kč: 1 a více\n"
                                               "     0 nebo bez údaje: nesráží se"),
                                widget);
        note->setObjectName(QStringLiteral("lbOdboryPoznamka"));
        // Under the group's fields, however many rows they take.
        auto* union_group = groups.value(QStringLiteral("Příspěvek odborovému svazu"));
        union_group->addWidget(note, union_group->rowCount(), 0, 1, 6);
    }
    if (page == WagePage::InsuranceTax) {
        auto* note = new QLabel(
            QStringLiteral("Pokud platí organizace za pracovníka penzijní připojištění, zadejte:"), widget);
        groups.value(QStringLiteral("Penzijní připojištění"))->addWidget(note, 5, 0, 1, 2);
    }
    if (page == WagePage::Cssz)
        controls_.value(QStringLiteral("scEmailNotifikace"))
            ->setToolTip(QStringLiteral("Váš email, na který vám bude zasláno potvrzení o platnosti doručení odeslaných tiskopisů"));
    if (page == WagePage::Legislation) {
        yearNote_ = new QLabel(widget);
        yearNote_->setObjectName(QStringLiteral("lbHodnotyRoku"));
        yearNote_->setWordWrap(true);
        yearNote_->hide();
        grid->addWidget(yearNote_, 1, 0, 1, 3);
    }
    grid->setRowStretch(200, 1);
    grid->setColumnStretch(2, 1);
    return widget;
}

void WageSettingsWindow::load(const PayrollSession& session) {
    session_ = session;
    const WageIniSettings settings = read_wage_ini_settings(session.payroll_folder);
    setForm(fill_wage_form(session.settings, session.statutory, settings, district_lines(module_state().templates_folder)));
    // Last year's values as that year's payroll holds them, else as the built-in tables know them.
    const QString last_payroll =
        QDir(QFileInfo(session.firm_folder).absolutePath()).filePath(previous_year_firm(session.firm) + QStringLiteral("/Mzdy"));
    const QString note = missing_year_values_note(
        session.year, session.statutory,
        find_entry(last_payroll, statutory_file_name).isEmpty()
            ? built_in_statutory_parameters(session.year - 1)
            : read_statutory_parameters(last_payroll, session.year - 1, session.settings.employer_social_rate));
    // What stops the net pay from being computed, so that the clerk mends it here.
    const QStringList refused = statutory_value_refusals(session.statutory, session.settings, session.year);
    const QString shown = refused.isEmpty() ? note
                                            : (note.isEmpty() ? QString() : note + QLatin1Char('\n')) +
                                                  QStringLiteral("S těmito hodnotami nelze počítat výplaty:\n") +
                                                  refused.join(QLatin1Char('\n'));
    yearNote_->setText(shown);
    yearNote_->setVisible(!shown.isEmpty());
    pages_->setCurrentIndex(0);
    controls_.value(QStringLiteral("scMinimalniMzda"))->setFocus();
}

void WageSettingsWindow::setForm(const WageForm& form) {
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) set_control_text(it.value(), form.value(it.key()));
}

WageForm WageSettingsWindow::form() const {
    WageForm form;
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) form.insert(it.key(), control_text(it.value()));
    return form;
}

void WageSettingsWindow::on_btUlozit_clicked() {
    const auto refusal = save_wage_settings(session_, form());
    if (!refusal) {
        accept();
        return;
    }
    payroll_messages().inform(refusal->message);
    QWidget* control = controls_.value(refusal->field);
    if (const WageField* field = find_wage_field(refusal->field)) pages_->setCurrentIndex(static_cast<int>(field->page));
    if (control) control->setFocus();
}

} // namespace morvel::payroll
