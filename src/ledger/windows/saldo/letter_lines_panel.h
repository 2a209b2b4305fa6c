#pragma once
#include "ledger/core/saldo/letters/letter_texts.h"

#include <QWidget>
#include <array>

class QLineEdit;

namespace morvel::ledger {

// The ten lines of a letter under "Uvozující text" and "Ukončující text". They are read from the
// firm's file when the panel is first shown for that firm and written back into that firm's file
// only, so a change of firm never carries one firm's texts into another's.
class LetterLinesPanel : public QWidget {
    Q_OBJECT
public:
    LetterLinesPanel(LetterKind kind, QWidget* parent);

    // Reads the texts of `ledger_folder` unless they are the ones shown; throws FileError.
    void loadFor(const QString& ledger_folder);
    // Writes the shown texts into the file they were read from when they changed since; throws
    // FileError.
    void save();
    LetterTexts lines() const;
    QLineEdit* line(int index) const { return edits_[size_t(index)]; }

private:
    LetterKind kind_;
    QString folder_;
    LetterTexts shown_;  // as read
    std::array<QLineEdit*, 10> edits_{};
};

} // namespace morvel::ledger
