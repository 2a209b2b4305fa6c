#include "ledger/windows/saldo/letter_lines_panel.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace morvel::ledger {

LetterLinesPanel::LetterLinesPanel(LetterKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString designed[] = {QStringLiteral("první řádek"), QStringLiteral("druhý řádek"),
                                QStringLiteral("třetí řádek"), QStringLiteral("čtvrtý řádek"),
                                QStringLiteral("pátý řádek")};
    for (int part = 0; part < 2; ++part) {
        auto* box = new QGroupBox(part == 0 ? QStringLiteral("Uvozující text") : QStringLiteral("Ukončující text"), this);
        auto* lines = new QVBoxLayout(box);
        for (int i = 0; i < 5; ++i) {
            auto* edit = new QLineEdit(designed[i], box);
            const int index = part * 5 + i;
            edit->setObjectName(QStringLiteral("edRadek%1").arg(index + 1));
            edit->setAccessibleName(box->title() + QStringLiteral(", ") + designed[i]);
            edit->setMaxLength(letter_line_length);
            edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('m')) * 50);
            edits_[size_t(index)] = edit;
            lines->addWidget(edit);
        }
        layout->addWidget(box);
    }
}

void LetterLinesPanel::loadFor(const QString& ledger_folder) {
    if (ledger_folder == folder_) return;
    const LetterTexts texts = read_letter_texts(ledger_folder, kind_);
    for (int i = 0; i < 10; ++i) edits_[size_t(i)]->setText(texts[size_t(i)]);
    folder_ = ledger_folder;
    shown_ = lines();
}

void LetterLinesPanel::save() {
    // Lines left as they were shown are not written: a letter only looked at writes no file.
    if (folder_.isEmpty() || lines() == shown_) return;
    write_letter_texts(folder_, kind_, lines());
    shown_ = lines();
}

LetterTexts LetterLinesPanel::lines() const {
    LetterTexts texts;
    for (int i = 0; i < 10; ++i) texts[size_t(i)] = edits_[size_t(i)]->text();
    return texts;
}

} // namespace morvel::ledger
