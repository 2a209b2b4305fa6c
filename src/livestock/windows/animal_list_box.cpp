/*
 * Shows the animals of one stable as a list with a search by inventory number and, if asked for,
 * marks that the user sets by button or key. animals_ holds the data and the marks, and list row i
 * always shows animals_[i], so each change goes to animals_ first and is then redrawn. With marks,
 * toggle and mark_all report through changed; without them, activating a row gives picked and
 * moving to another row gives changed. The owner calls fill for each stable and then reads current
 * or anything_marked.
 */
#include "livestock/windows/animal_list_box.h"

#include "platform/grouped_number.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/key_filters.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::livestock {

// The number goes into the object names, so box 4 has ListBox4, btAnoNe4 and btHledej4. value_sum
// has an effect only together with marks, as the value label is made inside that branch.
AnimalListBox::AnimalListBox(int number, const QString& search_name, bool with_kg, bool marks, bool value_sum,
                             QWidget* parent)
    : QGroupBox(parent), number_(number), with_kg_(with_kg), marks_(marks) {
    setObjectName(QStringLiteral("gbListBox%1").arg(number));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox%1").arg(number));
    // A fixed-width font keeps the columns of the text lines under each other.
    list_->setFont(QFont(QStringLiteral("Monospace")));
    list_->setMinimumWidth(with_kg ? 380 : 320);
    list_->installEventFilter(this);
    layout->addWidget(list_, 1);
    if (marks) {
        auto* buttons = new QHBoxLayout;
        for (auto [caption, name] : {std::pair{"ANO/ne", "btAnoNe"}, {"Vše", "btVse"}, {"Nic", "btNic"}}) {
            auto* b = new QPushButton(QString::fromUtf8(caption), this);
            b->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(number));
            b->setAutoDefault(false);
            // The list's own keys do the same: Space or Enter, "+" and "-".
            b->setFocusPolicy(Qt::NoFocus);
            buttons->addWidget(b);
            // btAnoNe flips the current row only. The other two set all rows, and their flag is
            // fixed here at connection: true for btVse, false for btNic.
            if (QLatin1String(name) == QLatin1String("btAnoNe"))
                connect(b, &QPushButton::clicked, this, &AnimalListBox::toggle);
            else
                connect(b, &QPushButton::clicked, this, [this, all = QLatin1String(name) == QLatin1String("btVse")] {
                    mark_all(all);
                });
        }
        layout->addLayout(buttons);
    }
    auto* find_row = new QHBoxLayout;
    find_row->addWidget(new QLabel(QStringLiteral("Inventární číslo"), this));
    search_ = new QLineEdit(this);
    search_->setObjectName(search_name);
    search_->setMaxLength(12);
    attach_integer_filter(search_, minus_never, 13);
    find_row->addWidget(search_);
    find_ = new QPushButton(QStringLiteral("Hledej"), this);
    find_->setObjectName(QStringLiteral("btHledej%1").arg(number));
    find_->setEnabled(false);
    find_->setFocusPolicy(Qt::NoFocus);
    find_row->addWidget(find_);
    layout->addLayout(find_row);
    // Only the button follows the text; Enter in the field still reaches search() when it is
    // blank, so search() tests for that itself.
    connect(search_, &QLineEdit::textChanged, this, [this] { find_->setEnabled(is_not_blank(search_->text())); });
    connect(search_, &QLineEdit::returnPressed, this, &AnimalListBox::search);
    connect(find_, &QPushButton::clicked, this, &AnimalListBox::search);
    if (marks) {
        auto* counts = new QHBoxLayout;
        counts->addWidget(new QLabel(QStringLiteral("Vybráno zvířat:"), this));
        count_ = new QLabel(QStringLiteral("0"), this);
        count_->setObjectName(QStringLiteral("lbVybrano%1").arg(number));
        counts->addWidget(count_);
        if (value_sum) {
            counts->addWidget(new QLabel(QStringLiteral("Hodnota:"), this));
            value_ = new QLabel(QStringLiteral("0"), this);
            value_->setObjectName(QStringLiteral("lbHodnota%1").arg(number));
            counts->addWidget(value_);
        }
        counts->addStretch();
        layout->addLayout(counts);
        // Enter marks and goes on to the next animal, so a run of animals is marked by Enter alone.
        connect(list_, &QListWidget::itemActivated, this, [this] {
            toggle();
            // On the last row the selection stays put, so another Enter flips the same animal
            // back.
            if (list_->currentRow() + 1 < list_->count()) list_->setCurrentRow(list_->currentRow() + 1);
        });
    } else {
        connect(list_, &QListWidget::itemActivated, this, &AnimalListBox::picked);
        // Connected only without marks; in a marking list moving through the rows emits nothing,
        // and changed means that marks were set.
        connect(list_, &QListWidget::currentRowChanged, this, &AnimalListBox::changed);
    }
}

// Replaces the whole content, marks included: the marks shown are those the new animals bring with
// them.
void AnimalListBox::fill(std::vector<AnimalLine> animals, int stable) {
    animals_ = std::move(animals);
    setTitle((number_ == 4 ? QStringLiteral("Seznam zvířat na stáji č. ") : QStringLiteral("Seznam zvířat na stáji číslo ")) +
             zero_pad(stable, 2));
    list_->clear();
    for (const AnimalLine& a : animals_) list_->addItem(animal_line_text(a, with_kg_));
    // Comes after both animals_ and the rows are filled, because without marks it can emit
    // changed, and a listener may then ask for current(). An empty stable gives -1.
    list_->setCurrentRow(animals_.empty() ? -1 : 0);
    show_counts();
}

int AnimalListBox::current() const { return list_->currentRow(); }

bool AnimalListBox::anything_marked() const { return marked_animals(animals_).count > 0; }

// Returning true keeps the key from the list, whose own handling of Space or typed characters
// would otherwise run as well. Enter is missing here because it arrives as itemActivated.
bool AnimalListBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && marks_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Space: toggle(); return true;
        case Qt::Key_Plus: mark_all(true); return true;
        case Qt::Key_Minus: mark_all(false); return true;
        default: break;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void AnimalListBox::toggle() {
    const int row = list_->currentRow();
    // The row is -1 when nothing is selected, as in an empty stable, and must not be used as an
    // index.
    if (!marks_ || row < 0 || row >= int(animals_.size())) return;
    animals_[row].marked = !animals_[row].marked;
    redraw(row);
    show_counts();
    // Emitted last, so a listener that calls anything_marked() sees the new mark.
    emit changed();
}

// Emits changed once after all rows, not per row, and does so even if the list is empty or no mark
// differs.
void AnimalListBox::mark_all(bool marked) {
    for (size_t i = 0; i < animals_.size(); ++i) {
        animals_[i].marked = marked;
        redraw(int(i));
    }
    show_counts();
    emit changed();
}

// The row must exist: item() returns null outside the list, and the result is used unchecked.
void AnimalListBox::redraw(int row) { list_->item(row)->setText(animal_line_text(animals_[row], with_kg_)); }

// Counts afresh from all animals, so the labels cannot drift from the marks. Each label is tested
// because it exists only if the constructor was asked for it. The value is rounded half to even at
// two decimals: 0.125 shows as 0.12, 0.375 as 0.38.
void AnimalListBox::show_counts() {
    const MarkedAnimals m = marked_animals(animals_);
    if (count_) count_->setText(QString::number(m.count));
    if (value_) value_->setText(grouped_number(fixed_decimal_text(m.value, 2, DecimalRounding::HalfEven)));
}

// A hit moves the focus to the list, so Space or Enter can mark the animal at once; a miss leaves
// the current row alone and returns to the field for another number.
void AnimalListBox::search() {
    if (is_blank(search_->text())) return;
    const int row = find_animal(animals_, search_->text());
    if (row < 0) {
        inform_user(QStringLiteral("Zvíře číslo ") + search_->text() + QStringLiteral(" v seznamu neexistuje."));
        search_->setFocus();
        return;
    }
    list_->setCurrentRow(row);
    list_->setFocus();
}

} // namespace morvel::livestock
